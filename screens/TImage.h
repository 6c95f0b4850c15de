// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A picture: drawn at its own pixel size from the control's top-left
// corner and clipped to the control; never stretched or centred.
#pragma once

#include "Control.h"
#include "Picture.h"

namespace screens {

class TImage : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  const char* Kind() const override { return "TImage"; }

  const Picture& GetPicture() const { return picture_; }
  void SetPicture(Picture picture);
  // Stored on many pictures; a JPEG is opaque, so it changes nothing.
  bool Transparent = false;

  void Paint(QPainter& painter) override;
  void LetGo() override { picture_.Release(); }
  void Prepare(qreal devicePixelRatio) override;

 private:
  Picture picture_;
};

}  // namespace screens
