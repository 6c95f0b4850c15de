// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// Windows gives a program no huge pages without a special privilege, so
// the pixels take plain pages, reserved and committed at once, and go
// back whole.
#include "PixelPages.h"

#include <windows.h>

namespace screens {

void* TakePixelPages(std::size_t length) {
  return VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void GiveBackPixelPages(void* start, std::size_t) { VirtualFree(start, 0, MEM_RELEASE); }

}  // namespace screens
