// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// What the window system may do with a window's frame: on Linux the hints
// and type an X window manager reads (FramePosix.cpp), on Windows the
// window's Win32 styles (FrameWin.cpp).
#pragma once

#include <QMargins>
#include <QSize>

class QPoint;
class QWidget;

namespace screens {

// The Motif hints that window managers read for a window's title-bar
// buttons and actions. Qt writes "everything allowed" for a window that
// asks for no button, so a framed window with a fixed size states its own:
// it may be moved, and closed only when it has a close button.
struct MotifHints {
  unsigned flags = 0;
  unsigned functions = 0;
  unsigned decorations = 0;
  unsigned inputMode = 0;
  unsigned status = 0;
};
MotifHints FixedFrameHints(bool closeButton);

// The window type that window managers read for a window's role.
enum class FrameKind { Dialog, Utility };

// Writes the hints and the window type on the window's X window; does
// nothing on other platforms. The native window is created if it has none.
void SetFrameHints(QWidget* window, bool closeButton, FrameKind kind);

// Moves the window's X window so that its client area's top-left corner is
// at a point in Qt's coordinates; does nothing on other platforms.
void MoveNativeWindow(QWidget* window, const QPoint& client);

// The frame that the window system gives the window as soon as its frame
// is set (SetFrameHints), in Qt's units, before the window shows: Windows
// draws the frame itself. Empty where a window manager frames the window
// only once it maps (X11); the frame is then known later.
QMargins KnownFrame(QWidget* window);

// What a frame adds to a window at most, in the primary screen's pixels:
// on X11 the window manager's title bar and borders, which Qt's scale
// leaves as they are; on Windows the largest of the windows' frames at the
// screen's own DPI, which grow with Windows' scaling.
QSize FrameAllowance();

// Sends the requests waiting in the connection to the X server (a window's
// mapping, for one), so that the server and the window manager act on them
// while the program goes on; does nothing on other platforms.
void FlushWindowSystem();

}  // namespace screens
