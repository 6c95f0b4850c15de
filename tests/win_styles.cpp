// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// win_styles.exe: prints every visible top-level window of the Windows
// session as "TITLE|CLIENT-WIDTHxHEIGHT|STYLE|EXSTYLE" (the styles in
// hex), one a line, for the Windows end-to-end test, which reads the
// frames the program asked Windows for.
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
  std::printf("%s|%ldx%ld|%08lx|%08lx\n", utf8, client.right - client.left,
              client.bottom - client.top,
              static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE)),
              static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(&Print, 0);
  return 0;
}
