// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// What the window system may do with a window's frame: on Linux the hints
// and type an X window manager reads (FramePosix.cpp), on Windows the
// window's Win32 styles (FrameWin.cpp).
#pragma once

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

// Sends the requests waiting in the connection to the X server (a window's
// mapping, for one), so that the server and the window manager act on them
// while the program goes on; does nothing on other platforms.
void FlushWindowSystem();

}  // namespace screens
