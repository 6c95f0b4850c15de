// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "SdlLoader.h"

#include <windows.h>

namespace sound {

void* OpenSdl() {
  // SDL2.dll ships beside the program. The program's own folder is searched
  // first and the working folder (the lessons) never, so a file there
  // cannot stand in for the library.
  return LoadLibraryExW(L"SDL2.dll", nullptr,
                        LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* SdlSymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace sound
