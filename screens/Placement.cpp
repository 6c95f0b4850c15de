// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "Placement.h"

#include <algorithm>

namespace screens {

namespace {

int FitAxis(int start, int length, int areaStart, int areaLength) {
  const int latest = areaStart + areaLength - length;
  // The max comes last so the near edge wins when the window is too long: length 2000 in an area
  // of 1920 from 0 makes latest -80, yet gives 0.
  return std::max(areaStart, std::min(start, latest));
}

}  // namespace

QPoint FitInto(const QRect& frame, const QRect& available) {
  // TForm::AvailableArea gives an empty area offscreen or with no screen; fitting to that would
  // send the window to 0, 0.
  if (available.isEmpty()) return frame.topLeft();
  return {FitAxis(frame.x(), frame.width(), available.x(), available.width()),
          FitAxis(frame.y(), frame.height(), available.y(), available.height())};
}

}  // namespace screens
