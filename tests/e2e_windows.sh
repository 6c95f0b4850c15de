#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# The Windows packages under Wine, on a private Xvfb with openbox and a
# PulseAudio server with a null sink, as a new learner would meet them:
#   - the setup program installs silently (/S) into a fresh Wine prefix
#     whose user, "Oʻktam", has a letter outside ASCII in the name: the
#     program, a Start-menu shortcut whose working folder is the program's
#     folder (where the lessons are), and the "Apps & features" entry;
#   - the installed program, started in the shortcut's folder, is walked
#     through entry → menu → Step 1 → topic 3 → the right arrow → "Back" →
#     the window's close button → "Close" (exit status 0), with the frames
#     checked (the entry screen bare; the menu and Step 1 framed, neither
#     resizable nor minimisable, only Step 1 closable) and every cue heard
#     through Wine's PulseAudio driver; a cue file taken away brings the
#     error report and the program goes on; "Listen" takes the path where
#     no voice can speak (Wine's SAPI has no engine): nothing heard, no
#     report, no hang; "Record" takes a phrase played into a virtual
#     microphone through Wine's WASAPI, ends by itself after the quiet,
#     plays it back at once and keeps it in the learner's folder, and
#     "Play back" plays it again;
#   - with the program open, the setup program and the uninstaller stop
#     (silent: after a few seconds, status 32) and change nothing;
#   - the uninstaller leaves no file, shortcut or registry key of Zarvo
#     but the learner's own recordings;
#   - the zip's program, unpacked into a folder of its own, shows the
#     entry screen, and the end of the Windows session ends it as "Close"
#     does; at 150 % the windows are half as large again.
# Each window is saved as a PNG in SHOTS (if given) for a look.
# Wine lets openbox frame a window with a title bar, but draws a tool
# window's frame itself, inside its X window; and it offers openbox a close
# function for every window. So the frames are read as Windows sees them,
# their Win32 styles (win_styles.exe), and only the places on the X side.
# Usage: e2e_windows.sh SETUP.exe ZIP WIN_STYLES.exe [SHOTS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${E2E_INSIDE:-}" ]; then
  export E2E_INSIDE=1
  # A screen on which every window fits at 150 %, so that the scale asked
  # for is the scale shown (a smaller one lowers it for all windows).
  export XVFB_SCREEN=${XVFB_SCREEN:-1600x1000x24}
  exec "$here/../tools/xvfb" "$0" "$@"
fi
setup=$(realpath "$1")
zip_file=$(realpath "$2")
win_styles=$(realpath "$3")
shots=${4:-}
[ -n "$shots" ] && mkdir -p "$shots" && shots=$(realpath "$shots")
# shellcheck source=tests/e2e_x11_lib.sh
source "$here/e2e_x11_lib.sh"
# shellcheck source=tests/e2e_sound_lib.sh
source "$here/e2e_sound_lib.sh"

sound_scratch "$here/../lessons"
# Both libraries clean up on exit: the windows' processes and Wine first.
trap 'wineserver -k >/dev/null 2>&1 || true; e2e_stop_all; sound_cleanup' EXIT
sound_bus
sound_pulse
# A microphone for "Record": a null sink the test speaks into, heard
# through a source remapped from its monitor (a monitor is no microphone).
sound_pactl load-module module-null-sink sink_name=mic_sink >/dev/null
sound_pactl load-module module-remap-source source_name=microphone master=mic_sink.monitor >/dev/null
sound_pactl set-default-source microphone
# A live microphone hears the room all the time: digital silence at a
# microphone's pace. An idle null sink's monitor would send its first block
# late and the next ones seconds apart, which the recorder takes for a
# microphone gone.
sound_start room sh -c 'exec pacat --playback --device=mic_sink --latency-msec=20 \
  --format=s16le --channels=1 --rate=16000 </dev/zero'
espeak-ng -w "$work/phrase.wav" "We sifted through hundreds of résumés." 2>/dev/null
e2e_start_wm openbox

# Wine reads the user's name in the locale's encoding: a UTF-8 one, also
# where the run's environment names none (CI).
export WINEPREFIX="$work/prefix" USER="Oʻktam" LOGNAME="Oʻktam" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
wineboot -i >"$work/wineboot.log" 2>&1
wineserver -w
# Sound through Wine's PulseAudio driver.
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >/dev/null 2>&1
user_dir="$WINEPREFIX/drive_c/users/$USER"
[ -d "$user_dir" ] || e2e_fail "the prefix has no user folder $user_dir"

shot() { # NAME ID: the window as NAME.png
  [ -n "$shots" ] || return 0
  xwd -silent -id "$2" >"$work/shot.xwd" && convert "xwd:$work/shot.xwd" "$shots/$1.png"
}

# --- install
wine "$setup" /S >"$work/setup.log" 2>&1 || e2e_fail "the setup program failed"
wineserver -w
install="$user_dir/AppData/Local/Programs/Zarvo"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zarvo.lnk"
[ -f "$install/zarvo.exe" ] || e2e_fail "no zarvo.exe in $install: $(ls "$user_dir/AppData/Local/Programs" 2>&1)"
[ -f "$install/1.wav" ] && [ -f "$install/222.txt" ] || e2e_fail "the lessons are not installed"
[ -f "$shortcut" ] || e2e_fail "no Start-menu shortcut"
[ ! -e "$user_dir/Desktop/Zarvo.lnk" ] || e2e_fail "a desktop shortcut nobody asked for"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvo'
entry_reg=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString; do
  grep -q "$value" <<<"$entry_reg" || e2e_fail "the Apps & features entry lacks $value"
done
echo "installed in ${install#"$WINEPREFIX/"}; Apps & features: $(grep -E 'DisplayName|DisplayVersion' <<<"$entry_reg" | awk '{print $NF}' | tr '\n' ' ')"
# The shortcut's working folder (the .lnk's WorkingDir string).
working=$(python3 - "$shortcut" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 20)[0]
pos = 76
if flags & 0x01:  # HasLinkTargetIDList
    pos += 2 + struct.unpack_from("<H", data, pos)[0]
if flags & 0x02:  # HasLinkInfo
    pos += struct.unpack_from("<I", data, pos)[0]
unicode = bool(flags & 0x80)
def string():
    global pos
    count = struct.unpack_from("<H", data, pos)[0]
    pos += 2
    size = count * (2 if unicode else 1)
    text = data[pos:pos + size].decode("utf-16-le" if unicode else "mbcs")
    pos += size
    return text
if flags & 0x04: string()  # HasName
if flags & 0x08: string()  # HasRelativePath
print(string() if flags & 0x10 else "")
PY
)
working_unix=$(winepath -u "$working" 2>/dev/null)
[ "$(realpath "$working_unix")" = "$(realpath "$install")" ] ||
  e2e_fail "the shortcut starts in \"$working\", not in the program's folder"
echo "the shortcut starts in $working"

# --- the walk, in the shortcut's folder
sound_record zarvo_sink
# A visible window NAME whose client area is W × H: its X window is the
# client area, or, where Wine draws the frame, the frame around it.
find_window() { # NAME W H: prints its id
  local id w h
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    read -r _ _ w h <<<"$(e2e_geometry "$id")"
    ((w >= $2 && w <= $2 + 16 && h >= $3 && h <= $3 + 48)) && { echo "$id"; return 0; }
  done
  return 1
}
# "X Y" of the client area of window ID (CW × CH) on the screen.
client_of() { # ID CW CH
  local x y w h border
  read -r x y w h <<<"$(e2e_geometry "$1")"
  border=$(((w - $2) / 2))
  echo "$((x + border)) $((y + h - $3 - border))"
}
# "STYLE EXSTYLE" of the visible window NAME with a W × H client area.
styles_of() { # NAME W H
  wine "$win_styles" 2>/dev/null | tr -d '\r' |
    awk -F'|' -v name="$1" -v size="$2x$3" '$1 == name && $2 == size {print "0x" $3, "0x" $4; exit}'
}
# Fails unless window NAME (W × H) has every style bit of HAVE and none of
# LACK, and every extended bit of EXHAVE and none of EXLACK.
expect_styles() { # WHAT NAME W H HAVE LACK EXHAVE EXLACK
  local style exstyle
  read -r style exstyle <<<"$(styles_of "$2" "$3" "$4")"
  [ -n "$style" ] || e2e_fail "$1: no window $2 of $3×$4 in Windows' list"
  echo "$1: style $style, extended style $exstyle"
  (((style & $5) == $5 && !(style & $6) && (exstyle & $7) == $7 && !(exstyle & $8))) ||
    e2e_fail "$1: the styles $style $exstyle are not the frame's"
}
# Win32's style bits.
WS_POPUP=0x80000000 WS_CAPTION=0x00C00000 WS_SYSMENU=0x00080000 WS_THICKFRAME=0x00040000
WS_MINIMIZEBOX=0x00020000 WS_MAXIMIZEBOX=0x00010000 WS_EX_DLGMODALFRAME=0x1
WS_EX_TOOLWINDOW=0x80
wait_for() { # NAME W H
  local end=$((SECONDS + 30)) id
  until id=$(find_window "$@"); do
    kill -0 "$program" 2>/dev/null || e2e_fail "the program has ended"
    [ "$SECONDS" -lt "$end" ] || e2e_fail "no window $1 of $2×$3 after 30 s"
    sleep 0.2
  done
  echo "$id"
}
# cue NAME FILE WINDOW X Y: clicks at X Y in WINDOW and expects FILE heard.
cue() {
  local name=$1 file=$2 id=$3 x y w h from before peak onset sounding quiet want
  case $id in
    "$step1") w=796 h=499 ;;
    "$menu") w=695 h=453 ;;
    *) w=614 h=512 ;;
  esac
  read -r x y <<<"$(client_of "$id" $w $h)"
  x=$((x + $4)) y=$((y + $5))
  xdotool mousemove "$x" "$y" sleep 0.3 mousemove $((x + 1)) $((y + 1)) sleep 0.3
  from=$(sound_heard)
  xdotool click 1
  read -r before peak onset sounding quiet want < <(sound_watch "$from" "$install/$file")
  echo "$name ($file): peak $peak, heard $onset ms after the click, sounding $sounding ms ($want ms in the file)"
  [ "$onset" -ge 0 ] || e2e_fail "$name: no cue heard"
  [ "$sounding" -ge $((want - 60)) ] || e2e_fail "$name: cut short, the cue is $want ms"
}

step1="" menu=""
(cd "$install" && exec wine zarvo.exe) >"$work/program.log" 2>&1 &
program=$!
e2e_pids+=("$program")
entry=$(wait_for Zarvo 614 512)
sleep 1
shot entry "$entry"
e2e_expect_place "the entry screen" e2e_geometry "$entry" "346 111 614 512"
[ "$(e2e_extents "$entry")" = "0 0 0 0" ] || e2e_fail "the entry screen has a frame: $(e2e_extents "$entry")"
expect_styles "the entry screen" Zarvo 614 512 $WS_POPUP \
  $((WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) 0 $((WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW))
echo "entry screen: at $(e2e_geometry "$entry"), no frame"

cue "entry title" 2.wav "$entry" 300 250
menu=$(wait_for Zarvo 695 453)
sleep 1
shot menu "$menu"
echo "menu: client at $(e2e_geometry "$menu"), frame $(e2e_extents "$menu"), frame corner $(e2e_outer "$menu" | cut -d' ' -f1-2), allows $(e2e_actions "$menu")"
# A dialog frame with a title bar and no button, no system menu.
expect_styles "the menu" Zarvo 695 453 $WS_CAPTION \
  $((WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) $WS_EX_DLGMODALFRAME 0
e2e_expect_words "the menu's Motif functions" "$(e2e_motif_functions "$menu")" MOVE \
  "MINIMIZE MAXIMIZE RESIZE"
# The frame's top-left corner near the designed place (Win32's frame and
# openbox's differ by a few pixels).
e2e_expect_place "the menu's frame" e2e_outer "$menu" "325 156 $(e2e_outer "$menu" | cut -d' ' -f3-)" 12

cue "Step 1 button" 1.wav "$menu" 145 80
step1=$(wait_for Step-1 796 499)
e2e_until 5 e2e_hidden "$menu" || e2e_fail "the menu stayed on the screen"
sleep 1
shot step1 "$step1"
echo "step1: window at $(e2e_geometry "$step1"), client at $(client_of "$step1" 796 499)"
# A tool window's small title bar with the close button alone.
expect_styles "Step 1" Step-1 796 499 $((WS_CAPTION | WS_SYSMENU)) \
  $((WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) $WS_EX_TOOLWINDOW $WS_EX_DLGMODALFRAME
e2e_expect_words "Step 1's Motif functions" "$(e2e_motif_functions "$step1")" "MOVE CLOSE" \
  "MINIMIZE MAXIMIZE RESIZE"
# Wine draws the frame: the X window is the outer frame, near the place
# (a first window of its kind is placed by the frame of the one before).
e2e_expect_place "Step 1's frame" e2e_outer "$step1" "231 136 $(e2e_outer "$step1" | cut -d' ' -f3-)" 12

cue "topic 3" 1.wav "$step1" 125 129
sleep 0.5
shot step1-topic3 "$step1"
cue "next phrase" 1.wav "$step1" 719 256
sleep 0.5
shot step1-phrase2 "$step1"

# "Listen": Wine's one voice names no language, so nothing speaks, and the
# window answers the next click.
read -r x y <<<"$(client_of "$step1" 796 499)"
x=$((x + 389)) y=$((y + 137))
xdotool mousemove "$x" "$y" sleep 0.3 mousemove $((x + 1)) $((y + 1)) sleep 0.3
from=$(sound_heard)
xdotool click 1
read -r _ _ onset _ < <(sound_watch "$from" "$install/1.wav")
[ "$onset" -lt 0 ] || e2e_fail "\"Listen\" under Wine: sound after the press"
xdotool search --onlyvisible --name '^Zarvo$' 2>/dev/null | grep -vx -e "$entry" -e "$menu" >/dev/null &&
  e2e_fail "\"Listen\" under Wine: an error report showed"
shot step1-listen "$step1"
echo "\"Listen\" under Wine: no voice, nothing heard, no report"

# "Record" (beside "Listen"): the phrase said into the microphone is
# recorded through Wine's WASAPI and its PulseAudio driver; the recording
# ends by itself after the quiet that follows, plays back at once, about
# as long as the phrase, and is kept in the learner's folder.
# press X Y: points at the client's (X, Y) in Step 1, nudges and clicks.
press() {
  local x y
  read -r x y <<<"$(client_of "$step1" 796 499)"
  x=$((x + $1)) y=$((y + $2))
  xdotool mousemove "$x" "$y" sleep 0.3 mousemove $((x + 1)) $((y + 1)) sleep 0.3 click 1
}
# played WHAT FROM: the playback after FROM must sound about as long as
# the phrase (its margins of quiet aside).
played() {
  local peak onset sounding want
  read -r _ peak onset sounding _ want < <(sound_wait=20 sound_gap=600 sound_watch "$2" "$work/phrase.wav")
  echo "$1: peak $peak, heard at $onset ms, sounding $sounding ms (the phrase $want ms)"
  [ "$onset" -ge 0 ] || e2e_fail "$1: nothing played back"
  [ "$sounding" -ge $((want - 400)) ] && [ "$sounding" -le $((want + 600)) ] ||
    e2e_fail "$1: $sounding ms played back, the phrase is $want ms"
}
press 429 137
# The learner starts speaking once the button shows that it records (an
# attempt of nothing but zeros would end after 3 s).
sleep 0.8
shot step1-recording "$step1"
from=$(sound_heard)
paplay --device=mic_sink "$work/phrase.wav"
played "\"Record\" under Wine" "$from"
recordings="$user_dir/AppData/Local/zarvo/recordings"
kept=$(find "$recordings/topic-03" -name 'phrase-002-*.wav' 2>/dev/null | head -1)
[ -n "$kept" ] || e2e_fail "no recording kept in $recordings: $(find "$recordings" 2>&1 | head -5)"
echo "kept as ${kept#"$user_dir/"}"
sleep 0.5
from=$(sound_heard)
press 469 137
played "\"Play back\" under Wine" "$from"
shot step1-played "$step1"

# A cue file gone while the program runs: the next move reports it.
mv "$install/1.wav" "$work/1.wav.kept"
read -r x y <<<"$(client_of "$step1" 796 499)"
x=$((x + 719)) y=$((y + 256))
xdotool mousemove "$x" "$y" sleep 0.3 click 1
report=""
for _ in $(seq 50); do
  for id in $(xdotool search --onlyvisible --name '^Zarvo$' 2>/dev/null); do
    [ "$(e2e_geometry "$id" | cut -d' ' -f3-)" != "695 453" ] && [ "$id" != "$entry" ] &&
      { report=$id; break 2; }
  done
  sleep 0.2
done
[ -n "$report" ] || e2e_fail "no error report shown"
sleep 0.5
shot error-report "$report"
echo "error report shown"
xdotool key --window "$report" Return
sleep 1
kill -0 "$program" || e2e_fail "the program stopped"
echo "the program goes on"
mv "$work/1.wav.kept" "$install/1.wav"

cue "Back" 1.wav "$step1" 50 483
# The close button Wine draws at the right of the small title bar.
read -r x y w h <<<"$(e2e_geometry "$step1")"
border=$(((w - 796) / 2))
caption=$((h - 499 - 2 * border))
e2e_click $((x + w - border - caption / 2 - 2)) $((y + border + caption / 2))
e2e_until 5 e2e_hidden "$step1" || e2e_fail "the close button left Step 1 on the screen"
e2e_until 5 e2e_visible "$menu" || e2e_fail "the menu did not come back"
echo "Step 1 closed with its close button; the menu is back"

# --- setup and uninstall while the program runs
# Neither may leave a half-removed or half-replaced installation: with
# /S each waits a few seconds, then stops with status 32 (a file in use)
# and changes nothing.
# The uninstaller runs from a copy of itself in the temporary folder
# unless "_?=" names the folder it runs for, and only then is its status
# its own.
install_win=$(winepath -w "$install" 2>/dev/null)
listing() { find "$install" -printf '%P %s %T@\n' | sort; }
before=$(listing)
intact() { # WHAT: fails unless every file is as before and still registered
  [ "$(listing)" = "$before" ] || e2e_fail "$1 changed the installation: $(diff <(echo "$before") <(listing) | head -5)"
  [ -f "$shortcut" ] || e2e_fail "$1 removed the Start-menu shortcut"
  wine reg query "$key" >/dev/null 2>&1 || e2e_fail "$1 removed the Apps & features entry"
}
expect_running_status() { # WHAT COMMAND...: expects status 32 after a wait
  local what=$1 status=0 start=$SECONDS
  shift
  "$@" >"$work/running.log" 2>&1 || status=$?
  echo "$what with the program open: status $status after $((SECONDS - start)) s"
  [ "$status" -eq 32 ] || e2e_fail "$what with the program open: status $status, not 32"
  ((SECONDS - start >= 4)) || e2e_fail "$what did not wait for the program to end"
  intact "$what"
}
expect_running_status "the setup program" wine "$setup" /S
expect_running_status "the silent uninstaller" wine "$install/uninstall.exe" /CurrentUser /S "_?=$install_win"
e2e_click_in "$menu" 640 440    # "Close", which plays no cue
e2e_expect_exit_0 "$program"

# --- uninstall
# As "Apps & features" would run it silently: its QuietUninstallString.
quiet=$(wine reg query "$key" /v QuietUninstallString 2>/dev/null | tr -d '\r' |
  sed -n 's/.*REG_SZ *//p')
[[ $quiet == '"'*'\uninstall.exe" '*/S ]] || e2e_fail "QuietUninstallString: $quiet"
read -r -a arguments <<<"${quiet##*\"}"
wine "$install/uninstall.exe" "${arguments[@]}" >"$work/uninstall.log" 2>&1 ||
  e2e_fail "the uninstaller failed"
wineserver -w
# The learner's recordings are theirs, and stay (the README says how to
# remove them).
left=$(find "$WINEPREFIX/drive_c" -iname '*zarvo*' -not -path "$recordings/*" -not -path "$recordings" \
  -not -path "$user_dir/AppData/Local/zarvo" 2>/dev/null)
[ -z "$left" ] || e2e_fail "left behind: $left"
[ -f "$kept" ] || e2e_fail "the uninstaller removed the learner's recordings"
! wine reg query "$key" >/dev/null 2>&1 || e2e_fail "the Apps & features entry is still there"
# No key of Zarvo's (Wine's own notes of programs run, as Windows keeps
# them, are the system's).
# The test's own sound sink, zarvo_sink, is Wine's record of a device.
keys_left() { grep -i '^\[.*zarvo' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" | grep -v zarvo_sink; }
[ -z "$(keys_left)" ] || e2e_fail "registry keys left: $(keys_left | head -3)"
echo "uninstalled: no file, shortcut or registry key of Zarvo left; the recordings kept"

# --- the zip
unpacked="$work/Mening papkam ʻ"
mkdir -p "$unpacked"
unzip -q "$zip_file" -d "$unpacked"
folder=$(find "$unpacked" -name zarvo.exe -printf '%h\n' | head -1)
(cd "$folder" && exec wine zarvo.exe) >"$work/zip-program.log" 2>&1 &
program=$!
e2e_pids+=("$program")
entry=$(wait_for Zarvo 614 512)
sleep 1
shot zip-entry "$entry"
echo "the zip's program shows the entry screen"

# Logging off ends the program as "Close" does, from the menu too.
e2e_click_in "$entry" 300 250
wait_for Zarvo 695 453 >/dev/null
wineboot --end-session >"$work/end-session.log" 2>&1 || true
e2e_expect_exit_0 "$program"
echo "the end of the session ended the program"

# At 150 % (144 dots per inch) Windows scales the program's windows by 1.5.
for key_dpi in 'HKCU\Control Panel\Desktop' \
  'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
  wine reg add "$key_dpi" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
done
wineserver -k >/dev/null 2>&1 || true
wineserver -w
(cd "$folder" && exec wine zarvo.exe) >"$work/zip-program-150.log" 2>&1 &
program=$!
e2e_pids+=("$program")
entry=$(wait_for Zarvo 921 768)
sleep 1
shot zip-entry-150 "$entry"
e2e_click_in "$entry" 450 375
menu=$(wait_for Zarvo 1043 680)
sleep 1
shot menu-150 "$menu"
echo "at 150 %: the entry screen 921×768, the menu 1043×680"
