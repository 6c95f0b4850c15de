// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Windows limits no file's size per process: the limit never holds.
#include "FileLimit.h"

FileLimit::FileLimit(long long) {}

FileLimit::~FileLimit() = default;
