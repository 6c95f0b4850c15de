#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Installs the Debian package into a throw-away Debian 12 root, as a user
# does: "apt install ./zarvo_*.deb" must bring in from Debian alone all the
# program needs (no recommended packages: its dependencies must be enough).
# Then starts the program the way its desktop entry does (its Exec in its
# Path) on an Xvfb inside that root and waits for the 614×512 entry screen;
# then "apt purge zarvo" must leave none of the package's files behind.
#
# The root is made once per machine with debootstrap (minbase, bookworm,
# the mirror this machine's apt uses, plus Xvfb and the X tools the check
# needs) and kept as a tarball in ZARVO_INSTALL_CACHE (default
# /var/cache/zarvo-install-root), together with the packages apt fetched;
# every run unpacks a fresh copy. Needs root.
# Usage: install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
cache=${ZARVO_INSTALL_CACHE:-/var/cache/zarvo-install-root}
tools="xvfb x11-utils xdotool"
# The cached root is made again when the tools it carries change.
tarball=$cache/bookworm-minbase-$(echo "$tools" | md5sum | cut -c1-8).tar.gz

[ "$(id -u)" -eq 0 ] || { echo "install.sh: needs root (chroot, mounts)" >&2; exit 1; }
mkdir -p "$cache/archives/partial"
work=$(mktemp -d /var/tmp/zarvo-install.XXXXXX)
mounts=()

# Ends what still runs inside the root (the program, Xvfb), then unmounts,
# newest first, what mount_in mounted.
unmount_all() {
  local i pid
  if [ -n "${root:-}" ] && [ -d "$root" ]; then
    for pid in /proc/[0-9]*; do
      if [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ]; then
        kill -9 "${pid#/proc/}" 2>/dev/null || true
      fi
    done
    sleep 0.2
  fi
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
  done
  mounts=()
}
# Removes the work folder only when nothing is mounted below it any more.
cleanup() {
  unmount_all
  if findmnt -rn -o TARGET | grep -q "^$work/"; then
    echo "install.sh: mounts left under $work; not removing it" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# mount_in ROOT: the kernel's file systems, the devices and the shared apt
# package cache inside ROOT.
mount_in() {
  local r=$1
  mount -t proc proc "$r/proc"
  mounts+=("$r/proc")
  mount -t sysfs sysfs "$r/sys"
  mounts+=("$r/sys")
  mount --bind /dev "$r/dev"
  mounts+=("$r/dev")
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$r/dev/pts"
  mounts+=("$r/dev/pts")
  mount -t tmpfs tmpfs "$r/dev/shm"
  mounts+=("$r/dev/shm")
  mount --bind "$cache/archives" "$r/var/cache/apt/archives"
  mounts+=("$r/var/cache/apt/archives")
}

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }

# The Debian 12 sources of this machine's apt, one line each.
bookworm_sources() {
  # shellcheck disable=SC2016  # apt's own $(FIELD) placeholders
  apt-get indextargets --format '$(SITE) $(CODENAME) $(COMPONENT)' 'Identifier: Packages' |
    awk '$2 ~ /^bookworm/ && !seen[$0]++ {print "deb " $1 " " $2 " " $3}'
}

make_root() {
  local mirror
  mirror=$(bookworm_sources | awk '$3 == "bookworm" {print $2; exit}')
  [ -n "$mirror" ] || { echo "install.sh: this machine's apt has no bookworm source" >&2; exit 1; }
  echo "install.sh: making the Debian 12 root from $mirror (once per machine)"
  root=$work/new
  timeout 1200 debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; exit 1; }
  bookworm_sources >"$root/etc/apt/sources.list"
  # No services start inside the root.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  mount_in "$root"
  in_root apt-get update -qq
  # shellcheck disable=SC2086  # one word a package
  in_root timeout 1200 apt-get install -y -qq --no-install-recommends $tools >/dev/null
  unmount_all
  # apt makes its caches again from the lists.
  rm -f "$root"/var/cache/apt/*.bin
  tar -C "$root" -czf "$tarball.new" .
  mv "$tarball.new" "$tarball"
  # A root made for other tools is of no more use.
  find "$cache" -maxdepth 1 -name 'bookworm-minbase-*.tar.gz' ! -name "${tarball##*/}" -delete
  rm -rf "$root"
}

(
  # One maker at a time; others wait for its tarball.
  flock -w 1800 9 || { echo "install.sh: the cache stayed locked" >&2; exit 1; }
  trap unmount_all EXIT
  [ -s "$tarball" ] || make_root
) 9>"$cache/lock"

start=$(date +%s)
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/zarvo_*.deb)

root=$work/root
mkdir "$root"
tar -C "$root" -xzf "$tarball"
mount_in "$root"
# Everything in the root before the package came in.
find "$root" -xdev | sed "s|^$root||" | sort >"$work/before"
cp "$deb" "$root/tmp/"
in_root timeout 120 apt-get update -qq
in_root timeout 900 apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log" >&2; exit 1; }
in_root dpkg -L zarvo | sort >"$work/package-files"
grep -qx /usr/bin/zarvo "$work/package-files" || { echo "FAIL: dpkg -L zarvo lacks /usr/bin/zarvo" >&2; exit 1; }

# The program, started as the desktop entry starts it.
cp "$here/install_run.sh" "$root/tmp/"
in_root timeout 120 bash /tmp/install_run.sh /usr/share/applications/uz.zarvo.Zarvo.desktop

in_root timeout 300 apt-get purge -y -qq zarvo >"$work/purge.log" 2>&1 ||
  { tail -30 "$work/purge.log" >&2; exit 1; }
left=0
while read -r path; do
  # A folder that was there before the package (/usr/bin) stays.
  grep -qxF "$path" "$work/before" && continue
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  # A folder that a package brought in with zarvo also holds
  # (/usr/share/metainfo) is that package's.
  if [ -d "$root$path" ] && [ ! -L "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then
    continue
  fi
  echo "FAIL: left after apt purge zarvo: $path" >&2
  left=1
done <"$work/package-files"
[ "$left" -eq 0 ] || exit 1
echo "install: $(basename "$deb") installed from Debian 12, started, purged clean in $(($(date +%s) - start)) s"
