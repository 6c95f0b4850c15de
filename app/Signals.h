// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// Ctrl+C in a terminal, kill, closing the terminal, and a session's SIGTERM
// at logout (on Windows, the end of the session) end the program as its
// "Close" does: the windows close, the sound device closes, and the
// program ends with status 0. SignalsPosix.cpp catches the signals,
// SignalsWin.cpp the end of the Windows session; both end through
// EndAsClose (Signals.cpp).
#pragma once

namespace app {

// Catches SIGINT, SIGTERM and SIGHUP (on Windows, the end of the session)
// and hands them to the event loop, which ends the program. Call once the
// application object exists.
void EndOnSignals();

// Ends the program as "Close" does, from the event loop: any message box
// first, then every modal display and the main loop.
void EndAsClose();

}  // namespace app
