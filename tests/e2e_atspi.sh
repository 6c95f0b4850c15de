#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# A screen reader's view of the real program: under Xvfb with a session bus
# and the accessibility bus, open Step 1, choose topic 3, move to the next
# phrase, and read the phrase counter through AT-SPI: "2 / 53"; then close
# each step window and press the next step's button on the menu, twice
# round, through AT-SPI alone.
# Usage: e2e_atspi.sh PROGRAM LESSONS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  exec "$(dirname "$0")/../tools/xvfb" dbus-run-session -- "$0" "$@"
fi
program=$1
lessons=$2
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
sleep 1
export SDL_AUDIODRIVER=dummy QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
cd "$lessons"
"$program" &
pid=$!
trap 'kill $pid $launcher 2>/dev/null || true' EXIT

click() {  # move onto a point, nudge, click: hover pictures need the moves
  xdotool mousemove "$1" "$2" sleep 0.3 mousemove $(($1 + 1)) $(($2 + 1)) sleep 0.3 click 1
  sleep 0.8
}
sleep 2
click 646 361    # the title on the entry screen
click 470 236    # Step 1 on the main menu
click 356 265    # topic 3 in Step 1
click 950 392    # the next-phrase arrow
read_counter() {
  local counter
  for _ in $(seq 20); do
    if counter=$(/usr/bin/python3 "$here/atspi.py" counter 2>/dev/null); then
      echo "counter read: $counter"
      [ "$counter" = "2 / 53" ] && return 0
      echo "expected 2 / 53" >&2
      return 1
    fi
    sleep 0.5
  done
  echo "no counter could be read" >&2
  return 1
}
atspi() {  # an atspi.py command, tried until what it needs shows
  for _ in $(seq 20); do
    /usr/bin/python3 "$here/atspi.py" "$@" 2>/dev/null && return 0
    sleep 0.5
  done
  echo "failed: atspi.py $*" >&2
  return 1
}
showing() {  # wait until the window called $1 shows
  for _ in $(seq 20); do
    /usr/bin/python3 "$here/atspi.py" windows 2>/dev/null | grep -q "^$1 " && return 0
    sleep 0.5
  done
  echo "$1 did not show" >&2
  return 1
}
read_counter
# Back in the menu the clicked button shows neither of its pictures, and
# the pointer stays where it was: each step button still presses, every
# time, for a reader.
open=1
for _ in 1 2; do
  for step in "1 Step 1: business vocabulary" "2 Step 2: business letters" \
              "3 Step 3: charts and graphs"; do
    atspi close "Step-$open"
    atspi press "${step#* }"
    open=${step%% *}
    showing "Step-$open"
    echo "pressed ${step#* }: Step-$open shows"
  done
done
