# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Sourced by the build scripts, with `root` set to the checkout: puts
# ccache in front of the compilers where it is installed, and sets
# `cache_flags` to the CMake options that do so (empty without ccache).
# A clone in another folder hits the entries an earlier clone left: ccache
# makes paths under the checkout relative before it hashes them and hands
# them to the compiler (so __FILE__ and the debug info's file names are
# the same in every clone), and leaves the build folder out of the key
# (the debug info then keeps the first build's folder as its compilation
# folder). The cache stays where ccache keeps it by default, in the home
# folder; it holds the four builds of ./test with room to spare.
cache_flags=()
if command -v ccache >/dev/null; then
  CCACHE_BASEDIR="$(cd "$root" && pwd -P)"
  export CCACHE_BASEDIR CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
  cache_flags=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Qt's resource compiler writes each file's time into the source it
  # makes, and a clone's files bear the time of the clone: the release day
  # stands in for them, so those sources are the same in every clone.
  release_date=$(sed -n 's/^set(ZARVO_RELEASE_DATE \(.*\))$/\1/p' "$root/CMakeLists.txt")
  QT_RCC_SOURCE_DATE_OVERRIDE=$(date -u -d "$release_date 00:00:00" +%s)
  export QT_RCC_SOURCE_DATE_OVERRIDE
fi
