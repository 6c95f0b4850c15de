// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TBitBtn.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Application.h"
#include "ControlWidget.h"

namespace screens {

namespace {

class ButtonWidget : public ControlWidget {
 public:
  ButtonWidget(TBitBtn* button, QWidget* parent) : ControlWidget(button, parent) {
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  TBitBtn* Button() const { return static_cast<TBitBtn*>(control_); }
  void enterEvent(QEnterEvent*) override { Button()->SetHot(true); }
  void leaveEvent(QEvent*) override { Button()->SetHot(hasFocus()); }
  void focusInEvent(QFocusEvent*) override { Button()->SetHot(true); }
  void focusOutEvent(QFocusEvent*) override { Button()->SetHot(underMouse()); }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
      ControlWidget::keyPressEvent(event);
      return;
    }
    // A key held down presses once.
    if (!event->isAutoRepeat() && control_->OnClick) Application->Dispatch(control_->OnClick);
  }
};

// The level bar: along the foot of the button, inside a groove that the
// active picture paints at the same place (tools/paint/step1.cpp).
constexpr int kBarInset = 5;   // from the left and right edges
constexpr int kBarFoot = 6;    // from the bottom edge to the bar's top
constexpr int kBarHeight = 3;
// The bar's steps: half pixels, the finest a 2x screen shows.
constexpr int kBarSteps = 2;

}  // namespace

TBitBtn::TBitBtn(std::string name, TWinControl* parent) : TWinControl(std::move(name), parent) {
  SetWidget(new ButtonWidget(this, parent->Widget()));
}

void TBitBtn::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  Invalidate();
}

void TBitBtn::SetHotPicture(Picture picture) {
  hot_picture_ = std::move(picture);
  Invalidate();
}

void TBitBtn::SetMutedPicture(Picture picture) {
  muted_picture_ = std::move(picture);
  Invalidate();
}

void TBitBtn::SetActivePicture(Picture picture) {
  active_picture_ = std::move(picture);
  Invalidate();
}

void TBitBtn::SetHot(bool hot) {
  if (hot == hot_) return;
  hot_ = hot;
  Invalidate();
}

void TBitBtn::SetMuted(bool muted, const QString& why) {
  const QString reason = muted ? why : QString();
  if (muted == muted_ && why_ == reason) return;
  muted_ = muted;
  why_ = reason;
  Describe();
  Invalidate();
}

void TBitBtn::SetActive(bool active, const QString& what) {
  const QString told = active ? what : QString();
  if (active == active_ && what_ == told) return;
  const bool changed = active != active_;
  active_ = active;
  what_ = told;
  level_ = 0;
  Describe();
  Invalidate();
  // Readers hear it as a toggle pressed or let go (Accessible.cpp); asking
  // whether one listens waits until the button is on the screen.
  if (changed && Showing() && QAccessible::isActive()) {
    QAccessible::State state;
    state.checked = true;
    QAccessibleStateChangeEvent event(Widget(), state);
    QAccessible::updateAccessibility(&event);
  }
}

void TBitBtn::SetNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  Describe();
}

// What it is doing says more than why it could not: a button is muted only
// while it is not active. A note is for readers alone: the pointer's
// tooltip would only repeat the text beside the buttons. Qt tells readers
// of a new description, which Orca speaks for the button with the focus.
void TBitBtn::Describe() {
  const QString& text = active_ ? what_ : why_;
  Widget()->setToolTip(text);
  Widget()->setAccessibleDescription(text.isEmpty() ? note_ : text);
}

int TBitBtn::LevelPixels(float level) const {
  const int length = Width() - 2 * kBarInset;
  // NaN, too, fills nothing.
  const double share = level > 0 ? std::min(double(level), 1.0) : 0.0;
  return int(std::lround(share * length * kBarSteps));
}

void TBitBtn::SetLevel(float level) {
  // About thirty a second while recording: the bar is painted again only
  // when it would look different.
  const bool repaint = active_ && LevelPixels(level) != LevelPixels(level_);
  level_ = level;
  if (repaint) Invalidate();
}

const Picture& TBitBtn::Shown() const {
  if (active_ && !active_picture_.IsEmpty()) return active_picture_;
  if (muted_ && !muted_picture_.IsEmpty()) return muted_picture_;
  if (hot_ && !hot_picture_.IsEmpty()) return hot_picture_;
  return picture_;
}

void TBitBtn::PaintFace(QPainter& painter) {
  const Picture& shown = Shown();
  if (shown.IsEmpty()) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawImage(QPoint(0, 0), shown.Image(ratio));
  const int filled = active_ ? LevelPixels(level_) : 0;
  if (filled == 0) return;
  // Green while the voice is well heard, yellow then red as it nears the
  // top, where the sound would clip.
  const QRectF groove(kBarInset, Height() - kBarFoot, Width() - 2 * kBarInset, kBarHeight);
  QLinearGradient colours(groove.topLeft(), groove.topRight());
  colours.setColorAt(0.0, QColor(0x40, 0xe0, 0x50));
  colours.setColorAt(0.7, QColor(0x90, 0xf0, 0x40));
  colours.setColorAt(0.85, QColor(0xff, 0xd0, 0x30));
  colours.setColorAt(1.0, QColor(0xff, 0x40, 0x20));
  QRectF bar = groove;
  bar.setWidth(double(filled) / kBarSteps);
  painter.fillRect(bar, colours);
}

void TBitBtn::LetGo() {
  picture_.Release();
  hot_picture_.Release();
  muted_picture_.Release();
  active_picture_.Release();
  TWinControl::LetGo();
}

void TBitBtn::Prepare(qreal devicePixelRatio) {
  if (!Shown().IsEmpty()) Shown().Image(devicePixelRatio);
  TWinControl::Prepare(devicePixelRatio);
}

}  // namespace screens
