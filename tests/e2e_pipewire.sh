#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# The real program on PipeWire, the sound stack of the Debian 12 desktop:
# pipewire, its session manager WirePlumber and pipewire-pulse, started here
# as on a login without a user session manager, with a null sink of our own
# as the default sink, recorded from its monitor. For each of SDL's ways to
# reach PipeWire the program walks through the windows and each cue must be
# heard when it should be; PipeWire must show which client served the
# program's sound and that it went to our sink.
# Usage: e2e_pipewire.sh PROGRAM LESSONS
set -euo pipefail
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  exec "$(dirname "$0")/../tools/xvfb" "$0" "$@"
fi
# shellcheck source=SCRIPTDIR/e2e_sound_lib.sh
. "$(dirname "$0")/e2e_sound_lib.sh"
program=$1
sound_scratch "$2"

# WirePlumber will not run without a session bus.
sound_bus
sound_start pipewire pipewire
sound_until 5 "PipeWire" timeout 2 pw-cli info 0
sound_start wireplumber wireplumber
sound_start pipewire-pulse pipewire-pulse
sound_until 5 "pipewire-pulse" sound_pactl info
sound_pactl load-module module-null-sink sink_name=zarvo_sink >/dev/null
# The default sink is WirePlumber's to keep: refused until it runs.
sound_until 10 "WirePlumber" sound_pactl set-default-sink zarvo_sink
[ "$(sound_pactl get-default-sink)" = zarvo_sink ] || sound_fail "zarvo_sink is not the default"
sound_record zarvo_sink

# The client API that serves PROGRAM's playback stream, as PipeWire sees it
# ("native" for its own protocol, else the client's client.api), and the
# sink the stream is linked to.
stream_of() {
  timeout 10 pw-dump >"$work/objects.json"
  /usr/bin/python3 - "$work/objects.json" "$1" <<'PY'
import json, sys
objects = {o["id"]: o for o in json.load(open(sys.argv[1]))}
props = lambda o: (o.get("info") or {}).get("props") or {}
for node in objects.values():
    p = props(node)
    client = props(objects.get(p.get("client.id"), {}))
    if p.get("media.class") != "Stream/Output/Audio" or \
            str(client.get("application.process.id")) != sys.argv[2]:
        continue
    sinks = {props(objects[l["info"]["input-node-id"]]).get("node.name")
             for l in objects.values()
             if l["type"].endswith(":Link") and l["info"]["output-node-id"] == node["id"]}
    print(client.get("client.api", "native"), ",".join(sorted(sinks)) or "none")
PY
}

# SDL driver    client API          what it is
drivers=(
  "pipewire     native"           # SDL's own PipeWire driver
  "pulseaudio   pipewire-pulse"   # SDL's PulseAudio driver, served by pipewire-pulse
  "(default)    any"              # the driver SDL picks by itself
)
for row in "${drivers[@]}"; do
  read -r driver api <<<"$row"
  echo "== SDL audio driver: $driver"
  if [ "$driver" = "(default)" ]; then
    sound_program "$program" -u SDL_AUDIODRIVER
  else
    sound_program "$program" SDL_AUDIODRIVER="$driver"
  fi
  sound_tour
  read -r served sink < <(stream_of "$program_pid") ||
    sound_fail "PipeWire shows no playback stream of the program"
  echo "served by: $served, to $sink"
  [ "$sink" = zarvo_sink ] || sound_fail "the stream goes to $sink, not to zarvo_sink"
  [ "$api" = any ] || [ "$served" = "$api" ] ||
    sound_fail "SDL's $driver driver should reach PipeWire as $api"
  sound_stop "$program_pid"
done
