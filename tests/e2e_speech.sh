#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# "Listen" in the real program with the system's voice: speech-dispatcher
# with espeak-ng speaking into the test's PulseAudio null sink. With no
# speech-dispatcher (and autospawn refused, as where none is installed)
# the button is muted, says why to a screen reader, and a press speaks
# nothing and stops nothing. Once a server runs, the next press is heard;
# pressed again, heard again and longer; a page turn mid-sentence stops
# the speech.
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

# The server's configuration: espeak-ng in American English into
# PulseAudio, and no autospawn, so a client finds no server until the test
# starts one.
speechd_conf="$XDG_CONFIG_HOME/speech-dispatcher"
mkdir -p "$speechd_conf/modules"
cat >"$speechd_conf/speechd.conf" <<EOF
DisableAutoSpawn
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en-US"
AudioOutputMethod "pulse"
LogLevel 3
LogDir "$work"
EOF
: >"$speechd_conf/modules/espeak-ng.conf"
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

# A server starts: the next press finds it.
sound_start speechd speech-dispatcher -s -t 0 -C "$speechd_conf"
sound_until 15 "speech-dispatcher" test -S "$socket"
# Its first client waits while it loads its voice module (seconds on a busy
# machine); the program waits for it on a thread of its own, a learner's
# first phrase would come that much later.
timeout 60 spd-say -L >/dev/null
# Speech pauses between sentences: it has ended after a second of quiet.
sound_gap=1000
# The first press connects to the server and lists its voices: seconds on
# a busy machine, on the program's speech thread.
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
