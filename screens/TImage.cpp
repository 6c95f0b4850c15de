// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TImage.h"

#include <QPainter>

namespace screens {

// Holds one picture and draws it unscaled from the top-left corner. Prepare asks for the image at
// a given pixel ratio ahead of Paint, which asks at its own device's ratio.
void TImage::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  Invalidate();
}

void TImage::Prepare(qreal devicePixelRatio) {
  if (!picture_.IsEmpty()) picture_.Image(devicePixelRatio);
}

void TImage::Paint(QPainter& painter) {
  if (picture_.IsEmpty()) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawImage(QPoint(0, 0), picture_.Image(ratio));
}

}  // namespace screens
