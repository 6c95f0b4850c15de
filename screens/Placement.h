// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// Where a window goes on the screen.
#pragma once

#include <QPoint>
#include <QRect>

namespace screens {

// The top-left corner that puts a window's outer rectangle inside the
// available area, moving it as little as possible. A window larger than the
// area keeps its top-left corner, and so its title bar, on the area.
QPoint FitInto(const QRect& frame, const QRect& available);

}  // namespace screens
