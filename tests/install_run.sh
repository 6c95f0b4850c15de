#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Run by install.sh inside the throw-away root where the package is
# installed: starts the program as desktop entry FILE does (its Exec, in
# its Path) on a private Xvfb, waits at most 30 seconds for the 614×512
# entry screen, then ends the program and the server.
# Usage: install_run.sh DESKTOP_FILE
set -euo pipefail
entry=$1
field() { sed -n "s/^$1=//p" "$entry" | head -1; }
exec_line=$(field Exec)
dir=$(field Path)
if [ -z "$exec_line" ] || [ -z "$dir" ]; then
  echo "FAIL: $entry has no Exec or no Path" >&2
  exit 1
fi

pids=()
stop() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.5
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -f "${number:-}"
}
trap stop EXIT

number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
pids+=($!)
deadline=$((SECONDS + 20))
until [ -s "$number" ] || ((SECONDS >= deadline)); do sleep 0.1; done
[ -s "$number" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(tr -d '[:space:]' <"$number")"
export DISPLAY

# The entry's Exec has no field codes; a word each is what a launcher runs.
read -r -a command <<<"$exec_line"
(cd "$dir" && exec "${command[@]}") >/tmp/zarvo.log 2>&1 &
program=$!
pids+=("$program")

found=""
deadline=$((SECONDS + 30))
while ((SECONDS < deadline)); do
  for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
    size=$(xwininfo -id "$id" 2>/dev/null | awk '/^ *Width:/{w=$2} /^ *Height:/{h=$2} END{print w "x" h}')
    [ "$size" = 614x512 ] && found=$id
  done
  [ -n "$found" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$found" ]; then
  echo "FAIL: no 614×512 entry screen from '$exec_line' in $dir; the program said:" >&2
  cat /tmp/zarvo.log >&2
  exit 1
fi
echo "install: the entry screen showed (window $found) from '$exec_line' in $dir"
