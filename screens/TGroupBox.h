// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A group box without a caption: a thin frame over whatever lies behind it.
// Used as a clickable hot spot over a picture.
#pragma once

#include "Control.h"

namespace screens {

class TGroupBox : public TWinControl {
 public:
  TGroupBox(std::string name, TWinControl* parent);
  const char* Kind() const override { return "TGroupBox"; }
  void PaintFace(QPainter& painter) override;
};

}  // namespace screens
