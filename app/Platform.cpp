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

void ChoosePlatform() {
  const Session session{qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                        qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY")};
  const QByteArray platform = PlatformFor(session);
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
}

}  // namespace app
