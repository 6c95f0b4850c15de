// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The end of the Windows session (log off, shut down, restart) ends the
// program as its "Close" does. Windows asks first (WM_QUERYENDSESSION),
// and Qt answers yes for a program that keeps nothing; then, with
// WM_ENDSESSION, Qt says aboutToQuit, and Windows ends the process soon
// after the message returns. The program never runs QApplication::exec,
// so aboutToQuit means exactly that.
#include "Signals.h"

#include <QApplication>
#include <QWidget>

#include "Application.h"

namespace app {

namespace {

void End() {
  // A message box waits in a loop of its own: it goes first, then every
  // modal display and the main loop end as after "Close".
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (!modal->close()) break;
  }
  if (screens::Application) screens::Application->Terminate();
}

}  // namespace

void EndOnSignals() { QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &End); }

}  // namespace app
