#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# The real program on screens too small for its windows' places, under
# openbox. Each window, frame included, is moved just enough to lie inside
# the screen, and so can be used by clicking:
#   - 1024 × 600: entry screen, menu, Step 1, a topic, "Back" (Step 1 shows
#     its topic list again), Step 1's close button, the menu's "Close";
#   - 640 × 480, smaller than any scale makes the windows: the entry screen
#     (614 × 512) lies on the screen and its title opens the menu, whose
#     top-left corner is on it;
#   - 1024 × 600, 800 × 600 and 1280 × 1024 at scales 1.25, 1.5 and 2: every window
#     shows whole, at the one scale, no larger than asked, at which all of
#     them fit: entry screen, menu, and each step, closed with its button.
# Usage: e2e_small_screen.sh PROGRAM LESSONS   (starts its own Xvfb servers)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_CASE:-}" ]; then
  E2E_CASE=small XVFB_SCREEN=1024x600x24 "$here/../tools/xvfb" dbus-run-session -- "$0" "$@"
  E2E_CASE=tiny XVFB_SCREEN=640x480x24 "$here/../tools/xvfb" dbus-run-session -- "$0" "$@"
  for screen in 1024x600 800x600 1280x1024; do
    for asked in 1.25 1.5 2; do
      E2E_CASE=fit XVFB_SCREEN=${screen}x24 QT_SCALE_FACTOR=$asked \
        "$here/../tools/xvfb" dbus-run-session -- "$0" "$@"
    done
  done
  exit 0
fi
# shellcheck source=tests/e2e_x11_lib.sh
source "$here/e2e_x11_lib.sh"
scale=${QT_SCALE_FACTOR:-1}

# Waits for the W × H window (unscaled sizes) and checks that it lies
# inside the screen, where its place X Y puts it once fitted into the
# screen; prints its id. At scale 2 a window's place counts in pairs of the
# screen's pixels, so a frame with an odd border stands a pixel off.
fitted_window() {
  local id what=$5
  id=$(e2e_wait_window "$e2e_program" $(($3 * scale)) $(($4 * scale)))
  place=($(($1 * scale)) $(($2 * scale)))
  e2e_expect_place "$what, measured from its fitted place," off_fit "$id" "0 0" $((scale - 1))
  e2e_expect_inside "$what" "$id"
  echo "$what: $(e2e_outer "$id") on $(e2e_workarea)" >&2
  echo "$id"
}
# "DX DY" from the place fitted for window ID's frame, as large as it is
# now, to the frame.
off_fit() {
  local x y w h fx fy
  read -r x y w h <<<"$(e2e_outer "$1")"
  read -r fx fy _ <<<"$(e2e_fitted "${place[@]}" "$w" "$h")"
  echo "$((x - fx)) $((y - fy))"
}
click_in() { e2e_click_in "$1" $(($2 * scale)) $(($3 * scale)); }

if [ "$E2E_CASE" = fit ]; then
  # N at the scale the windows have.
  at_fit() { awk -v n="$1" -v s="$fit" 'BEGIN { printf "%d", n * s + 0.5 }'; }
  # Waits for the W × H window (unscaled), within a pixel each way, and
  # checks that all of it can be seen and reached.
  whole_window() {
    local id w h ax ay aw ah x y cx cy ow oh
    w=$(at_fit "$1") h=$(at_fit "$2")
    for _ in $(seq 60); do
      for id in $(xdotool search --onlyvisible --pid "$e2e_program" 2>/dev/null); do
        read -r _ _ ow oh <<<"$(e2e_geometry "$id")"
        if ((ow - w <= 1 && w - ow <= 1 && oh - h <= 1 && h - oh <= 1)); then
          sleep 0.5  # the window manager frames and fits it
          # The frame's corner, and so its title bar, and all of the
          # window's own area lie on the work area. (At scale 1 on an
          # 800 × 600 screen only Step 2's right border reaches past it.)
          read -r x y _ _ <<<"$(e2e_outer "$id")"
          read -r cx cy ow oh <<<"$(e2e_geometry "$id")"
          read -r ax ay aw ah <<<"$(e2e_workarea)"
          ((x >= ax && y >= ay && cx >= ax && cy >= ay && cx + ow <= ax + aw && cy + oh <= ay + ah)) ||
            e2e_fail "$3 at scale $fit, at $cx $cy $ow $oh, reaches past the work area $ax $ay $aw $ah"
          echo "$3: $cx $cy $ow $oh on $ax $ay $aw $ah at scale $fit" >&2
          echo "$id"
          return 0
        fi
      done
      sleep 0.5
    done
    e2e_fail "no ${w}×${h} window ($3) showed at scale $fit"
  }
  click_at() { e2e_click_in "$1" "$(at_fit "$2")" "$(at_fit "$3")"; }
  e2e_start_wm openbox
  e2e_start_program "$1" "$2"
  # The scale the windows have is the entry screen's width over its own.
  entry=$(e2e_until 30 xdotool search --onlyvisible --pid "$e2e_program" >/dev/null &&
          xdotool search --onlyvisible --pid "$e2e_program" | head -n 1)
  sleep 0.5
  read -r _ _ width _ <<<"$(e2e_geometry "$entry")"
  fit=$(awk -v w="$width" 'BEGIN { printf "%.4f", w / 614 }')
  awk -v f="$fit" -v a="$QT_SCALE_FACTOR" 'BEGIN { exit !(f >= 0.999 && f <= a + 0.001) }' ||
    e2e_fail "scale $fit for the asked $QT_SCALE_FACTOR"
  entry=$(whole_window 614 512 "the entry screen")
  click_at "$entry" 300 250    # the title
  menu=$(whole_window 695 453 "the menu")
  for step in "145 80 796 499 Step-1" "157 223 799 500 Step-2" "156 373 698 523 Step-3"; do
    read -r bx by w h name <<<"$step"
    click_at "$menu" "$bx" "$by"
    window=$(whole_window "$w" "$h" "$name")
    e2e_close_with_button "$window"
    e2e_until 5 e2e_visible "$menu" || e2e_fail "the menu did not come back after $name"
  done
  click_at "$menu" 640 440    # "Close"
  e2e_expect_exit_0 "$e2e_program"
  exit 0
fi

e2e_start_wm openbox
e2e_start_program "$1" "$2"
entry=$(fitted_window 346 111 614 512 "the entry screen")
click_in "$entry" 300 250    # the title
menu=$(fitted_window 325 156 695 453 "the menu")
[ "$E2E_CASE" = small ] || exit 0

click_in "$menu" 145 80    # the Step 1 button
step1=$(fitted_window 231 136 796 499 "Step 1")

# Step 1's pictures with the pointer on its background, where no hover
# picture shows.
rest_pointer() {
  local x y _
  read -r x y _ <<<"$(e2e_geometry "$step1")"
  xdotool mousemove $((x + 700)) $((y + 470)) sleep 0.2 mousemove $((x + 701)) $((y + 471)) sleep 0.5
}
differs_from() { rest_pointer; [ "$(e2e_picture "$step1")" != "$1" ]; }
equals() { rest_pointer; [ "$(e2e_picture "$step1")" = "$1" ]; }

rest_pointer
topics=$(e2e_picture "$step1")
click_in "$step1" 125 129    # topic 3
e2e_until 5 differs_from "$topics" || e2e_fail "topic 3 did not open"
click_in "$step1" 50 483     # "Back"
e2e_until 5 equals "$topics" || e2e_fail "\"Back\" did not bring the topic list back"

e2e_close_with_button "$step1"
e2e_until 5 e2e_visible "$menu" || e2e_fail "the menu did not come back"
click_in "$menu" 640 440    # "Close"
e2e_expect_exit_0 "$e2e_program"
