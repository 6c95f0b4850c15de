// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "LegacyText.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace {

// The system's "ANSI" code page (Windows-1251 on a Windows set up for
// Russian or Uzbek Cyrillic). The program's own code page is UTF-8 (its
// manifest), so CP_ACP names UTF-8 here; the system locale still names
// the code page the system's older programs write. Wine answers
// LOCALE_SYSTEM_DEFAULT but not LOCALE_NAME_SYSTEM_DEFAULT.
UINT SystemAnsiCodePage() {
  static const UINT codePage = [] {
    DWORD number = 0;
    const int got = GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT,
                                   LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                                   reinterpret_cast<LPWSTR>(&number),
                                   sizeof number / sizeof(WCHAR));
    // A locale with no code page of its own, or UTF-8 (whose files read
    // as UTF-8 before they come here): the Western one.
    if (got == 0 || number == 0 || number == CP_UTF8 || !IsValidCodePage(number))
      return UINT{1252};
    return static_cast<UINT>(number);
  }();
  return codePage;
}

QString Decode(UINT codePage, std::string_view bytes) {
  // A phrase line holds at most a megabyte.
  const int size = static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX / 2));
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return QString();
  QString text(length, Qt::Uninitialized);
  MultiByteToWideChar(codePage, 0, bytes.data(), size,
                      reinterpret_cast<wchar_t*>(text.data()), length);
  return text;
}

}  // namespace

QString LegacyText(std::string_view bytes) {
  if (bytes.empty()) return QString();
  const QString text = Decode(SystemAnsiCodePage(), bytes);
  // Every byte has a letter in the Western code page.
  return text.isEmpty() ? Decode(1252, bytes) : text;
}
