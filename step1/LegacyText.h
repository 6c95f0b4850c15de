// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The text of phrase bytes that are not UTF-8: a phrase file saved by an
// older editor, in the single-byte code page it calls "ANSI".
// LegacyTextPosix.cpp reads them in Windows-1252, the code page of most
// such files; LegacyTextWin.cpp in the code page of the system the program
// runs on, the one Notepad saved them in on that computer.
#pragma once

#include <QString>
#include <string_view>

QString LegacyText(std::string_view bytes);
