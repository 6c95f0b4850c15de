// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "FileStamp.h"

#include <sys/stat.h>

namespace sound {

// Takes the whole stamp from one stat call, so its fields describe the same file; a symbolic link
// is followed to its target, and any failure of stat gives nothing.
std::optional<FileStamp> StampOf(const std::string& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{S_ISREG(info.st_mode),
                   static_cast<std::uint64_t>(info.st_dev),
                   static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::int64_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec),
                   static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

}  // namespace sound
