#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Builds the Debian package and checks what it installs: the program, the
# lessons, the icon sizes, a valid desktop entry that starts the program in
# its lessons folder, and a valid AppStream file. Then that the release is
# one Debian would take: the sources REUSE-compliant (reuse lint), the
# package lintian-clean (no error, no warning), its programs stripped with
# their build ids, the manual pages, changelog and machine-readable
# copyright file there, the decks zarvo-decks makes of the installed
# lessons, and one version in the package, the AppStream release, the
# manual page and the changelog.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/files"
for path in /usr/bin/zarvo /usr/share/zarvo/lessons/1.wav /usr/share/zarvo/lessons/222222222222.txt \
            /usr/share/applications/uz.zarvo.Zarvo.desktop /usr/share/metainfo/uz.zarvo.Zarvo.metainfo.xml \
            /usr/bin/zarvo-decks /usr/share/man/man1/zarvo-decks.1.gz \
            /usr/share/zarvo/decks/zarvo.apkg /usr/share/zarvo/decks/zarvo.txt /usr/share/zarvo/decks/zarvo.kvtml; do
  grep -qx "$path" "$work/files" || { echo "missing from the package: $path" >&2; exit 1; }
done
for size in 16 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/uz.zarvo.Zarvo.png" "$work/files" ||
    { echo "missing icon $size" >&2; exit 1; }
done
dpkg-deb -f "$deb" Section | grep -qx education
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
dpkg-deb -f "$deb" Depends | grep -q fonts-crosextra-caladea
dpkg-deb -f "$deb" Depends | grep -q libspeechd2
dpkg-deb -f "$deb" Depends | grep -q libespeak-ng1
dpkg-deb -f "$deb" Recommends | grep -q speech-dispatcher,
if dpkg-deb -f "$deb" Depends | grep -q texttospeech; then
  echo "the package depends on Qt TextToSpeech" >&2
  exit 1
fi
# Wayland is optional: without its Qt platform the program runs through XWayland.
if dpkg-deb -f "$deb" Depends | grep -q wayland; then
  echo "the package depends on Wayland" >&2
  exit 1
fi
dpkg-deb -f "$deb" Suggests | grep -qx qt6-wayland
dpkg-deb -x "$deb" "$work/root"
desktop="$work/root/usr/share/applications/uz.zarvo.Zarvo.desktop"
desktop-file-validate "$desktop"
grep -qx 'Path=/usr/share/zarvo/lessons' "$desktop"
metainfo="$work/root/usr/share/metainfo/uz.zarvo.Zarvo.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo"
fail() { echo "FAIL: $*" >&2; exit 1; }
grep -q '<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>' "$metainfo" ||
  fail "the AppStream file does not give the program's licences"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "the AppStream file has no content rating"
# Addresses the project does not own stay out: no web address, no screenshot.
if grep -Eq 'https?://' "$metainfo" "$desktop"; then
  fail "the AppStream file or the desktop entry names a web address"
fi

# One version: the project's, in the package, the AppStream release, the
# manual page and the changelog.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"
doc="$work/root/usr/share/doc/zarvo"
man="$work/root/usr/share/man/man1/zarvo.1.gz"
zcat "$man" | grep -q "^\.TH ZARVO 1 .*\"Zarvo $version\"" || fail "the manual page is not of version $version"
zcat "$doc/changelog.gz" | head -1 | grep -q "^zarvo ($version) " || fail "the changelog's first entry is not $version"

# The manual page: what Zarvo is, its working folder, the phrase files'
# names, counts and encoding, and where the installed lessons are.
page=$(zcat "$man" | MANWIDTH=200 man -l - 2>/dev/null)
for text in "Business English tutorial for speakers of Uzbek" "the folder it" \
            "111.txt" "222.txt" "41, 76, 53, 32, 42, 54, 74, 39, 68, 20, 20 and 485" "UTF-8" \
            "/usr/share/zarvo/lessons"; do
  grep -qF "$text" <<<"$page" || fail "the manual page lacks \"$text\""
done

# The copyright file: machine-readable, every licence named, the one text
# Debian does not carry in full.
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
for license in GPL-3+ CC-BY-SA-4.0 CC0-1.0; do
  grep -qx "License: $license" "$doc/copyright" || fail "the copyright file lacks $license"
done
grep -q '^ Creative Commons may be contacted at creativecommons.org.$' "$doc/copyright" ||
  fail "the copyright file lacks the end of the CC-BY-SA-4.0 text"

# Stripped programs that keep their build ids.
for binary in "$work/root/usr/bin/zarvo" "$work/root/usr/bin/zarvo-decks"; do
  readelf -n "$binary" | grep -q 'Build ID' || fail "$(basename "$binary") has no build id"
  if readelf -S "$binary" | grep -Eq '\.(symtab|debug_info)\b'; then
    fail "$(basename "$binary") is not stripped"
  fi
done
zcat "$work/root/usr/share/man/man1/zarvo-decks.1.gz" | grep -q "^\.TH ZARVO-DECKS 1 .*\"Zarvo $version\"" ||
  fail "the manual page of zarvo-decks is not of version $version"
# The installed decks are what the installed zarvo-decks makes of the
# installed lessons (the Anki package differs only in its time stamps).
"$work/root/usr/bin/zarvo-decks" "$work/decks" "$work/root/usr/share/zarvo/lessons" ||
  fail "zarvo-decks failed on the installed lessons"
for deck in zarvo.txt zarvo.kvtml; do
  cmp -s "$work/decks/$deck" "$work/root/usr/share/zarvo/decks/$deck" ||
    fail "the installed $deck is not made of the installed lessons"
done

(cd "$source" && reuse lint >"$work/reuse.log" 2>&1) || { cat "$work/reuse.log" >&2; fail "reuse lint"; }
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian"; }
sed 's/^/lintian: /' "$work/lintian.log"
echo "package: $(basename "$deb") checked"
