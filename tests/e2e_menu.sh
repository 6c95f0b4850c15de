#!/usr/bin/env bash
# The real program on a real X server: start it in the lessons folder,
# click the title, see the main menu, click "Close", and expect the process
# to end with exit status 0.
# Usage: e2e_menu.sh PROGRAM LESSONS   (starts its own Xvfb)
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
cd "$lessons"
"$program" &
pid=$!

wait_window "346 111 614 512" >/dev/null  # the entry screen
xdotool mousemove 640 350 sleep 0.2 mousemove 646 361 sleep 0.2 click 1
wait_window "325 156 695 453" >/dev/null  # the main menu (no frame without a window manager)
xdotool mousemove 965 596 sleep 0.2 mousemove 966 597 sleep 0.2 click 1
if wait_exit "$pid"; then
  echo "zarvo ended with status $status"
  exit "$status"
fi
echo "zarvo did not end after Close" >&2
kill "$pid"
exit 1
