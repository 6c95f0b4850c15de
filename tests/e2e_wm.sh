#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# The real program under a real X window manager (openbox or metacity): the
# entry screen has no frame; the main menu's frame offers moving only (and,
# under openbox, closing) and its size is fixed; Step 1's frame offers
# moving and closing only. Each frame's outer top-left corner is at the
# window's place. Step 1, dragged by its title bar and closed with its
# frame's close button, brings the menu back and opens again where it was
# left; the menu's "Close" (openbox: its close button) ends the program
# with status 0.
# Usage: e2e_wm.sh WM PROGRAM LESSONS   (starts its own Xvfb and session bus)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  exec "$here/../tools/xvfb" dbus-run-session -- "$0" "$@"
fi
wm=$1
# shellcheck source=tests/e2e_x11_lib.sh
source "$here/e2e_x11_lib.sh"

# Actions that no window of the program offers: each would leave the
# learner without the window, or with a window of another size. Shading,
# stacking and moving to another desktop are the window manager's own and
# stay: a shaded window keeps its title bar on the screen.
never="MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN"
# The menu has no close button; but openbox gives one to every window with
# a title bar, whatever its hints ask, and there it ends the program as
# "Close" does.
menu_lacks="CLOSE $never"
[ "$wm" = openbox ] && menu_lacks=$never

# Checks that window ID's frame has its outer top-left corner at X Y.
expect_frame_at() { e2e_expect_place "$1" frame_corner "$2" "$3 $4"; }
frame_corner() { e2e_outer "$1" | cut -d' ' -f1-2; }

e2e_start_wm "$wm"
e2e_start_program "$2" "$3"

entry=$(e2e_wait_window "$e2e_program" 614 512)
e2e_expect_place "the entry screen" e2e_geometry "$entry" "346 111 614 512"
[ "$(e2e_extents "$entry")" = "0 0 0 0" ] || e2e_fail "the entry screen has a frame: $(e2e_extents "$entry")"
[ "$(e2e_motif_decorations "$entry")" = 0 ] || e2e_fail "the entry screen asks for decorations"

e2e_click_in "$entry" 300 250    # the title
menu=$(e2e_wait_window "$e2e_program" 695 453)
expect_frame_at "the menu's frame" "$menu" 325 156
echo "menu: frame $(e2e_extents "$menu"), allows $(e2e_actions "$menu")"
e2e_expect_words "the menu's allowed actions" "$(e2e_actions "$menu")" MOVE "$menu_lacks"
e2e_expect_words "the menu's Motif functions" "$(e2e_motif_functions "$menu")" MOVE "CLOSE MINIMIZE MAXIMIZE RESIZE"
[ "$(e2e_size_limits "$menu")" = "695 453 695 453" ] || e2e_fail "the menu's size limits: $(e2e_size_limits "$menu")"

open_step1() {
  e2e_click_in "$menu" 145 80    # the Step 1 button
  step1=$(e2e_wait_window "$e2e_program" 796 499)
  e2e_until 5 e2e_hidden "$menu" || e2e_fail "the menu stayed on the screen"
}
open_step1
expect_frame_at "Step 1's frame" "$step1" 231 136
echo "step1: frame $(e2e_extents "$step1"), allows $(e2e_actions "$step1")"
e2e_expect_words "Step 1's allowed actions" "$(e2e_actions "$step1")" "MOVE CLOSE" "$never"
e2e_expect_words "Step 1's Motif functions" "$(e2e_motif_functions "$step1")" "MOVE CLOSE" "MINIMIZE MAXIMIZE RESIZE"
[ "$(e2e_size_limits "$step1")" = "796 499 796 499" ] || e2e_fail "Step 1's size limits: $(e2e_size_limits "$step1")"

# Drag the title bar by (+40, +30), in steps as a hand does.
read -r x y w _ <<<"$(e2e_outer "$step1")"
read -r _ _ top _ <<<"$(e2e_extents "$step1")"
read -r cx cy _ <<<"$(e2e_geometry "$step1")"
grab_x=$((x + w / 2)) grab_y=$((y + top / 2))
xdotool mousemove $grab_x $grab_y sleep 0.3 mousedown 1 sleep 0.2 \
  mousemove $((grab_x + 10)) $((grab_y + 10)) sleep 0.2 \
  mousemove $((grab_x + 30)) $((grab_y + 20)) sleep 0.2 \
  mousemove $((grab_x + 40)) $((grab_y + 30)) sleep 0.3 mouseup 1
left="$((cx + 40)) $((cy + 30)) 796 499"
e2e_expect_place "dragged Step 1" e2e_geometry "$step1" "$left"

# Closes Step 1 with its frame's close button; the menu comes back.
close_step1() {
  e2e_close_with_button "$step1"
  e2e_until 5 e2e_visible "$menu" || e2e_fail "the menu did not come back"
}
close_step1
expect_frame_at "the menu's frame, shown again" "$menu" 325 156

open_step1
e2e_expect_place "Step 1, opened again" e2e_geometry "$step1" "$left"
close_step1

if [ "$wm" = openbox ]; then
  e2e_close_with_button "$menu"
else
  e2e_click_in "$menu" 640 440    # "Close"
fi
e2e_expect_exit_0 "$e2e_program"
