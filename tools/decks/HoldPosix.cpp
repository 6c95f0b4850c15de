// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// SIGINT, SIGTERM and SIGHUP are blocked while a run goes on, and found
// pending between its steps.
#include "Hold.h"

#include <csignal>

namespace decks {

namespace {

constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP};
sigset_t held;

}  // namespace

void HoldStops() {
  sigemptyset(&held);
  for (const int signal : kStops) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
      sigaddset(&held, signal);
  }
  pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

int Stopped() {
  sigset_t pending;
  if (sigpending(&pending) != 0) return 0;
  for (const int signal : kStops)
    if (sigismember(&held, signal) && sigismember(&pending, signal)) return 128 + signal;
  return 0;
}

int ReleaseStops(int status) {
  // A signal held meanwhile ends the program now, as it would have at
  // once.
  pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
  return status;
}

}  // namespace decks
