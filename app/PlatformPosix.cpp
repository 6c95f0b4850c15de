// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The platform start on Linux: the session's choice of Qt platform, the
// session's own bus only, and an X display that does not answer said in
// one line rather than by Qt's core dump.
#include "Platform.h"

#include <QtGlobal>
#include <cstdio>
#include <unistd.h>
#include <xcb/xcb.h>

namespace app {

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
