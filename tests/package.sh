#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Builds the Debian package and checks what it installs: the program, the
# lessons, the icon sizes, a valid desktop entry that starts the program in
# its lessons folder, and a valid AppStream file.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/files"
for path in /usr/bin/zarvo /usr/share/zarvo/lessons/1.wav /usr/share/zarvo/lessons/222222222222.txt \
            /usr/share/applications/uz.zarvo.Zarvo.desktop /usr/share/metainfo/uz.zarvo.Zarvo.metainfo.xml; do
  grep -qx "$path" "$work/files" || { echo "missing from the package: $path" >&2; exit 1; }
done
for size in 16 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/uz.zarvo.Zarvo.png" "$work/files" ||
    { echo "missing icon $size" >&2; exit 1; }
done
dpkg-deb -f "$deb" Section | grep -qx education
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
dpkg-deb -f "$deb" Depends | grep -q fonts-crosextra-caladea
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
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/uz.zarvo.Zarvo.metainfo.xml" || \
  appstreamcli validate --no-net "$work/root/usr/share/metainfo/uz.zarvo.Zarvo.metainfo.xml"
echo "package: $(basename "$deb") checked"
