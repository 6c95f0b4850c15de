// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "ControlWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "Control.h"

namespace screens {

ControlWidget::ControlWidget(TWinControl* control, QWidget* parent)
    : QWidget(parent), control_(control) {
  // Movement events arrive without a button held, as hover pictures need.
  setMouseTracking(true);
}

void ControlWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  control_->PaintFace(painter);
  control_->PaintGraphicControls(painter);
}

void ControlWidget::mousePressEvent(QMouseEvent* event) {
  control_->MousePress(event->position().toPoint(),
                       event->button() == Qt::LeftButton);
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
  control_->MouseRelease(event->position().toPoint(),
                         event->button() == Qt::LeftButton);
}

void ControlWidget::mouseMoveEvent(QMouseEvent* event) {
  control_->MouseMove(event->position().toPoint(),
                      event->buttons() != Qt::NoButton);
}

// A second press in quick succession is a press like any other.
void ControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

}  // namespace screens
