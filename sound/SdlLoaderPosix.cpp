// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "SdlLoader.h"

#include <dlfcn.h>

namespace sound {

void* OpenSdl() { return dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL); }

void* SdlSymbol(void* library, const char* name) { return dlsym(library, name); }

}  // namespace sound
