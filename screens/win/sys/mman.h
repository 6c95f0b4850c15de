// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The picture store's pages, on Windows, which has no <sys/mman.h> (the
// Windows build finds this one in screens/win): mmap, munmap and madvise
// on VirtualAlloc and VirtualFree. Windows gives back pages of a
// reservation one range at a time (decommit) but the reservation only
// whole, so each mapping counts its pages still in use and is released
// with its last one, as munmap of the last pages would give them back on
// Linux. Windows has no huge pages for a program without a special
// privilege: madvise does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <windows.h>

#define PROT_READ 1
#define PROT_WRITE 2
#define MAP_PRIVATE 2
#define MAP_ANONYMOUS 0x20
#define MAP_FAILED (reinterpret_cast<void*>(-1))
#define MADV_HUGEPAGE 14

namespace zarvo_pages {

constexpr size_t kPage = 4096;
inline char* PageUp(char* at) {
  return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(at) + kPage - 1) & ~uintptr_t{kPage - 1});
}

// Base of each mapping -> its pages still committed.
inline std::map<char*, size_t>& Mappings() {
  static std::map<char*, size_t> mappings;
  return mappings;
}
inline std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

}  // namespace zarvo_pages

inline void* mmap(void*, size_t length, int, int, int, long) {
  void* base = VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!base) return MAP_FAILED;
  std::lock_guard<std::mutex> hold(zarvo_pages::Lock());
  zarvo_pages::Mappings()[static_cast<char*>(base)] =
      (length + zarvo_pages::kPage - 1) / zarvo_pages::kPage;
  return base;
}

inline int munmap(void* start, size_t length) {
  // A range that starts inside a page leaves that page to the pixels
  // before it; one that ends inside a page takes it, the bytes after it
  // having gone before (the store trims a mapping's tail first).
  char* first = zarvo_pages::PageUp(static_cast<char*>(start));
  char* end = zarvo_pages::PageUp(static_cast<char*>(start) + length);
  std::lock_guard<std::mutex> hold(zarvo_pages::Lock());
  auto& mappings = zarvo_pages::Mappings();
  auto it = mappings.upper_bound(first);
  if (it == mappings.begin() || length == 0) return -1;
  it = std::prev(it);
  if (end <= first) return 0;
  if (!VirtualFree(first, static_cast<size_t>(end - first), MEM_DECOMMIT)) return -1;
  it->second -= std::min(it->second, static_cast<size_t>(end - first) / zarvo_pages::kPage);
  if (it->second == 0) {
    VirtualFree(it->first, 0, MEM_RELEASE);
    mappings.erase(it);
  }
  return 0;
}

inline int madvise(void*, size_t, int) { return 0; }
