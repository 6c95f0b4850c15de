// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TForm.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Application.h"
#include "Colors.h"
#include "ControlWidget.h"
#include "Errors.h"
#include "Placement.h"
#include "Frame.h"
#include "sound/Cues.h"

namespace screens {

namespace {

// The hidden windows waiting for another one to draw before they let go.
std::vector<TForm*> leaving;

class FormWidget : public ControlWidget {
 public:
  FormWidget(TForm* form) : ControlWidget(form, nullptr), form_(form) {}

 protected:
  // The window system's close command (title-bar button, Alt+F4, the
  // window manager) acts as the window's own close; Qt never closes it.
  // The frame's size is known only once the window manager has framed the
  // window; a window that then reaches past the screen moves inside it.
  void moveEvent(QMoveEvent* event) override {
    ControlWidget::moveEvent(event);
    form_->FrameKnown();
  }

  // Once a window is on the screen, work that can wait for it starts.
  void paintEvent(QPaintEvent* event) override {
    ControlWidget::paintEvent(event);
    Application->FormPainted(form_);
    TForm::Painted(form_);
  }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    TForm* form = form_;
    Application->Dispatch([form] {
      if (form->OnSystemClose)
        form->OnSystemClose();
      else
        form->Close();
    });
  }

 private:
  TForm* form_;
};

}  // namespace

TForm::TForm(std::string name) : TWinControl(std::move(name), nullptr) {
  Color = BtnFace();
  auto* widget = new FormWidget(this);
  widget->setAttribute(Qt::WA_QuitOnClose, false);
  SetWidget(widget);
  SetVisible(false);
  Application->AddForm(this);
}

TForm::~TForm() {
  leaving.erase(std::remove(leaving.begin(), leaving.end(), this), leaving.end());
  Application->RemoveForm(this);
}

void TForm::SetCaption(const QString& caption) {
  caption_ = caption;
  Widget()->setWindowTitle(caption);
}

void TForm::SetClientSize(int width, int height) {
  SetBounds(QRect(Left(), Top(), width, height));
  Widget()->setFixedSize(width, height);
}

void TForm::SetPosition(int left, int top) {
  SetBounds(QRect(left, top, Width(), Height()));
  Widget()->move(left, top);
}

void TForm::SetBorder(TBorderStyle style, bool systemMenu) {
  borderStyle_ = style;
  systemMenu_ = systemMenu;
  Qt::WindowFlags flags;
  switch (style) {
    case TBorderStyle::bsNone:
      flags = Qt::Window | Qt::FramelessWindowHint;
      break;
    case TBorderStyle::bsDialog:
    case TBorderStyle::bsToolWindow:
      // A fixed frame with a title bar; a dialog frame and a tool window
      // both honour only the system menu, as a close button. The window
      // type (dialog, utility) goes on with the frame hints: Qt's own
      // dialog and tool windows are transient for a hidden leader window,
      // and some window managers then place them by that window.
      flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (systemMenu) flags |= Qt::WindowCloseButtonHint;
      break;
    default:
      flags = Qt::Window | Qt::WindowTitleHint;
      if (systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint;
      break;
  }
  Widget()->setWindowFlags(flags);
}

bool TForm::HasFixedFrame() const {
  return borderStyle_ == TBorderStyle::bsDialog ||
         borderStyle_ == TBorderStyle::bsToolWindow;
}

bool TForm::Enabled() const { return Widget()->isEnabled(); }

void TForm::SetEnabled(bool enabled) { Widget()->setEnabled(enabled); }

void TForm::EnsureLoaded() {
  if (loaded_ || !loader_) return;
  loaded_ = true;
  try {
    loader_();
  } catch (const ELoadError& error) {
    Application->ShowException(error);
    std::exit(1);
  }
}

namespace {

// The frame that the window manager last drew around a window with a fixed
// frame: the best guess for one that has not been framed yet.
QMargins lastFixedFrame;

QMargins FrameOf(const QWidget* widget) {
  const QRect frame = widget->frameGeometry();
  const QRect client = widget->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(),
          frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace

void TForm::VisibleChanged() {
  QWidget* widget = Widget();
  if (!Visible()) {
    // Remembered while the frame is still there.
    lastClient_ = widget->geometry().topLeft();
    if (const QMargins frame = FrameOf(widget); !frame.isNull()) frameMargins_ = frame;
    widget->hide();
    return;
  }
  EnsureLoaded();
  const QSize size = widget->size();
  if (!shown_) {
    // The first showing puts the outer frame at the window's place; the
    // window manager draws its frame below and to the right of it.
    const QMargins frame = HasFixedFrame() ? lastFixedFrame : QMargins();
    const QRect outer(QPoint(Left(), Top()), size.grownBy(frame));
    requested_ = FitInto(outer, AvailableArea(outer.topLeft()));
    widget->move(requested_);
  } else {
    // Every later showing puts the client area back where it was when the
    // window was hidden, so a window the learner moved stays where it was
    // left. Qt may believe it is there already while the window manager
    // has moved the hidden window to its frame's corner, so the native
    // window is told as well.
    widget->setGeometry(QRect(lastClient_, size));
    MoveNativeWindow(widget, lastClient_);
  }
  if (HasFixedFrame()) {
    SetFrameHints(widget, HasCloseButton(),
                  borderStyle_ == TBorderStyle::bsDialog ? FrameKind::Dialog : FrameKind::Utility);
    // A window system that draws the frame itself (Windows) knows it now,
    // and frames the window as it shows, with no later move to fit it
    // again: the first place is fitted with the true frame.
    if (const QMargins frame = KnownFrame(widget); !shown_ && !frame.isNull()) {
      const QRect outer(QPoint(Left(), Top()), size.grownBy(frame));
      requested_ = FitInto(outer, AvailableArea(outer.topLeft()));
      frameMargins_ = frame;
      widget->setGeometry(QRect(requested_ + QPoint(frame.left(), frame.top()), size));
    }
  }
  fitPending_ = !shown_;
  shown_ = true;
  widget->show();
  // The offscreen platform (tests) has no stacking to change.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    widget->raise();
    widget->activateWindow();
  }
  // The window manager frames and maps the window on another core while
  // the pictures decode here; the first drawing then finds them ready.
  FlushWindowSystem();
  Prepare(widget->devicePixelRatioF());
}

QRect TForm::AvailableArea(const QPoint& place) {
  // The offscreen platform (tests, picture grabs) has a nominal screen of
  // its own: windows keep their designed places there.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return QRect();
  QScreen* screen = QGuiApplication::screenAt(place);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return QRect();
  QRect area = screen->availableGeometry();
  // At a fractional scale the area's size in the windows' units is rounded,
  // and may reach a pixel past the screen: one unit less keeps a fitted
  // window's far edges on it.
  const qreal ratio = screen->devicePixelRatio();
  if (ratio != std::floor(ratio)) area.adjust(0, 0, -1, -1);
  return area;
}

void TForm::FrameKnown() {
  QWidget* widget = Widget();
  if (!fitPending_ || !widget->isVisible()) return;
  // While the window manager frames the window, Qt reports passing places;
  // the frame counts once the window stands where it was asked to.
  const QMargins frame = FrameOf(widget);
  const QRect outer = widget->frameGeometry();
  if ((HasFixedFrame() && frame.isNull()) || outer.topLeft() != requested_) return;
  fitPending_ = false;
  if (HasFixedFrame()) frameMargins_ = lastFixedFrame = frame;
  const QPoint fitted = FitInto(outer, AvailableArea(outer.topLeft()));
  if (fitted != outer.topLeft()) widget->move(fitted);
}

// A hidden window keeps the pictures it shows, so that it opens again
// without decoding them; its hidden controls let go of theirs.
void TForm::LetGo() {}

void TForm::LetGoForGood() {
  if (!Visible() && std::find(leaving.begin(), leaving.end(), this) == leaving.end())
    leaving.push_back(this);
}

void TForm::Painted(TForm* form) {
  if (leaving.empty() || std::find(leaving.begin(), leaving.end(), form) != leaving.end()) return;
  QTimer::singleShot(0, qApp, [] {
    for (TForm* left : std::exchange(leaving, {})) {
      if (left->Visible()) continue;
      left->TWinControl::LetGo();
      // Qt sizes the surface to the window again before it next draws.
      if (QBackingStore* store = left->Widget()->backingStore()) store->resize(QSize(1, 1));
    }
  });
}

void TForm::PlayCue() { sound::PlayCue(Name()); }

void TForm::PaintFace(QPainter& painter) {
  painter.fillRect(QRect(QPoint(0, 0), BoundsRect().size()), Color);
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  if (modalLoop_ && result != mrNone) modalLoop_->exit();
}

int TForm::ShowModal() {
  if (Visible() || modal_ || !Enabled())
    throw EInvalidOperation("Cannot make a visible window modal");
  EnsureLoaded();
  modal_ = true;
  modalResult_ = mrNone;
  Show();
  std::vector<TForm*> disabled;
  for (TForm* form : Application->Forms()) {
    if (form != this && form->Visible() && form->Enabled()) {
      form->SetEnabled(false);
      disabled.push_back(form);
    }
  }
  QEventLoop loop;
  modalLoop_ = &loop;
  Application->PushLoop(&loop);
  for (;;) {
    if (Application->Terminated()) {
      modalResult_ = mrCancel;
      break;
    }
    if (modalResult_ != mrNone) {
      CloseModal();
      if (modalResult_ != mrNone) break;
      continue;
    }
    loop.exec();
  }
  Application->PopLoop(&loop);
  modalLoop_ = nullptr;
  Hide();
  for (TForm* form : disabled) form->SetEnabled(true);
  modal_ = false;
  return modalResult_;
}

void TForm::CloseModal() {
  // The close handler runs on the way out of the modal display; the window
  // keeps the default action, hide. A failing handler keeps it open.
  if (!OnClose) return;
  if (!Application->Dispatch(OnClose)) modalResult_ = mrNone;
}

void TForm::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (OnClose) OnClose();
  if (Application->MainForm() == this)
    Application->Terminate();
  else
    Hide();
}

}  // namespace screens
