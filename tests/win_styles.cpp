// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// win_styles.exe: prints every visible top-level window of the Windows
// session as "TITLE|CLIENT-WIDTHxHEIGHT|STYLE|EXSTYLE|HANDLE|LEFT TOP RIGHT
// BOTTOM" (the styles in hex, the handle in decimal, the window's outer
// rectangle in the screen's pixels), one a line, then "work area|||||LEFT
// TOP RIGHT BOTTOM" of the primary screen, for the Windows tests, which
// read the frames and places the program asked Windows for.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK Print(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  char utf8[1024] = {};
  WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
  RECT client{};
  GetClientRect(window, &client);
  RECT outer{};
  GetWindowRect(window, &outer);
  std::printf("%s|%ldx%ld|%08lx|%08lx|%llu|%ld %ld %ld %ld\n", utf8, client.right - client.left,
              client.bottom - client.top,
              static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE)),
              static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), outer.left,
              outer.top, outer.right, outer.bottom);
  return TRUE;
}

}  // namespace

int main() {
  // The screen's own pixels, as the program (aware of each screen's DPI)
  // sees them, not the ones Windows makes up for a program unaware of it.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  EnumWindows(&Print, 0);
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  std::printf("work area|||||%ld %ld %ld %ld\n", area.left, area.top, area.right, area.bottom);
  return 0;
}
