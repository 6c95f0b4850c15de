// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A panel: a 1-pixel raised bevel and an optional caption centred on one
// line. Visual styles are always on, so it paints no face of its own and
// whatever lies behind it shows through. Serves as a text button and as a
// page that holds controls.
#pragma once

#include <QString>

#include "Control.h"
#include "Fonts.h"

namespace screens {

class TPanel : public TWinControl {
 public:
  TPanel(std::string name, TWinControl* parent);
  const char* Kind() const override { return "TPanel"; }

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  bool ParentFont = true;

  void PaintFace(QPainter& painter) override;
  QString AccessibleName() const override;

 private:
  QString caption_;
  TFont font_;
};

}  // namespace screens
