// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "PixelPages.h"

#include <cstdint>
#include <sys/mman.h>

namespace screens {

// Every first touch of a page costs a fault, about 10 us under a
// hypervisor: a 1600 x 1000 picture took longer to fault in than to
// decode. Where the pixels span whole 2 MB stretches, those come as huge
// pages (one fault each): the mapping starts on a 2 MB boundary and asks
// for them.
void* TakePixelPages(std::size_t length) {
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  if (length < kHuge) {
    void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
  }
  void* mapped =
      mmap(nullptr, length + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  auto* first = static_cast<char*>(mapped);
  auto* start = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(first) + kHuge - 1) &
                                        ~std::uintptr_t{kHuge - 1});
  if (start > first) munmap(first, start - first);
  munmap(start + length, first + kHuge - start);  // the tail: never empty
  madvise(start, length, MADV_HUGEPAGE);
  return start;
}

void GiveBackPixelPages(void* start, std::size_t length) { munmap(start, length); }

}  // namespace screens
