// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// How the phrase reader opens a file: for reading only, as its bytes
// stand, never blocking, and not handed on to a program it starts.
// OpenForReadingPosix.cpp asks open(2) for that; OpenForReadingWin.cpp
// asks the C library of Windows, which would otherwise open the file in
// text mode and end it at its first Ctrl-Z.
#pragma once

#include <string>

// The descriptor of the file `name` (UTF-8), for read, fstat and close;
// -1 with errno set where it cannot be opened.
int OpenForReading(const std::string& name);
