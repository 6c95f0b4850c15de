#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# The real program with a real sound server: PulseAudio with a null sink,
# recorded from the sink's monitor. Each navigation's cue must reach the
# server as sound; a cue file removed while the program runs must bring the
# error report, and the program must go on.
# Usage: e2e_pulse.sh PROGRAM LESSONS
set -euo pipefail
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  exec "$(dirname "$0")/../tools/xvfb" "$0" "$@"
fi
# shellcheck source=SCRIPTDIR/e2e_sound_lib.sh
. "$(dirname "$0")/e2e_sound_lib.sh"
sound_scratch "$2"
sound_bus
sound_pulse
sound_record zarvo_sink
sound_program "$1" SDL_AUDIODRIVER=pulseaudio
sound_tour

# The cue file goes away while the program runs: the next move reports it.
rm "$work/1.wav"
xdotool mousemove 951 393 sleep 0.3 click 1
report=""
for _ in $(seq 50); do
  report=$(xdotool search --onlyvisible --name '^zarvo$' 2>/dev/null | head -1) && [ -n "$report" ] && break
  sleep 0.2
done
[ -n "$report" ] || { echo "no error report shown" >&2; exit 1; }
echo "error report shown"
xdotool key Return
sleep 1
kill -0 "$program_pid" || { echo "the program stopped" >&2; exit 1; }
echo "the program goes on"
