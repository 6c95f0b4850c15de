// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The QWidget behind forms, panels and group boxes: it paints its control's
// face and graphic children and hands the pointer to the control.
#pragma once

#include <QWidget>

namespace screens {

class TWinControl;

class ControlWidget : public QWidget {
 public:
  ControlWidget(TWinControl* control, QWidget* parent);
  TWinControl* Control() const { return control_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  TWinControl* control_;
};

}  // namespace screens
