#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# The real program ends on SIGINT (Ctrl+C), SIGTERM (kill, logout) and SIGHUP
# (the terminal closed) with status 0 once a cue has played, in the menu and
# inside a step window; without a desktop it says so in one line and ends
# with status 1. Started from a shell with no session bus, it leaves no bus
# running behind it.
# Usage: e2e_signals.sh PROGRAM LESSONS   (starts its own Xvfb)
set -euo pipefail
program=$1
lessons=$2
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  exec "$(dirname "$0")/../tools/xvfb" "$0" "$@"
fi
# shellcheck source=tests/xwindows.sh
source "$(dirname "$0")/xwindows.sh"
export SDL_AUDIODRIVER=dummy
# A shell with no session bus: the program must start none of its own.
unset DBUS_SESSION_BUS_ADDRESS
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
autolaunched() { { pgrep -f 'dbus-launch --autolaunch' || true; } | sort; }
buses_before=$(autolaunched)
cd "$lessons"
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; true' EXIT
failures=0

# One case: SIGNAL sent where the program stands after reaching WHERE.
run_case() {
  local signal=$1 where=$2
  "$program" &
  pid=$!
  wait_window "346 111 614 512" >/dev/null
  # The title plays the entry cue and opens the menu.
  xdotool mousemove 640 350 sleep 0.2 mousemove 646 361 sleep 0.2 click 1
  wait_window "325 156 695 453" >/dev/null
  if [ "$where" = step1 ]; then
    # Step 1's button (a hover pair): its cue plays and Step 1 opens.
    xdotool mousemove 420 250 sleep 0.2 mousemove 425 255 sleep 0.3 click 1
    wait_window "231 136 796 499" >/dev/null
  fi
  kill -s "$signal" "$pid"
  if wait_exit "$pid" && [ "$status" -eq 0 ]; then
    echo "ok: $signal in $where ends the program with status 0"
  else
    echo "FAIL: $signal in $where: ${status:-still running}" >&2
    failures=$((failures + 1))
    kill -9 "$pid" 2>/dev/null || true
  fi
  pid=
}

for signal in TERM INT HUP; do
  for where in menu step1; do
    status=
    run_case "$signal" "$where"
  done
done

# No desktop at all: one line that names what was looked for, status 1.
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
  "$program" 2>&1 >/dev/null)
status=$?
set -e
if [ "$status" -eq 1 ] && [ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] &&
   [[ "$message" == *"graphical desktop"*DISPLAY* ]]; then
  echo "ok: without a desktop: $message"
else
  echo "FAIL: without a desktop: status $status, said: $message" >&2
  failures=$((failures + 1))
fi
# Nothing the runs started is left running: a bus started for the display
# would outlive the program.
if [ "$(autolaunched)" = "$buses_before" ]; then
  echo "ok: no bus was started for the program"
else
  echo "FAIL: the program left a bus running: $(pgrep -af 'dbus-launch --autolaunch')" >&2
  failures=$((failures + 1))
fi
rm -rf "$XDG_RUNTIME_DIR"
exit "$failures"
