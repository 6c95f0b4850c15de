#!/usr/bin/env bash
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
program=$1
work=$(mktemp -d)
cp "$2"/*.wav "$2"/*.txt "$work/"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR/pulse"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=zarvo_sink" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native" \
  >"$work/pulse.log" 2>&1 &
server=$!
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink zarvo_sink
parec --device=zarvo_sink.monitor --format=s16le --channels=1 --rate=44100 >"$work/heard.raw" &
recorder=$!
cd "$work"
SDL_AUDIODRIVER=pulseaudio "$program" &
pid=$!
trap 'kill $pid $recorder $server 2>/dev/null || true; rm -rf "$work"' EXIT

# The loudest sample heard since a byte offset of the recording.
peak_since() {
  /usr/bin/python3 - "$work/heard.raw" "$1" <<'PY'
import array, sys
data = open(sys.argv[1], "rb").read()[int(sys.argv[2]):]
samples = array.array("h", data[: len(data) // 2 * 2])
print(max((abs(s) for s in samples), default=0))
PY
}
heard() { stat -c %s "$work/heard.raw"; }

# Does one navigation and checks that its cue was heard.
navigate() {
  local name=$1 x=$2 y=$3 from
  from=$(heard)
  xdotool mousemove "$x" "$y" sleep 0.3 mousemove $((x + 1)) $((y + 1)) sleep 0.3 click 1
  sleep 1.2
  local peak
  peak=$(peak_since "$from")
  echo "$name: peak $peak"
  [ "$peak" -gt 2000 ] || { echo "$name: no cue heard" >&2; exit 1; }
}
sleep 2
navigate "entry title (2.wav)" 646 361
navigate "Step 1 button (1.wav)" 470 236
navigate "topic 3 (1.wav)" 356 265
navigate "next phrase (1.wav)" 950 392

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
kill -0 "$pid" || { echo "the program stopped" >&2; exit 1; }
echo "the program goes on"
