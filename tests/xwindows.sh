# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Shared by the end-to-end scripts (source it): where the program's X
# windows are, a wait for one, and a wait for the program's end.

# Prints "X Y WIDTH HEIGHT" of window ID's client area on the screen.
place_of() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Waits (30 s at most) until a visible window's place matches the pattern
# "X Y WIDTH HEIGHT" (a shell pattern: "* * 614 512" takes any place);
# prints its id.
wait_window() {
  local end=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$end" ]; do
    for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      # shellcheck disable=SC2053  # the pattern is meant as one
      if [[ "$(place_of "$id")" == $1 ]]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  echo "no window at $1" >&2
  return 1
}

# Waits (10 s at most) for the child process PID to end and sets status to
# its exit status; fails while it runs on.
# shellcheck disable=SC2034  # the caller reads status
wait_exit() {
  for _ in $(seq 100); do
    if ! kill -0 "$1" 2>/dev/null; then
      status=0
      wait "$1" || status=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}
