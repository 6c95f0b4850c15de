# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Helpers for the end-to-end scripts that drive the real program on an X
# server: start processes and end them on exit, wait (always with a bound)
# for windows, read their places and the window manager's frames and hints.
# Sourced by the e2e_*.sh scripts; coordinates are the screen's pixels.

e2e_pids=()

# Ends every process started through e2e_start, also when a check fails.
# The program's sound library catches SIGTERM once a cue has played, so a
# process still there after two seconds is killed.
e2e_stop_all() {
  local pid alive _
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for _ in $(seq 20); do
    alive=0
    for pid in "${e2e_pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ "$alive" -eq 1 ] || break
    sleep 0.1
  done
  for pid in "${e2e_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  for pid in "${e2e_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap e2e_stop_all EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs COMMAND [ARGS...] in the background, to be ended on exit; its
# process id is in e2e_pid.
e2e_start() {
  "$@" &
  e2e_pid=$!
  e2e_pids+=("$e2e_pid")
}

# e2e_start_program PROGRAM LESSONS: starts the program in the lessons
# folder, as a learner does, with no sound device; its process id is in
# e2e_program.
# shellcheck disable=SC2016,SC2034  # sh expands $1 and $2; callers read e2e_program
e2e_start_program() {
  e2e_start env SDL_AUDIODRIVER=dummy sh -c 'cd "$1" && exec "$2"' - "$2" "$(realpath "$1")"
  e2e_program=$e2e_pid
}

# Runs COMMAND [ARGS...] every tenth of a second until it succeeds, for at
# most SECONDS seconds.
e2e_until() {
  local deadline=$((${EPOCHREALTIME//[.,]/} + $1 * 1000000))
  shift
  until "$@"; do
    ((${EPOCHREALTIME//[.,]/} < deadline)) || return 1
    sleep 0.1
  done
}

# Starts window manager NAME (openbox with its package's own configuration,
# or metacity with default settings) and waits until it manages the screen.
# What it says is kept, and shown if it does not.
e2e_start_wm() {
  local said
  said=$(mktemp)
  case $1 in
    openbox) e2e_start openbox --config-file /etc/xdg/openbox/rc.xml >"$said" 2>&1 ;;
    metacity) e2e_start env GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 metacity --sm-disable >"$said" 2>&1 ;;
    *) e2e_fail "unknown window manager $1" ;;
  esac
  if ! e2e_until 20 e2e_wm_running; then
    kill -0 "$e2e_pid" 2>/dev/null || echo "$1 has ended" >&2
    echo "on DISPLAY=$DISPLAY, $1 said: $(tail -c 2000 "$said")" >&2
    e2e_fail "$1 did not take the screen"
  fi
  rm -f "$said"
}
e2e_wm_running() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# //p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '= "'
}

# "X Y W H" of window ID's client area on the screen.
e2e_geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# "LEFT RIGHT TOP BOTTOM" of the frame around ID ("0 0 0 0" for none).
e2e_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  echo "${extents:-0 0 0 0}"
}

# "X Y W H" of ID with its frame.
e2e_outer() {
  local x y w h l r t b
  read -r x y w h <<<"$(e2e_geometry "$1")"
  read -r l r t b <<<"$(e2e_extents "$1")"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# "X Y W H" of the screen's work area: the screen less any panels.
e2e_workarea() {
  local area
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4)
  echo "${area:-0 0 $(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')}"
}

# "X Y W H": a window of outer size W × H meant for X Y, moved just enough
# to lie inside the work area; one larger than the area keeps its top-left
# corner on it.
e2e_fitted() {
  local x=$1 y=$2 w=$3 h=$4 ax ay aw ah
  read -r ax ay aw ah <<<"$(e2e_workarea)"
  ((x + w > ax + aw)) && x=$((ax + aw - w))
  ((x < ax)) && x=$ax
  ((y + h > ay + ah)) && y=$((ay + ah - h))
  ((y < ay)) && y=$ay
  echo "$x $y $w $h"
}

# Waits until process PID shows a window whose client area is W × H, and
# prints its id.
e2e_wait_window() {
  e2e_until 30 e2e_find_window "$@" || e2e_fail "no $2×$3 window showed"
  echo "$e2e_found"
}
e2e_find_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    if [ "$(e2e_geometry "$id" | cut -d' ' -f3-)" = "$2 $3" ]; then
      e2e_found=$id
      return 0
    fi
  done
  return 1
}

e2e_visible() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
e2e_hidden() { ! e2e_visible "$1"; }

# Waits until READER ID (e2e_geometry or e2e_outer) prints EXPECTED ("X Y
# W H"), each number within TOLERANCE pixels (default 0), and still does
# half a second later: window managers move a new window once or twice
# before it settles.
e2e_expect_place() {
  local what=$1 reader=$2 id=$3 expected=$4 tolerance=${5:-0}
  e2e_until 10 e2e_near "$expected" "$tolerance" "$reader" "$id" ||
    e2e_fail "$what is at $($reader "$id"), expected $expected"
  sleep 0.5
  e2e_near "$expected" "$tolerance" "$reader" "$id" ||
    e2e_fail "$what moved on to $($reader "$id") from $expected"
}
e2e_near() {
  local -a expected actual
  read -r -a expected <<<"$1"
  local tolerance=$2 i difference
  shift 2
  read -r -a actual <<<"$("$@")"
  [ "${#actual[@]}" -eq "${#expected[@]}" ] || return 1
  for i in "${!expected[@]}"; do
    difference=$((actual[i] - expected[i]))
    ((difference <= tolerance && -difference <= tolerance)) || return 1
  done
}

# Fails unless window ID, frame included, lies inside the work area where
# it fits there, and has its top-left corner on the area where it is larger.
e2e_expect_inside() {
  local what=$1 x y w h ax ay aw ah
  read -r x y w h <<<"$(e2e_outer "$2")"
  read -r ax ay aw ah <<<"$(e2e_workarea)"
  ((x >= ax && y >= ay && x < ax + aw && y < ay + ah &&
    (w > aw || x + w <= ax + aw) && (h > ah || y + h <= ay + ah))) ||
    e2e_fail "$what, at $x $y $w $h, does not lie inside the work area $ax $ay $aw $ah"
}

# The actions the window manager allows on ID: MOVE CLOSE MINIMIZE ...
e2e_actions() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/.*= //p' |
    tr -d , | sed 's/_NET_WM_ACTION_//g'
}

# The functions that ID's Motif hints allow, as words (all five without
# the hints): RESIZE MOVE MINIMIZE MAXIMIZE CLOSE.
e2e_motif_functions() {
  local flags=0 functions=0 bit name
  read -r flags functions _ <<<"$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null |
    sed -n 's/.*= //p' | tr -d ,)"
  if ! ((${flags:-0} & 1)); then
    functions=0x3e
  elif ((functions & 1)); then  # "all but these"
    functions=$((~functions & 0x3e))
  fi
  for bit in 2:RESIZE 4:MOVE 8:MINIMIZE 16:MAXIMIZE 32:CLOSE; do
    name=${bit#*:}
    ((functions & ${bit%%:*})) && echo -n "$name "
  done
  echo
}

# ID's Motif decorations as a number, or "all" without that hint.
e2e_motif_decorations() {
  local flags decorations
  read -r flags _ decorations _ <<<"$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null |
    sed -n 's/.*= //p' | tr -d ,)"
  if ((${flags:-0} & 2)); then echo $((decorations)); else echo all; fi
}

# "MINW MINH MAXW MAXH" of ID's size hints.
e2e_size_limits() {
  xprop -id "$1" WM_NORMAL_HINTS 2>/dev/null | awk '/minimum size:/{a=$(NF-2); b=$NF}
    /maximum size:/{c=$(NF-2); d=$NF} END{print a, b, c, d}'
}

# Fails unless every word of HAVE is in LIST and no word of LACK is.
e2e_expect_words() {
  local what=$1 list=" $2 " word
  for word in $3; do
    [[ $list == *" $word "* ]] || e2e_fail "$what lacks $word:$list"
  done
  for word in $4; do
    [[ $list != *" $word "* ]] || e2e_fail "$what has $word:$list"
  done
}

# Points at X Y, nudges the pointer one pixel (hover pictures change on
# movement, not on arrival) and clicks.
e2e_click() {
  xdotool mousemove "$1" "$2" sleep 0.3 mousemove $(($1 + 1)) $(($2 + 1)) sleep 0.3 click 1
}

# Clicks at X Y inside window ID's client area.
e2e_click_in() {
  local x y _
  read -r x y _ <<<"$(e2e_geometry "$1")"
  e2e_click $((x + $2)) $((y + $3))
}

# Clicks the close button of window ID's frame: the rightmost button of
# the title bar, about half the title bar's height from the frame's right
# edge. Fails unless the window leaves the screen.
e2e_close_with_button() {
  local x y w top _
  read -r x y w _ <<<"$(e2e_outer "$1")"
  read -r _ _ top _ <<<"$(e2e_extents "$1")"
  e2e_click $((x + w - top / 2)) $((y + top / 2))
  e2e_until 5 e2e_hidden "$1" || e2e_fail "the close button left the window on the screen"
}

# A checksum of what window ID shows (no pointer in it).
e2e_picture() { xwd -silent -id "$1" | md5sum | cut -d' ' -f1; }

# Waits for process PID to end, at most ten seconds, and fails unless its
# exit status is 0.
e2e_expect_exit_0() {
  local status=0
  e2e_until 10 e2e_ended "$1" || e2e_fail "the program did not end"
  wait "$1" || status=$?
  echo "the program ended with status $status"
  [ "$status" -eq 0 ] || e2e_fail "exit status $status"
}
e2e_ended() { ! kill -0 "$1" 2>/dev/null; }
