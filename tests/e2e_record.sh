#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# "Record" and "Play back" in the real program with a virtual microphone:
# PulseAudio with the program's output on one null sink (recorded) and a
# second null sink that the test plays a spoken phrase into, whose monitor
# is the default source (through a remapped source, since SDL lists no
# monitor as a capture device), fed with silence at a microphone's pace
# between. "Record", the phrase into the microphone:
# the recording stops by itself after the quiet and plays back at once, as
# long as the phrase; it is kept under XDG_DATA_HOME. The phrase is said
# slower than the model, and the picture beside the model says so to a
# screen reader. A new run finds the recording: "Play back" is there, plays
# it and shows the picture again. The program's recording ended by the
# sound server (what stands in for a microphone lost) ends the
# attempt within about a second, with a note that a screen reader is told
# of. SIGTERM while recording ends the program within half a second.
# Without a capture device "Record" is muted, says why to a screen reader,
# and the lessons go on.
# Usage: e2e_record.sh PROGRAM LESSONS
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
# The microphone: what is played into zarvo_mic comes out of zarvo_voice.
# It is set up before the output's recording starts: PulseAudio moves a
# recording that names no device of the user's choice to a new default
# source.
sound_pactl load-module module-null-sink sink_name=zarvo_mic >/dev/null
voice_module=$(sound_pactl load-module module-remap-source master=zarvo_mic.monitor \
  source_name=zarvo_voice)
sound_pactl load-module module-cli-protocol-unix socket="$XDG_RUNTIME_DIR/pulse/cli" >/dev/null
sound_pactl set-default-source zarvo_voice
# A live microphone hears the room all the time: digital silence at a
# microphone's pace. Without it the idle null sink hands its monitor's
# sound on in blocks of up to seconds, and SDL's capture thread, which ends
# at its next block, would hold the program's end that long.
sound_start room sh -c 'exec pacat --playback --device=zarvo_mic --latency-msec=20 \
  --format=s16le --channels=1 --rate=16000 </dev/zero'
sound_record zarvo_sink
sound_start a11y /usr/libexec/at-spi-bus-launcher --launch-immediately
export XDG_DATA_HOME="$work/data"
recordings="$XDG_DATA_HOME/zarvo/recordings"
# No speech server starts behind the test: "Listen" is not tested here, and
# a speech-dispatcher that a client starts holds the program's end while it
# lists its voices.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
echo DisableAutoSpawn >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
phrase="$work/phrase.wav"
# Slower than the model, which espeak-ng makes at its own 175 words a minute.
espeak-ng -v en-us -s 110 -w "$phrase" "We sifted through hundreds of résumés."

record_x=660 play_x=700 buttons_y=273   # "Record" and "Play back" beside "Listen"

# point X Y: onto a point and nudged, as hover pictures need.
point() { xdotool mousemove "$1" "$2" sleep 0.3 mousemove $(($1 + 1)) $(($2 + 1)) sleep 0.3; }

# describe NAME: what a screen reader hears of the button NAME.
describe() {
  local said
  for _ in $(seq 20); do
    said=$(/usr/bin/python3 "$here/atspi.py" describe "$1" 2>/dev/null) && break
    sleep 0.5
  done
  echo "$said"
}

# picture: the description of the picture beside the model once it shows
# (within 5 s), or nothing.
picture() {
  local said
  for _ in $(seq 50); do
    said=$(/usr/bin/python3 "$here/atspi.py" picture "Melody and pace" 2>/dev/null) && break
    sleep 0.1
  done
  echo "$said"
}

# to_phrase_view: from the entry screen to topic 1's first phrase.
to_phrase_view() {
  sound_cue "entry title" 2.wav Zarvo 614x512 646 361
  sound_cue "Step 1 button" 1.wav Zarvo 695x453 470 236
  sound_cue "topic 1" 1.wav Step-1 796x499 356 203
}

# played NAME FROM: the phrase's playback must be heard after byte FROM of
# the recording, and end, about as long as the phrase itself (its quiet
# before and after trimmed, a margin kept). Prints where it started (ms).
played() {
  local name=$1 before peak onset sounding quiet want
  read -r before peak onset sounding quiet want < <(sound_watch "$2" "$phrase")
  echo "$name: heard $onset ms after, sounding $sounding ms (the phrase: $want ms)" >&2
  [ "$before" -le "$sound_audible" ] || sound_fail "$name: sound before (peak $before)"
  [ "$onset" -ge 0 ] || sound_fail "$name: nothing heard"
  [ "$quiet" -ge "$sound_gap" ] || sound_fail "$name: it did not end"
  [ "$sounding" -ge $((want - 300)) ] || sound_fail "$name: shorter than the phrase"
  [ "$sounding" -le $((want + 600)) ] || sound_fail "$name: longer than the phrase"
  echo "$onset"
}

# Speech pauses between words: a sound has ended after a second of quiet.
sound_gap=1000
sound_wait=20

sound_program "$1" SDL_AUDIODRIVER=pulseaudio QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
to_phrase_view
said=$(describe "Play back")
echo "no recording yet: \"Play back\" is described as \"$said\""
[ "$said" = "No recording of this phrase yet" ] || sound_fail "\"Play back\" not muted"
[ -z "$(describe Record)" ] || sound_fail "\"Record\" muted with a microphone there"

# Record, and the phrase said into the microphone: it stops by itself after
# the quiet, and the attempt plays back at once.
point $record_x $buttons_y
xdotool click 1
sleep 0.3
[ "$(describe Record)" = "Recording. Press again to stop." ] || sound_fail "not recording"
[ "$(/usr/bin/python3 "$here/atspi.py" checked Record)" = checked ] ||
  sound_fail "recording, yet \"Record\" is not checked for a screen reader"
from=$(sound_heard)
paplay --device=zarvo_mic "$phrase"
onset=$(played "played back by itself" "$from")
[ "$onset" -ge 1000 ] || sound_fail "played back before the quiet after the phrase"
[ -z "$(describe Record)" ] || sound_fail "still recording after the playback"
[ "$(/usr/bin/python3 "$here/atspi.py" checked Record)" = "not checked" ] ||
  sound_fail "\"Record\" still checked after the playback"
mapfile -t kept < <(find "$recordings" -name '*.wav')
[ "${#kept[@]}" -eq 1 ] || sound_fail "kept: ${kept[*]:-nothing}"
echo "kept: ${kept[0]#"$XDG_DATA_HOME"/}"
case "${kept[0]}" in "$recordings"/topic-01/*) ;; *) sound_fail "not in topic 1's folder" ;; esac
[ -z "$(describe "Play back")" ] || sound_fail "\"Play back\" still muted"
kept_sum=$(md5sum <"${kept[0]}")
said=$(picture)
echo "the picture beside the model: \"$said\""
case "$said" in "Slower than the model: "*) ;; *) sound_fail "the picture does not say slower" ;; esac

# SIGTERM while recording: the program ends at once, and keeps nothing of
# the attempt cut off.
point $record_x $buttons_y
xdotool click 1
paplay --device=zarvo_mic "$phrase" &
feeding=$!
sleep 0.5
start=$(date +%s%N)
kill -TERM "$program_pid"
while kill -0 "$program_pid" 2>/dev/null && [ $(($(date +%s%N) - start)) -lt 2000000000 ]; do
  sleep 0.02
done
took=$((($(date +%s%N) - start) / 1000000))
wait "$feeding" || true
echo "SIGTERM while recording: ended after $took ms"
[ "$took" -le 500 ] || sound_fail "SIGTERM while recording took $took ms"
[ "$(md5sum <"${kept[0]}")" = "$kept_sum" ] || sound_fail "the cut-off attempt was kept"
[ "$(find "$recordings" -type f | wc -l)" -eq 1 ] || sound_fail "a stray file is left"
sound_stop "$program_pid"

# A new run: "Play back" finds the recording and plays it.
sound_program "$1" SDL_AUDIODRIVER=pulseaudio QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
to_phrase_view
[ -z "$(describe "Play back")" ] || sound_fail "a new run: \"Play back\" muted"
/usr/bin/python3 "$here/atspi.py" picture "Melody and pace" >/dev/null 2>&1 &&
  sound_fail "a new run: the picture shows before \"Play back\""
point $play_x $buttons_y
from=$(sound_heard)
xdotool click 1
onset=$(played "a new run, played back" "$from")
[ "$onset" -le 1000 ] || sound_fail "\"Play back\" took $onset ms"
said=$(picture)
echo "a new run, \"Play back\": the picture says \"$said\""
case "$said" in "Slower than the model: "*) ;; *) sound_fail "a new run: no picture after \"Play back\"" ;; esac

# The microphone lost while recording: the sound server ends the program's
# recording (kill-source-output, through PulseAudio's command socket), as
# it does when a device goes with no other to move the recording to;
# unloading the microphone's module here would move the recording to an
# output's monitor, as PulseAudio moves one to another microphone. The attempt ends within about a second with the
# note, which a screen reader is told of; "Record" stays muted.
point $record_x $buttons_y
xdotool click 1
[ "$(describe Record)" = "Recording. Press again to stop." ] || sound_fail "not recording"
/usr/bin/python3 "$here/atspi.py" announced 8 >"$work/announced" &
listener=$!
sound_until 5 "the screen reader's listener" grep -qx ready "$work/announced"
start=$(date +%s%N)
voice=$(sound_pactl list short sources | awk '$2 == "zarvo_voice" { print $1 }')
recording=$(sound_pactl list short source-outputs | awk -v s="$voice" '$2 == s { print $1 }')
[ -n "$recording" ] || sound_fail "the program records from no microphone"
/usr/bin/python3 - "$XDG_RUNTIME_DIR/pulse/cli" "kill-source-output $recording" <<'PY'
import socket, sys
with socket.socket(socket.AF_UNIX) as cli:
    cli.connect(sys.argv[1])
    cli.sendall(sys.argv[2].encode() + b"\n")
    cli.shutdown(socket.SHUT_WR)  # ("exit" would end the server)
    while cli.recv(4096):
        pass
PY
until grep -q "^showing .*: " "$work/announced"; do
  [ $(($(date +%s%N) - start)) -lt 5000000000 ] || break
  sleep 0.02
done
took=$((($(date +%s%N) - start) / 1000000))
kill "$listener" 2>/dev/null || true
wait "$listener" || true
echo "microphone lost while recording, a screen reader was told after $took ms:"
sed 's/^/  /' "$work/announced"
announced="The microphone was disconnected."
grep -qx "showing notification: $announced" "$work/announced" ||
  sound_fail "no notification of the disconnection"
grep -qx "description Record: $announced" "$work/announced" ||
  sound_fail "\"Record\" was not described with the note"
[ "$took" -le 1500 ] || sound_fail "the disconnection was told after $took ms"
[ "$(/usr/bin/python3 "$here/atspi.py" note)" = "$announced" ] || sound_fail "no note showing"
[ "$(describe Record)" = "$announced" ] || sound_fail "\"Record\" not muted"
[ "$(/usr/bin/python3 "$here/atspi.py" checked Record)" = "not checked" ] ||
  sound_fail "\"Record\" still checked after the disconnection"
sound_stop "$program_pid"

# No capture device: only the sinks' monitors, which SDL does not list.
# The output's own monitor is the default source, so the recording of the
# output stays where it is.
sound_pactl set-default-source zarvo_sink.monitor
sound_pactl unload-module "$voice_module"
sound_program "$1" SDL_AUDIODRIVER=pulseaudio QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
to_phrase_view
said=$(describe Record)
echo "no microphone: \"Record\" is described as \"$said\""
[ "$said" = "No microphone was found" ] || sound_fail "no muted look"
point $record_x $buttons_y
from=$(sound_heard)
xdotool click 1
sleep 1.5
read -r _ _ onset _ < <(sound_watch "$from" "$phrase")
[ "$onset" -lt 0 ] || sound_fail "no microphone, yet sound after the press"
[ "$(xdotool search --onlyvisible --name '^zarvo$' 2>/dev/null | wc -l)" -eq 0 ] ||
  sound_fail "an error report showed"
sound_gap=200
sound_cue "next phrase, no microphone" 1.wav Step-1 796x499 950 392
kill -0 "$program_pid" || sound_fail "the program stopped"
echo "no microphone: the lessons go on"
