// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "Platform.h"

#include <QtGlobal>

namespace app {

QByteArray PlatformFor(const Session& session) {
  // A platform the learner chose is kept. Qt ignores an empty one, and so
  // do we.
  if (!session.qtPlatform.isEmpty()) return {};
  const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
  if (!wayland || session.display.isEmpty()) return {};
  // DISPLAY may name a server that is gone, or one that only a TCP or
  // abstract socket reaches, which a look for a socket file would miss.
  // Qt tries the platforms of a list in order: when no X server answers,
  // the program runs on Wayland after all.
  return "xcb;wayland";
}

QByteArray NoDesktop(const Session& session, bool (*connect)(const QByteArray& display)) {
  const QByteArray platform = session.qtPlatform;
  // Another platform (offscreen, a list with a fallback) is Qt's to try.
  if (!platform.isEmpty() && platform != "xcb") return {};
  const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
  if (platform.isEmpty() && wayland && session.display.isEmpty()) return {};
  if (session.display.isEmpty())
    return platform.isEmpty()
               ? "Zarvo needs a graphical desktop, but neither DISPLAY nor WAYLAND_DISPLAY is set."
               : "Zarvo needs a graphical desktop, but DISPLAY is not set.";
  if (!connect(session.display))
    return "Zarvo needs a graphical desktop, but the X display \"" + session.display +
           "\" named by DISPLAY does not answer.";
  return {};
}

}  // namespace app
