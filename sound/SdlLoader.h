// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// How the system loads SDL's shared library and finds a function in it:
// dlopen on Linux (SdlLoaderPosix.cpp), LoadLibrary on Windows
// (SdlLoaderWin.cpp); the build picks one.
#pragma once

namespace sound {

// The loaded library, or nullptr when the system has none.
void* OpenSdl();
// A function of the library by name, or nullptr.
void* SdlSymbol(void* library, const char* name);

}  // namespace sound
