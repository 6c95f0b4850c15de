#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# One run of the real program from start to "Close" under valgrind's
# memcheck: no invalid accesses, and no memory definitely lost by our own
# code (the libraries' one-time allocations are theirs to keep).
# Usage: e2e_valgrind.sh PROGRAM LESSONS
set -euo pipefail
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  exec "$(dirname "$0")/../tools/xvfb" "$0" "$@"
fi
program=$1
here=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cd "$2"
SDL_AUDIODRIVER=dummy valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --num-callers=30 --suppressions="$here/valgrind.supp" --log-file="$log" "$program" &
pid=$!

wait_window() {  # "X Y W H"
  for _ in $(seq 600); do
    for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      geometry=$(xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
      [ "$geometry" = "$1" ] && return 0
    done
    sleep 0.2
  done
  echo "no window at $1" >&2
  exit 1
}
window_at() {  # is a window with geometry "X Y W H" showing?
  for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    geometry=$(xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    [ "$geometry" = "$1" ] && return 0
  done
  return 1
}
wait_window "346 111 614 512"
# Under valgrind the program is slow to take input: hover and click again
# until the menu shows.
for _ in $(seq 24); do
  xdotool mousemove 640 350 sleep 1 mousemove 646 361 sleep 1 click 1
  for _ in $(seq 15); do window_at "325 156 695 453" && break 2; sleep 0.2; done
done
wait_window "325 156 695 453"
xdotool mousemove 965 596 sleep 1 mousemove 966 597 sleep 1 click 1
status=0
wait "$pid" || status=$?
grep -E "ERROR SUMMARY|definitely lost" "$log"
[ "$status" -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
# Each report of valgrind is a block between blank "==pid== " lines; a
# block that is an invalid access, a use of uninitialised memory or a
# definite leak fails the run when our own code is on its stack (the
# libraries' one-time allocations and their own reports are theirs).
ours='screens::|sound::|Tstep|TZarvo|TForm1|TForm6|LoadTopicPhrases|ReadPhraseLines|PhraseText'
found=$(awk -v ours="$ours" '
  /^==[0-9]+== $/ { if (bad && $0 != "" && text ~ ours) print text; text=""; bad=0; next }
  { text = text "\n" $0 }
  /Invalid (read|write)|uninitialised|definitely lost in loss record/ { bad=1 }
  END { if (bad && text ~ ours) print text }' "$log")
if [ -n "$found" ]; then
  echo "$found" | head -80 >&2
  echo "valgrind found faults in our code" >&2
  exit 1
fi
echo "valgrind: start to Close, clean of faults in our code"
