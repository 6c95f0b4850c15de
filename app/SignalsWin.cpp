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

#include <QCoreApplication>

namespace app {

void EndOnSignals() { QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &EndAsClose); }

}  // namespace app
