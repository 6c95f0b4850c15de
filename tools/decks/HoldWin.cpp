// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// On Windows a run is stopped through its console: Ctrl-C or Ctrl-Break,
// and the console's closing, the user's logging off or the system's
// shutting down. Each is noted by a handler and found between the run's
// steps. Windows ends the process once the handler of a closing returns,
// so that handler waits until the run has cleaned up (Windows waits a few
// seconds at most).
#include "Hold.h"

#include <atomic>
#include <windows.h>

namespace decks {

namespace {

std::atomic<int> stop{0};
HANDLE cleaned = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      stop = 128 + 2;  // as SIGINT
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      stop = 128 + 1;  // as SIGHUP, a closed terminal
      if (cleaned) WaitForSingleObject(cleaned, INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void HoldStops() {
  cleaned = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

int Stopped() { return stop; }

int ReleaseStops(int status) {
  if (cleaned) SetEvent(cleaned);
  return stop ? stop.load() : status;
}

}  // namespace decks
