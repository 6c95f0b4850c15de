// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// Ctrl+C in a terminal, kill, closing the terminal, and a session's SIGTERM
// at logout end the program as its "Close" does: the windows close, the
// sound device closes, and the program ends with status 0.
#pragma once

namespace app {

// Catches SIGINT, SIGTERM and SIGHUP and hands them to the event loop,
// which ends the program. Call once the application object exists.
void EndOnSignals();

}  // namespace app
