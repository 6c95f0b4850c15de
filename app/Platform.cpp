// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "Platform.h"

#include <QtGlobal>
#include <cstdio>
#include <unistd.h>
#include <xcb/xcb.h>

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

namespace {

void UseTheSessionBusOnly() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  // Without an address, the bus library starts a bus of its own for the X
  // display (dbus-launch --autolaunch), which outlives the program. The
  // session's bus, where it has one, is the user's bus in the runtime
  // folder; where there is none, no bus is asked for.
  QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) runtime = "/run/user/" + QByteArray::number(::getuid());
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime + "/bus");
}

}  // namespace

bool ChoosePlatform() {
  UseTheSessionBusOnly();
  Session session{qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                  qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY")};
  const QByteArray platform = PlatformFor(session);
  if (!platform.isEmpty()) {
    qputenv("QT_QPA_PLATFORM", platform);
    session.qtPlatform = platform;
  }
  const QByteArray reason = NoDesktop(session, [](const QByteArray& display) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.constData(), &screen);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
  });
  if (reason.isEmpty()) return true;
  std::fprintf(stderr, "zarvo: %s\n", reason.constData());
  return false;
}

}  // namespace app
