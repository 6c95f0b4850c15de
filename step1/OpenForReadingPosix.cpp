// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "OpenForReading.h"

#include <fcntl.h>

int OpenForReading(const std::string& name) {
  // Non-blocking, so a FIFO without a writer cannot stall the program (the
  // reader refuses every file that is not a regular one); no terminal
  // becomes the program's own.
  return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}
