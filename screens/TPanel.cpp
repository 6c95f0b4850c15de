// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TPanel.h"

#include <QPainter>

#include "Colors.h"
#include "ControlWidget.h"

namespace screens {

// Draws a bevel and a caption from stored state: a setter that changes it calls Invalidate, and
// PaintFace reads it. Setting an equal value returns early, with no repaint. The caption doubles
// as the accessible name while the base class has none.
TPanel::TPanel(std::string name, TWinControl* parent)
    : TWinControl(std::move(name), parent) {
  SetWidget(new ControlWidget(this, parent->Widget()));
}

void TPanel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (TWinControl::AccessibleName().isEmpty()) Widget()->setAccessibleName(caption);
  Invalidate();
}

void TPanel::SetFont(const TFont& font) {
  if (font == font_) return;
  font_ = font;
  Invalidate();
}

QString TPanel::AccessibleName() const {
  const QString own = TWinControl::AccessibleName();
  return own.isEmpty() ? caption_ : own;
}

void TPanel::PaintFace(QPainter& painter) {
  const int w = Width(), h = Height();
  // Raised bevel: light on the top and left, shadow on the bottom and right.
  painter.setPen(*ColorByName("clBtnHighlight"));
  painter.drawLine(0, 0, w - 1, 0);
  painter.drawLine(0, 0, 0, h - 1);
  // Drawn second, so the shadow takes the two corners both colours share: top right and bottom
  // left.
  painter.setPen(*ColorByName("clBtnShadow"));
  painter.drawLine(0, h - 1, w - 1, h - 1);
  painter.drawLine(w - 1, 0, w - 1, h - 1);
  if (caption_.isEmpty()) return;
  painter.setFont(font_.ToQFont());
  painter.setPen(font_.Color);
  // Inset by 1 on each side to keep off the bevel: 100 × 30 leaves 98 × 28.
  painter.drawText(QRect(1, 1, w - 2, h - 2),
                   Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                   caption_);
}

}  // namespace screens
