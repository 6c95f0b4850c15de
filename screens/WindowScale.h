// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// One scale for every window, low enough that each of them fits on the
// screen: a learner who asks for scale 2 on a 1024 × 600 netbook gets the
// largest scale at which every window, frame included, can be seen whole,
// rather than windows whose buttons lie off the screen.
#pragma once

#include <QSize>
#include <vector>

namespace screens {

struct WindowSize {
  QSize client;  // at scale 1
  bool framed;   // the window manager draws a title bar around it
};

// What an X window manager's frame adds to a window, in the screen's
// pixels: a title bar and thin borders, at most.
inline constexpr QSize kFrameAllowance{16, 40};

// The largest scale not above asked at which every window, a framed one
// with frame around it, fits in available (the screen's pixels), in steps
// of 1/20; never below 1, where every window fits an 800 × 600 screen.
double FittingScale(double asked, QSize available, const std::vector<WindowSize>& windows,
                    QSize frame = kFrameAllowance);

// The windows' sizes and frames as their definitions give them.
std::vector<WindowSize> DefinedWindows();

// Lowers the scale of every window to the one that fits the primary
// screen's available area, where the asked one does not. Call once the
// application object exists and before any window is made.
void FitScaleToScreen();

}  // namespace screens
