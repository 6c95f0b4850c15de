# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# What the end-to-end sound tests share, sourced by them once they run on
# their private Xvfb: a scratch folder with the lessons, a private runtime
# folder, the processes they start (all ended on exit, also on failure), a
# recording of the null sink's monitor, and a walk through the windows that
# checks each cue is heard when it should be.
#
# A test calls sound_scratch and sound_bus first, starts its server with
# sound_start and makes a null sink the default, then calls sound_record,
# sound_program and sound_tour.

sound_pids=()          # every process started, in the order started
sound_rate=44100       # the recording: 16-bit mono at this rate
sound_loud=2000        # a sample louder than this is a cue
sound_audible=200      # before a click nothing is louder than this
sound_wait=6           # seconds sound_watch waits for a sound to end
sound_gap=200          # ms of quiet after which a sound has ended

# Ends one process we started: asked first, killed after a second. The
# program needs the kill once a cue has played: SDL's audio start catches
# SIGTERM for the SDL event queue, which the program never reads.
sound_end() {
  local pid=$1
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 10); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# sound_stop PID: ends PID now rather than on exit.
sound_stop() {
  local kept=() pid
  sound_end "$1"
  for pid in "${sound_pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  sound_pids=("${kept[@]}")
}

sound_cleanup() {
  local status=$? i
  for ((i = ${#sound_pids[@]} - 1; i >= 0; i--)); do sound_end "${sound_pids[i]}"; done
  if [ "$status" -ne 0 ]; then
    for log in "$work"/*.log; do
      [ -s "$log" ] && { echo "--- ${log##*/}"; tail -n 15 "$log"; } >&2
    done
  fi
  rm -rf "$work"
}

sound_fail() {
  echo "$*" >&2
  exit 1
}

# A scratch folder with the lessons, and a runtime, configuration and state
# folder of its own, so that no server or client meets another one's.
sound_scratch() {
  work=$(mktemp -d)
  trap sound_cleanup EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT
  cp "$1"/*.wav "$1"/*.txt "$work/"
  export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
    XDG_STATE_HOME="$work/state" PULSE_SERVER="unix:$work/runtime/pulse/native"
  unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# sound_start NAME COMMAND...: runs COMMAND in the background, its output in
# NAME.log, and ends it on exit.
sound_start() {
  local name=$1
  shift
  "$@" >"$work/$name.log" 2>&1 &
  sound_pids+=($!)
}

# A private session bus for the servers and the program. It starts no
# services on demand, so nothing else (portals, the accessibility bus) comes
# up behind the test's back, and no client starts a bus of its own through
# the X server (libdbus's autolaunch), which would outlive the test.
sound_bus() {
  cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$XDG_RUNTIME_DIR/bus</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  sound_start bus dbus-daemon --nofork --config-file="$work/bus.conf"
  sound_until 5 "the session bus" test -S "$XDG_RUNTIME_DIR/bus"
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
}

# PulseAudio on the private bus, with a null sink "zarvo_sink" as the
# default output and a socket anyone may use.
sound_pulse() {
  mkdir -p "$XDG_RUNTIME_DIR/pulse"
  sound_start pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=zarvo_sink" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native"
  sound_until 5 "PulseAudio" sound_pactl info
  sound_pactl set-default-sink zarvo_sink
}

# sound_until SECONDS WHAT COMMAND...: waits until COMMAND succeeds.
sound_until() {
  local limit=$1 what=$2 end=$((SECONDS + $1))
  shift 2
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || sound_fail "$what: not ready after $limit s"
    sleep 0.1
  done
}

# A sound-server client call that cannot hang the test.
sound_pactl() { timeout 5 pactl "$@"; }

# Records SINK's monitor into heard.raw from now until the end.
sound_record() {
  parec --device="$1.monitor" --format=s16le --channels=1 --rate=$sound_rate \
    --latency-msec=20 >"$work/heard.raw" 2>"$work/recorder.log" &
  sound_pids+=($!)
  sound_until 5 "the recording" test -s "$work/heard.raw"
}

sound_heard() { stat -c %s "$work/heard.raw"; }

# sound_watch FROM FILE: follows the recording from byte FROM on until a
# loud sound has been heard and has ended, and prints
#   BEFORE PEAK ONSET SOUNDING QUIET WANT
# the loudest sample in the 0.2 s before FROM and the loudest since; in
# milliseconds, where the first loud sample stands, how long from there it
# sounds (10 ms slices louder than 2 % of its peak, so that a stall of the
# server does not count) and how much silence follows (-1 -1 -1 while
# nothing loud was heard); and how long the cue file FILE itself sounds.
# It waits sound_wait seconds at most for sound_gap ms of quiet.
# One Python start per cue: on a busy machine a start takes a second.
sound_watch() {
  /usr/bin/python3 - "$work/heard.raw" "$1" "$2" $sound_rate $sound_loud $sound_wait $sound_gap <<'PY'
import array, sys, time, wave
raw, start, cue = sys.argv[1], int(sys.argv[2]), sys.argv[3]
rate, loud, wait, gap = map(int, sys.argv[4:])

def levels(samples, rate):
    """Peak, onset, sounding and quiet of a run of samples, as above."""
    peak = max(samples, default=0)
    first = next((i for i, s in enumerate(samples) if s > loud), None)
    if first is None:
        return peak, -1, -1, -1
    audible = max(samples[first:]) // 50
    last = max(i for i, s in enumerate(samples) if s > audible)
    step = rate // 100
    slices = sum(max(samples[i : i + step]) > audible
                 for i in range(first, len(samples), step))
    return peak, first * 1000 // rate, slices * 10, (len(samples) - 1 - last) * 1000 // rate

def recording(begin, end=None):
    with open(raw, "rb") as f:
        f.seek(begin)
        data = f.read() if end is None else f.read(end - begin)
    return [abs(s) for s in array.array("h", data[: len(data) // 2 * 2])]

deadline = time.monotonic() + wait
while True:
    heard = levels(recording(start), rate)
    if heard[3] >= gap or time.monotonic() > deadline:
        break
    time.sleep(0.05)
before = max(recording(max(0, start - rate // 5 * 2), start), default=0)
with wave.open(cue) as w:
    channels = w.getnchannels()
    samples = array.array("h", w.readframes(w.getnframes()))[::channels]
    want = levels([abs(s) for s in samples], w.getframerate())[2]
print(before, *heard, want)
PY
}

# sound_program PROGRAM [ENV...]: starts the program in the scratch folder
# with `env ENV...` and waits for its entry screen.
sound_program() {
  local program=$1
  shift
  (cd "$work" && exec env "$@" "$program") >"$work/program.log" 2>&1 &
  program_pid=$!
  sound_pids+=("$program_pid")
  sound_window Zarvo 614x512
  sleep 0.5
}

# sound_window NAME SIZE: waits until a window named NAME of SIZE ("WxH")
# is on the screen, while the program runs.
sound_window() {
  local end=$((SECONDS + 15))
  until xdotool search --onlyvisible --name "^$1\$" getwindowgeometry %@ 2>/dev/null |
    grep "Geometry: $2\$" >/dev/null; do
    kill -0 "$program_pid" 2>/dev/null || sound_fail "the program has ended"
    [ "$SECONDS" -lt "$end" ] || sound_fail "no window $1 of $2 on the screen after 15 s"
    sleep 0.1
  done
}

# sound_cue NAME FILE WINDOW SIZE X Y: once WINDOW is on the screen, points
# at (X, Y), nudges (hover pictures need the moves) and clicks. Before the
# click the recording must be silent; after it, FILE must be heard, as
# long as FILE sounds (40 ms less to 60 ms more: an underrun on a busy
# machine splits a slice or two; a cue played twice or cut short fails),
# and end.
sound_cue() {
  local name=$1 file=$2 x=$5 y=$6 from before peak onset sounding quiet want
  sound_window "$3" "$4"
  xdotool mousemove "$x" "$y" sleep 0.3 mousemove $((x + 1)) $((y + 1)) sleep 0.3
  from=$(sound_heard)
  xdotool click 1
  read -r before peak onset sounding quiet want < <(sound_watch "$from" "$work/$file")
  echo "$name ($file): peak $peak, heard $onset ms after the click, sounding" \
    "$sounding ms ($want ms in the file)"
  [ "$before" -le "$sound_audible" ] || sound_fail "$name: sound before the click (peak $before)"
  [ "$onset" -ge 0 ] || sound_fail "$name: no cue heard"
  [ "$quiet" -ge 200 ] || sound_fail "$name: the cue did not end"
  [ "$sounding" -ge $((want - 40)) ] || sound_fail "$name: cut short, the cue is $want ms"
  [ "$sounding" -le $((want + 60)) ] || sound_fail "$name: too long, the cue is $want ms"
}

# The walk: the entry screen's title, Step 1 on the main menu, topic 3 and
# the next-phrase arrow in Step 1.
sound_tour() {
  sound_cue "entry title" 2.wav Zarvo 614x512 646 361
  sound_cue "Step 1 button" 1.wav Zarvo 695x453 470 236
  sound_cue "topic 3" 1.wav Step-1 796x499 356 265
  sound_cue "next phrase" 1.wav Step-1 796x499 950 392
}
