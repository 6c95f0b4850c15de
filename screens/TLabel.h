// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Static text, left- and top-aligned, that sizes itself to its text.
#pragma once

#include <QString>

#include "Control.h"
#include "Fonts.h"
#include "LabelLayout.h"

namespace screens {

class TLabel : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  const char* Kind() const override { return "TLabel"; }

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  // Font size in points at 96 pixels per inch; the label resizes.
  void SetFontSize(int points);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);

  bool Transparent = true;
  bool ParentFont = true;
  QColor Color;  // drawn only by an opaque label without visual styles

  const LabelLayout& Layout() const { return layout_; }
  QString AccessibleName() const override;
  void Paint(QPainter& painter) override;
  void Loaded() override;

 private:
  // The one sizing path: caption, font and wrap changes all come here.
  void UpdateSize();

  QString caption_;
  TFont font_;
  bool wordWrap_ = false;
  LabelLayout layout_;
};

}  // namespace screens
