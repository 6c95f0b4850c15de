#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# "Listen" in the real program with the system's voice: speech-dispatcher
# with espeak-ng speaking into the test's PulseAudio null sink. With no
# speech-dispatcher (and autospawn refused, as where none is installed)
# the button is muted, says why to a screen reader, and a press speaks
# nothing and stops nothing. A server with only its dummy module (no
# voice) leaves it so; restarted with espeak-ng while the program runs,
# the next press is heard; pressed again, heard again and longer; a page turn mid-sentence stops
# the speech. A press right after a topic opens is heard about as soon as
# `spd-say` is. The program ends at once (SIGTERM, SIGHUP, or Step 1
# closed and then the menu's "Close"), with status 0 and nothing aborted,
# while it speaks, while its voice is still being made (a server that
# takes the connection and never answers) and with no server.
# Usage: e2e_speech.sh PROGRAM LESSONS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  exec "$(dirname "$0")/../tools/xvfb" "$0" "$@"
fi
# shellcheck source=SCRIPTDIR/e2e_sound_lib.sh
. "$here/e2e_sound_lib.sh"
sound_scratch "$2"
sound_bus
sound_pulse
sound_record zarvo_sink
sound_start a11y /usr/libexec/at-spi-bus-launcher --launch-immediately

# The server's configuration: MODULE ("espeak-ng", in American English,
# or "dummy", which has no voice) into PulseAudio, and no autospawn, so a
# client finds no server until the test starts one.
speechd_conf="$XDG_CONFIG_HOME/speech-dispatcher"
mkdir -p "$speechd_conf/modules"
: >"$speechd_conf/modules/espeak-ng.conf"
speechd_config() {
  local conf=""
  [ "$1" = dummy ] || conf="$1.conf"
  cat >"$speechd_conf/speechd.conf" <<EOF
DisableAutoSpawn
AddModule "$1" "sd_$1" "$conf"
DefaultModule $1
DefaultLanguage "en-US"
AudioOutputMethod "pulse"
LogLevel 4
LogDir "$work"
EOF
}
speechd_config espeak-ng
socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"

sound_program "$1" SDL_AUDIODRIVER=pulseaudio QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
listen_x=620 listen_y=273      # "Listen" beside "In English:"

# point X Y: onto a point and nudged, as hover pictures need.
point() { xdotool mousemove "$1" "$2" sleep 0.3 mousemove $(($1 + 1)) $(($2 + 1)) sleep 0.3; }

# heard FROM: the loudest sample before FROM, and after it where the sound
# starts, how long it sounds and how long it is quiet after (ms).
heard() {
  local before peak onset sounding quiet _
  read -r before peak onset sounding quiet _ < <(sound_watch "$1" "$work/1.wav")
  echo "$before $onset $sounding $quiet"
}

# speaks NAME: presses "Listen"; the speech must be heard, and end. Sets
# sounding, in ms.
speaks() {
  local from before onset quiet
  point $listen_x $listen_y
  from=$(sound_heard)
  xdotool click 1
  read -r before onset sounding quiet < <(heard "$from")
  echo "$1: heard $onset ms after the press, sounding $sounding ms"
  [ "$before" -le "$sound_audible" ] || sound_fail "$1: sound before the press"
  [ "$onset" -ge 0 ] || sound_fail "$1: nothing heard"
  [ "$quiet" -ge "$sound_gap" ] || sound_fail "$1: the speech did not end"
}

sound_cue "entry title" 2.wav Zarvo 614x512 646 361
sound_cue "Step 1 button" 1.wav Zarvo 695x453 470 236
sound_cue "topic 3" 1.wav Step-1 796x499 356 265

# No server: the muted button, described to a screen reader.
description=""
for _ in $(seq 20); do
  description=$(/usr/bin/python3 "$here/atspi.py" describe Listen 2>/dev/null) && break
  sleep 0.5
done
echo "no server: \"Listen\" is described as \"$description\""
[ "$description" = "No English voice is installed" ] || sound_fail "no muted look"
point $listen_x $listen_y
from=$(sound_heard)
xdotool click 1
sleep 1.5
read -r before onset _ _ < <(heard "$from")
[ "$onset" -lt 0 ] || sound_fail "no server, yet sound after the press"
[ "$(xdotool search --onlyvisible --name '^zarvo$' 2>/dev/null | wc -l)" -eq 0 ] ||
  sound_fail "an error report showed"
sound_cue "next phrase, no server" 1.wav Step-1 796x499 950 392
sound_cue "previous phrase" 1.wav Step-1 796x499 307 392
echo "no server: nothing spoken, no report, paging goes on"

# A server with its dummy module alone, which has no voice: a press asks it
# and stays muted and silent.
speechd_config dummy
sound_start speechd speech-dispatcher -s -t 0 -C "$speechd_conf"
speechd_pid=${sound_pids[-1]}
sound_until 15 "speech-dispatcher" test -S "$socket"
clients() { grep -c 'Adding client on fd' "$work/speech-dispatcher.log" 2>/dev/null || true; }
asked=$(clients)
point $listen_x $listen_y
from=$(sound_heard)
xdotool click 1
sound_until 10 "the press asking the dummy server" test "$(clients)" -gt "$asked"
description=$(/usr/bin/python3 "$here/atspi.py" describe Listen 2>/dev/null || true)
[ "$description" = "No English voice is installed" ] ||
  sound_fail "the dummy module alone, yet described as \"$description\""
read -r before onset _ _ < <(sound_wait=0 heard "$from")
[ "$onset" -lt 0 ] || sound_fail "the dummy module alone, yet sound after the press"
echo "the dummy module alone: still muted, nothing spoken"
# A new phrase: the next press is at the normal pace.
sound_cue "next phrase, dummy module" 1.wav Step-1 796x499 950 392

# The server restarted with a voice: the next press finds it.
sound_stop "$speechd_pid"
rm -f "$socket"
speechd_config espeak-ng
restarted=$EPOCHREALTIME
sound_start speechd speech-dispatcher -s -t 0 -C "$speechd_conf"
speechd_pid=${sound_pids[-1]}
sound_until 15 "speech-dispatcher" test -S "$socket"
awk -v s="$restarted" -v e="$EPOCHREALTIME" 'BEGIN { printf "the restart: the server answers %.1f s after it\n", e - s }'
# Speech pauses between sentences: it has ended after a second of quiet.
sound_gap=1000
# The first press connects to the server: the server may still be loading
# its voice module, on a busy machine for seconds.
sound_wait=45
speaks "first press"
first=$sounding
sound_wait=10
speaks "second press"
second=$sounding
[ $((second * 10)) -ge $((first * 12)) ] ||
  sound_fail "the second press is not slower: $second ms against $first ms"
speaks "third press"
[ $((sounding * 10)) -le $((second * 9)) ] ||
  sound_fail "the third press is not at the normal pace: $sounding ms against $second ms"
description=$(/usr/bin/python3 "$here/atspi.py" describe Listen 2>/dev/null || true)
[ -z "$description" ] || sound_fail "a voice, yet described as \"$description\""

# A page turn mid-sentence: topic 12's first example is seconds long.
sound_cue "back" 1.wav Step-1 796x499 281 619
sound_cue "topic 12" 1.wav Step-1 796x499 356 559
speaks "topic 12, whole"
whole=$sounding
[ "$whole" -ge 2000 ] || sound_fail "topic 12's example heard for $whole ms only"
point $listen_x $listen_y
from=$(sound_heard)
xdotool click 1
sleep 0.8
xdotool mousemove 950 392 sleep 0.2 mousemove 951 393 sleep 0.2 click 1
read -r before onset sounding quiet < <(heard "$from")
echo "topic 12, cut off by the next phrase: sounding $sounding ms of $whole ms"
[ "$onset" -ge 0 ] || sound_fail "nothing heard"
[ "$sounding" -le $((whole - 800)) ] || sound_fail "the page turned and the speech went on"
kill -0 "$program_pid" || sound_fail "the program stopped"
echo "the program goes on"

# now: microseconds on the clock. nap: a pipe no one writes to, for
# pauses that start no process (a read on it that times out).
now() { echo "${EPOCHREALTIME/./}"; }
exec {nap}<> <(:)

# ends_at_once NAME START: the program ends within 0.5 s of START (now),
# with status 0, and nothing aborted. A process that has ended stays a
# zombie until waited for, so its state tells; the loop starts no process,
# so that a busy machine does not slow the watch itself.
ends_at_once() {
  local status=0 ms stat
  while read -r _ _ stat _ <"/proc/$program_pid/stat" 2>/dev/null && [ "$stat" != Z ]; do
    [ $((${EPOCHREALTIME/./} - $2)) -le 5000000 ] || sound_fail "$1: still running after 5 s"
    read -r -t 0.005 -u "$nap" _ || true
  done
  ms=$(((${EPOCHREALTIME/./} - $2) / 1000))
  wait "$program_pid" || status=$?
  sound_stop "$program_pid"
  echo "$1: ended $ms ms after, status $status"
  [ "$ms" -le 500 ] || sound_fail "$1: the program took $ms ms to end"
  [ "$status" -eq 0 ] || sound_fail "$1: exit status $status"
  ! grep -Eiq 'QThread|abort|terminate called' "$work/program.log" ||
    sound_fail "$1: $(grep -Ei 'QThread|abort|terminate called' "$work/program.log")"
}

# closes WHAT: Step 1's close button, then the menu's "Close"; the program
# must end at once.
closes() {
  local start
  /usr/bin/python3 "$here/atspi.py" close Step-1
  sound_window Zarvo 695x453
  point 965 596
  # Timed from the click sent: xdotool's own start is not the program's.
  xdotool click 1                   # "Close"
  start=$(now)
  ends_at_once "$1" "$start"
}

# While it speaks: topic 12's second example, seconds long.
point $listen_x $listen_y
from=$(sound_heard)
xdotool click 1
sleep 0.8
read -r _ onset _ _ < <(sound_wait=0 heard "$from")
[ "$onset" -ge 0 ] || sound_fail "SIGTERM while speaking: nothing heard yet"
from=$(sound_heard)
start=$(now)
kill -TERM "$program_pid"
ends_at_once "SIGTERM while speaking" "$start"
# What was being said ends with the program.
read -r _ _ sounding _ < <(sound_wait=3 heard "$from")
echo "SIGTERM while speaking: sounding $sounding ms after the signal"
[ "$sounding" -le 1000 ] || sound_fail "the voice went on $sounding ms after the program ended"

# tap X Y: onto a point, nudged, and clicked.
tap() { point "$1" "$2"; xdotool click 1; }

# From the entry screen to topic TOPIC's phrase view, with silent cues, so
# that only the voice is heard. Leaves the pointer on the topic.
to_topic() {
  sound_program "$1" SDL_AUDIODRIVER=dummy QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  tap 646 361
  sound_window Zarvo 695x453
  tap 470 236
  sound_window Step-1 796x499
  point "$2" "$3"
}

# The first press right after a topic opens, beside spd-say.
phrase=$(sed -n 1p "$work/222.txt")
from=$(sound_heard)
spd-say "$phrase"
read -r _ spd _ _ < <(heard "$from")
[ "$spd" -ge 0 ] || sound_fail "spd-say: nothing heard"
to_topic "$1" 356 265
xdotool click 1 sleep 0.05 mousemove $listen_x $listen_y sleep 0.05 mousemove $((listen_x + 1)) $((listen_y + 1))
from=$(sound_heard)
xdotool click 1
read -r _ onset _ _ < <(heard "$from")
echo "first press right after the topic opened: heard $onset ms after it; spd-say $spd ms"
[ "$onset" -ge 0 ] || sound_fail "first press right after the topic opened: nothing heard"
# Listing the server's voices took seconds; a connection alone, milliseconds.
[ "$onset" -le $((spd + 1000)) ] ||
  sound_fail "first press right after the topic opened: $onset ms, spd-say $spd ms"

# Closing while it speaks: Step 1 closed (the menu comes back), then "Close".
tap 281 619                         # Back
tap 356 559                         # topic 12
point $listen_x $listen_y
from=$(sound_heard)
xdotool click 1
sleep 0.8
closes "Close while speaking"
read -r _ onset _ _ < <(heard "$from")
[ "$onset" -ge 0 ] || sound_fail "Close while speaking: nothing was heard"

# While the voice is being made: a server that takes the connection and
# never answers, so the connection waits for ever.
sound_stop "$speechd_pid"
rm -f "$socket"
sound_start stuck /usr/bin/python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
held = []
while True:
    held.append(server.accept()[0])
' "$socket"
stuck_pid=${sound_pids[-1]}
sound_until 5 "the silent server" test -S "$socket"
for signal in TERM HUP; do
  to_topic "$1" 356 265
  xdotool click 1
  sleep 0.5
  start=$(now)
  kill -"$signal" "$program_pid"
  ends_at_once "SIG$signal while the voice is being made" "$start"
done
to_topic "$1" 356 265
xdotool click 1
point $listen_x $listen_y
xdotool click 1                     # a press waits for the voice too
closes "Close while the voice is being made"

# With no server at all (and autospawn refused).
sound_stop "$stuck_pid"
rm -f "$socket"
to_topic "$1" 356 265
xdotool click 1
sleep 0.5
start=$(now)
kill -TERM "$program_pid"
ends_at_once "SIGTERM with no server" "$start"
