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
export SDL_AUDIODRIVER=dummy
cd "$lessons"
"$program" &
pid=$!

# Waits until a visible window has the given geometry "X Y W H".
wait_window() {
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
      [ "$geometry" = "$1" ] && return 0
    done
    sleep 0.1
  done
  echo "no window at $1" >&2
  return 1
}

wait_window "346 111 614 512"          # the entry screen
xdotool mousemove 640 350 sleep 0.2 mousemove 646 361 sleep 0.2 click 1
wait_window "325 156 695 453"          # the main menu (no frame without a window manager)
xdotool mousemove 965 596 sleep 0.2 mousemove 966 597 sleep 0.2 click 1
for _ in $(seq 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    status=$?
    echo "zarvo ended with status $status"
    exit "$status"
  fi
  sleep 0.1
done
echo "zarvo did not end after Close" >&2
kill "$pid"
exit 1
