// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The cue player's POSIX stat, on Windows (the build puts this header
// before SdlBackend.cpp there). The C library's stat of Windows has the
// change time in whole seconds only; a cue file rewritten within a second
// at the same size would then play its old sound. This one reads the
// time to 100 ns from the file system, as POSIX gives it to 1 ns, and the
// file's index as its inode.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <ctime>
#include <string>
#include <windows.h>

struct ZarvoStat {
  dev_t st_dev = 0;
  ino_t st_ino = 0;
  unsigned short st_mode = 0;
  off_t st_size = 0;
  timespec st_mtim{};
};

inline int ZarvoStatOf(const char* path, ZarvoStat* info) {
  const int chars = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (chars <= 0) return -1;
  std::wstring wide(static_cast<size_t>(chars), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), chars);
  struct _stat64 plain {};
  if (_wstat64(wide.c_str(), &plain) != 0) return -1;
  info->st_dev = plain.st_dev;
  info->st_mode = plain.st_mode;
  info->st_size = static_cast<off_t>(plain.st_size);
  info->st_mtim = {static_cast<time_t>(plain.st_mtime), 0};
  // Directories open only with backup semantics; they are refused by
  // their mode anyway.
  HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION about{};
    if (GetFileInformationByHandle(file, &about)) {
      info->st_ino = static_cast<ino_t>(about.nFileIndexLow);
      // 100 ns steps since 1601; seconds since 1970.
      const unsigned long long ticks =
          (static_cast<unsigned long long>(about.ftLastWriteTime.dwHighDateTime) << 32) |
          about.ftLastWriteTime.dwLowDateTime;
      info->st_mtim = {static_cast<time_t>(ticks / 10000000ULL - 11644473600ULL),
                       static_cast<long>(ticks % 10000000ULL) * 100};
    }
    CloseHandle(file);
  }
  return 0;
}

// "struct stat info" and "stat(name, &info)" in the player mean these.
#define stat ZarvoStat
#define ZarvoStat(path, info) ZarvoStatOf(path, info)
