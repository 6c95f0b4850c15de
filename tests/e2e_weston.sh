#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# The real program in a Wayland session: weston with its headless back end,
# QT_QPA_PLATFORM unset, started in the lessons folder.
#  a. The session has XWayland: the program's windows are X windows, the
#     compositor shows their frames at their places, and the pointer goes
#     from the entry screen to the main menu and "Close".
#  b. No XWayland: the program runs as a Wayland client; a screen reader's
#     presses go from the entry screen to the menu, Step 1, back and
#     "Close", and the compositor shows each window in turn.
# Each case expects the program to end with exit status 0.
# Usage: e2e_weston.sh PROGRAM LESSONS   (starts its own weston and buses)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  exec dbus-run-session -- "$0" "$@"
fi
program=$1
lessons=$2
# shellcheck source=tests/xwindows.sh
source "$here/xwindows.sh"

run=$(mktemp -d)
pids=()
# Ends what the script started, newest first, and gives each 5 s.
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.1; done
    kill -9 "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  pids=()
}
trap 'cleanup; rm -rf "$run"' EXIT
trap 'exit 1' INT TERM
fail() {
  echo "$*" >&2
  echo "the compositor shows: $(views placed | tr '\n' ';')" >&2
  [ -f "$run/weston.log" ] && tail -20 "$run/weston.log" >&2
  exit 1
}

unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
export XDG_RUNTIME_DIR=$run/xdg SDL_AUDIODRIVER=dummy
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The compositor's view of the program's windows, a line each. With "placed"
# (XWayland): "TITLE LEFT TOP WIDTH HEIGHT" of the frame as it shows, without
# the 32 pixels that weston's XWayland frames keep around it for a shadow.
# With "sized" (Wayland, where the compositor places windows as it likes):
# "TITLE WIDTHxHEIGHT", Qt's title bar included. Weston keeps the X side of
# a frame's place in step only now and then, so places come from here.
views() {
  weston-debug scene-graph 2>/dev/null | awk -v mode="$1" '
    /top-level window/ { split($0, part, "\047"); title = part[2]; next }
    title != "" && /position:/ {
      gsub(/[(),]/, " ")
      if (mode == "placed") print title, $2 + 32, $3 + 32, $5 - $2 - 64, $6 - $3 - 64
      else print title, ($5 - $2) "x" ($6 - $3)
      title = ""
    }'
}
# Waits (30 s at most) until the compositor shows just the window given as
# views prints it in MODE.
wait_view() {
  local end=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$end" ]; do
    [ "$(views "$1")" = "$2" ] && return 0
    sleep 0.2
  done
  fail "expected only \"$2\", the compositor shows: $(views "$1" | tr '\n' ';')"
}

# Starts weston with the given options on the socket wayland-e2e and waits
# for it to listen. --debug opens the scene graph to weston-debug.
start_weston() {
  weston --backend=headless-backend.so --socket=wayland-e2e --width=1280 --height=800 \
    --no-config --idle-time=0 --debug --log="$run/weston.log" "$@" >/dev/null 2>&1 &
  weston=$!
  pids+=("$weston")
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] && return 0
    kill -0 "$weston" 2>/dev/null || fail "weston did not start"
    sleep 0.1
  done
  fail "weston did not listen"
}

# Ends the program's run: waits for its end after "Close" and stops what
# the case started.
expect_end() {
  wait_exit "$1" || fail "zarvo did not end after Close"
  [ "$status" = 0 ] || fail "zarvo ended with status $status"
  cleanup
}

# Case a: XWayland. Weston locks the X display it serves with its own pid.
start_weston --xwayland
for _ in $(seq 100); do
  lock=$(grep -lx " *$weston" /tmp/.X*-lock 2>/dev/null | head -1) && break
  sleep 0.1
done
[ -n "${lock:-}" ] || fail "weston opened no X display"
export WAYLAND_DISPLAY=wayland-e2e DISPLAY=:${lock//[^0-9]/}
# Clicks at X Y of window ID's client area. The pointer moves by relative
# steps from the corner of the screen: a pointer warp (xdotool mousemove)
# crashes Xwayland 22 when its compositor has no input devices, and the
# headless back end has none. Hover pictures want the nudge before the click.
# Weston brings the X side of a window's place in step with what it shows
# only when the window repaints, which a hover picture does: the window can
# move from under the pointer, and then the pointer aims again.
click_in() {
  local place x y
  for _ in 1 2 3; do
    place=$(place_of "$1")
    read -r x y _ <<<"$place"
    xdotool mousemove_relative -- -10000 -10000 mousemove_relative $((x + $2)) $((y + $3)) \
      sleep 0.2 mousemove_relative 1 1 sleep 0.3
    if [ "$(place_of "$1")" = "$place" ]; then
      xdotool click 1
      return 0
    fi
  done
  fail "case a: window $1 keeps moving"
}
(cd "$lessons" && exec "$program") &
pids+=($!)
entry=$(wait_window "* * 614 512") || fail "case a: no X window for the entry screen"
wait_view placed "Zarvo 346 111 614 512"   # no frame
click_in "$entry" 300 250                  # the title
menu=$(wait_window "* * 695 453") || fail "case a: no X window for the main menu"
wait_view placed "Zarvo 325 156 707 486"   # weston's frame: 6 pixels of border, 27 of title
click_in "$menu" 639 439                   # "Close"
expect_end "${pids[-1]}"
echo "case a (XWayland): windows at their places, zarvo ended with status 0"

# Case b: Wayland only, driven through the accessibility bus.
unset DISPLAY
start_weston
export WAYLAND_DISPLAY=wayland-e2e QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
atspi() { /usr/bin/python3 "$here/atspi.py" "$@"; }
(cd "$lessons" && exec "$program") &
pids+=($!)
wait_view sized "Zarvo 614x512"            # the entry screen, no title bar
atspi press "Start Zarvo"
wait_view sized "Zarvo 701x486"            # the main menu: Qt's 3-pixel borders, 30-pixel title
atspi press "Step 1: business vocabulary"
wait_view sized "Step-1 802x532"
atspi close "Step-1"                       # its close button
wait_view sized "Zarvo 701x486"            # back in the menu
atspi press "Close"
expect_end "${pids[-1]}"
echo "case b (Wayland): entry, menu, Step 1, menu shown in turn, zarvo ended with status 0"
