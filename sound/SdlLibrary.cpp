// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "SdlLibrary.h"

#include "SdlLoader.h"

namespace sound {

namespace {

// Fills one table of SDL function pointers and hands that same table to each caller of Sdl(). Bind
// looks a name up through SdlSymbol and casts the result to the type of the field it fills, so
// name and field must belong together: a mismatch still compiles and would go wrong only at the
// call.
template <class F>
bool Bind(void* handle, const char* name, F& function) {
  function = reinterpret_cast<F>(SdlSymbol(handle, name));
  return function != nullptr;
}

}  // namespace

const SdlLibrary* Sdl() {
  // The initialiser runs once, and C++ makes other threads wait for it, so two threads may both be
  // first to call. A failure is kept as well: after a nullptr no later call tries again.
  static const SdlLibrary* library = []() -> const SdlLibrary* {
    void* handle = OpenSdl();
    if (!handle) return nullptr;
    static SdlLibrary sdl{};
    // The chain stops at the first name not found and leaves the fields after it null, so the
    // table is given out only when whole.
    const bool bound =
        Bind(handle, "SDL_InitSubSystem", sdl.InitSubSystem) &&
        Bind(handle, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
        Bind(handle, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
        Bind(handle, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
        Bind(handle, "SDL_LockAudioDevice", sdl.LockAudioDevice) &&
        Bind(handle, "SDL_UnlockAudioDevice", sdl.UnlockAudioDevice) &&
        Bind(handle, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
        Bind(handle, "SDL_GetAudioDeviceStatus", sdl.GetAudioDeviceStatus) &&
        Bind(handle, "SDL_SetHint", sdl.SetHint) &&
        Bind(handle, "SDL_RWFromConstMem", sdl.RWFromConstMem) &&
        Bind(handle, "SDL_LoadWAV_RW", sdl.LoadWAV_RW) &&
        Bind(handle, "SDL_FreeWAV", sdl.FreeWAV) &&
        Bind(handle, "SDL_BuildAudioCVT", sdl.BuildAudioCVT) &&
        Bind(handle, "SDL_ConvertAudio", sdl.ConvertAudio) &&
        Bind(handle, "SDL_GetNumAudioDevices", sdl.GetNumAudioDevices) &&
        Bind(handle, "SDL_GetError", sdl.GetError) &&
        Bind(handle, "SDL_NewAudioStream", sdl.NewAudioStream) &&
        Bind(handle, "SDL_AudioStreamPut", sdl.AudioStreamPut) &&
        Bind(handle, "SDL_AudioStreamGet", sdl.AudioStreamGet) &&
        Bind(handle, "SDL_AudioStreamFlush", sdl.AudioStreamFlush) &&
        Bind(handle, "SDL_AudioStreamClear", sdl.AudioStreamClear) &&
        Bind(handle, "SDL_FreeAudioStream", sdl.FreeAudioStream);
    return bound ? &sdl : nullptr;
  }();
  return library;
}

}  // namespace sound
