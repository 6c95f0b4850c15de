// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "OpenForReading.h"

#include <fcntl.h>
#include <io.h>

int OpenForReading(const std::string& name) {
  // Windows has no FIFOs that block an open and no controlling terminals.
  // The program's code page is UTF-8 (its manifest), so the name goes as
  // it is.
  return ::_open(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
