#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# A screen reader's view of the real program: under Xvfb with a session bus
# and the accessibility bus, open Step 1, choose topic 3, move to the next
# phrase, and read the phrase counter through AT-SPI: "2 / 53".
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
for _ in $(seq 20); do
  if counter=$(/usr/bin/python3 "$here/atspi.py" counter 2>/dev/null); then
    echo "counter read: $counter"
    [ "$counter" = "2 / 53" ] && exit 0
    echo "expected 2 / 53" >&2
    exit 1
  fi
  sleep 0.5
done
echo "no counter could be read" >&2
exit 1
