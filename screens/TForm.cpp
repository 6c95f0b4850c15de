#include "TForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <cstdlib>

#include "Application.h"
#include "Colors.h"
#include "ControlWidget.h"
#include "Errors.h"
#include "sound/Cues.h"

namespace screens {

namespace {

class FormWidget : public ControlWidget {
 public:
  FormWidget(TForm* form) : ControlWidget(form, nullptr), form_(form) {}

 protected:
  // The window system's close command (title-bar button, Alt+F4, the
  // window manager) acts as the window's own close; Qt never closes it.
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

TForm::~TForm() { Application->RemoveForm(this); }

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
  Qt::WindowFlags flags = Qt::Window;
  switch (style) {
    case TBorderStyle::bsNone:
      flags |= Qt::FramelessWindowHint;
      break;
    case TBorderStyle::bsDialog:
      // A dialog frame honours only the system menu; without it there are
      // no title-bar buttons at all.
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (systemMenu) flags |= Qt::WindowCloseButtonHint;
      break;
    case TBorderStyle::bsToolWindow:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (systemMenu) flags |= Qt::WindowCloseButtonHint;
      break;
    default:
      flags |= Qt::WindowTitleHint;
      if (systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint;
      break;
  }
  Widget()->setWindowFlags(flags);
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

void TForm::VisibleChanged() {
  if (Visible()) {
    EnsureLoaded();
    Widget()->move(Left(), Top());
    Widget()->show();
    // The offscreen platform (tests) has no stacking to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      Widget()->raise();
      Widget()->activateWindow();
    }
  } else {
    Widget()->hide();
  }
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
