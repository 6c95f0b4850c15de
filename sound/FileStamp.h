// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// What tells one version of a file from another, as the system gives it:
// the file's place (device and inode, or volume and index), size and
// modification time to the system's precision. FileStampPosix.cpp reads it
// with stat; FileStampWin.cpp from the file system, since the C library of
// Windows gives the time in whole seconds only, and a cue rewritten within
// a second at the same size would then play its old sound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sound {

struct FileStamp {
  bool regular = false;  // a plain file, not a folder, FIFO or device
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t seconds = 0;  // modified, since 1970
  std::int64_t nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `name` (UTF-8), or nothing where there is no file.
std::optional<FileStamp> StampOf(const std::string& name);

}  // namespace sound
