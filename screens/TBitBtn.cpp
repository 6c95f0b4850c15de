// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TBitBtn.h"

#include <QKeyEvent>
#include <QPainter>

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

void TBitBtn::SetHot(bool hot) {
  if (hot == hot_) return;
  hot_ = hot;
  Invalidate();
}

void TBitBtn::SetMuted(bool muted, const QString& why) {
  const QString reason = muted ? why : QString();
  if (muted == muted_ && Widget()->toolTip() == reason) return;
  muted_ = muted;
  Widget()->setToolTip(reason);
  Widget()->setAccessibleDescription(reason);
  Invalidate();
}

const Picture& TBitBtn::Shown() const {
  if (muted_ && !muted_picture_.IsEmpty()) return muted_picture_;
  if (hot_ && !hot_picture_.IsEmpty()) return hot_picture_;
  return picture_;
}

void TBitBtn::PaintFace(QPainter& painter) {
  const Picture& shown = Shown();
  if (shown.IsEmpty()) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawImage(QPoint(0, 0), shown.Image(ratio));
}

void TBitBtn::LetGo() {
  picture_.Release();
  hot_picture_.Release();
  muted_picture_.Release();
  TWinControl::LetGo();
}

void TBitBtn::Prepare(qreal devicePixelRatio) {
  if (!Shown().IsEmpty()) Shown().Image(devicePixelRatio);
  TWinControl::Prepare(devicePixelRatio);
}

}  // namespace screens
