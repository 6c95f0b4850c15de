// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The pages a decoded picture's pixels live in: pages of their own, given
// back to the system the moment the picture is let go, where a heap block
// of that size could stay with the process after it is freed.
// PixelPagesPosix.cpp maps them with mmap, huge pages where the pixels
// span whole 2 MB stretches; PixelPagesWin.cpp takes them with
// VirtualAlloc.
#pragma once

#include <cstddef>

namespace screens {

// Fresh pages for `length` bytes of pixels, or nullptr where the system
// has none to give.
void* TakePixelPages(std::size_t length);

// Gives back the pages TakePixelPages gave for `length` bytes at `start`.
void GiveBackPixelPages(void* start, std::size_t length);

}  // namespace screens
