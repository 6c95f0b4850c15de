// A group box without a caption: a thin frame over whatever lies behind it.
// Used as a clickable hot spot over a picture.
#pragma once

#include "Control.h"

namespace screens {

class TGroupBox : public TWinControl {
 public:
  TGroupBox(std::string name, TWinControl* parent);
  const char* Kind() const override { return "TGroupBox"; }
  int TabOrder = 0;
  void PaintFace(QPainter& painter) override;
};

}  // namespace screens
