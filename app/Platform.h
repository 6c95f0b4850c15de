// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// Which Qt platform the program runs on. Every window asks for its own place
// on the screen; a Wayland compositor places windows itself, so in a Wayland
// session that has XWayland the program runs as an X client, where the
// places hold. The choice is made before Qt starts.
#pragma once

#include <QByteArray>

namespace app {

// What the choice looks at, as the environment gives it.
struct Session {
  QByteArray qtPlatform;      // QT_QPA_PLATFORM
  QByteArray waylandDisplay;  // WAYLAND_DISPLAY
  QByteArray sessionType;     // XDG_SESSION_TYPE
  QByteArray display;         // DISPLAY
};

// The platform to ask Qt for, or empty to leave the choice to Qt.
QByteArray PlatformFor(const Session& session);

// Why the program cannot show a window in this session, as one line for
// standard error; empty when it can or when Qt is left to find out. Only
// X displays are tried (connect): Qt ends the program with a core dump
// when its X display does not answer.
QByteArray NoDesktop(const Session& session, bool (*connect)(const QByteArray& display));

// Reads the session from the environment and sets QT_QPA_PLATFORM where
// PlatformFor asks for a platform; points the session bus at the user's
// bus when no address is set, so that no bus is started for the program;
// returns false, after saying why on standard error, when there is no
// desktop to show a window on. Call before QApplication is made.
bool ChoosePlatform();

}  // namespace app
