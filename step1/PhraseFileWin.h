// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The phrase reader's POSIX open, on Windows (the build puts this header
// before PhraseFile.cpp there). Windows has no controlling terminals and
// no FIFOs that block an open; a handle that a started program does not
// inherit is O_NOINHERIT.
#pragma once

#include <fcntl.h>
#include <io.h>

#define O_NONBLOCK 0
#define O_NOCTTY 0
#define O_CLOEXEC _O_NOINHERIT
