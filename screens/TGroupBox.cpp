// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TGroupBox.h"

#include <QPainter>

#include "ControlWidget.h"

namespace screens {

TGroupBox::TGroupBox(std::string name, TWinControl* parent)
    : TWinControl(std::move(name), parent) {
  SetWidget(new ControlWidget(this, parent->Widget()));
}

void TGroupBox::PaintFace(QPainter& painter) {
  // The themed frame starts half a text line down, where a caption would
  // sit, and has softly rounded corners.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0xD5, 0xDF, 0xE5));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(0.5, 5.5, Width() - 1, Height() - 6), 3, 3);
}

}  // namespace screens
