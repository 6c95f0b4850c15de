// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "FileStamp.h"

#include <windows.h>

namespace sound {

// Stamps a file through a handle opened only to query it: access 0 and full sharing let this work
// while another program has the file open. A name that does not convert, open or answer gives
// nothing.
std::optional<FileStamp> StampOf(const std::string& name) {
  // With -1 the count includes the closing null; invalid UTF-8 gives 0.
  const int chars = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.c_str(), -1, nullptr, 0);
  if (chars <= 0) return std::nullopt;
  std::wstring wide(static_cast<size_t>(chars), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.c_str(), -1, wide.data(), chars);
  // Folders open only with backup semantics; they are told apart by
  // their attributes.
  HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION about{};
  const bool known = GetFileInformationByHandle(file, &about);
  const DWORD type = GetFileType(file);
  // Closed before the result is tested, so the early return does not leak the handle.
  CloseHandle(file);
  if (!known) return std::nullopt;
  // 100 ns steps since 1601.
  const auto ticks = (static_cast<std::uint64_t>(about.ftLastWriteTime.dwHighDateTime) << 32) |
                     about.ftLastWriteTime.dwLowDateTime;
  // Ticks of 116444736000000005 divide to 11644473600 seconds, which less the gap from 1601 to
  // 1970 is 0; the 5 left over become 500 ns.
  return FileStamp{
      type == FILE_TYPE_DISK && !(about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY),
      about.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(about.nFileIndexHigh) << 32) | about.nFileIndexLow,
      static_cast<std::int64_t>((static_cast<std::uint64_t>(about.nFileSizeHigh) << 32) |
                                about.nFileSizeLow),
      static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL,
      static_cast<std::int64_t>(ticks % 10000000ULL) * 100};
}

}  // namespace sound
