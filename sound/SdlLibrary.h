// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// SDL2's audio functions, loaded from the library once the entry screen
// shows (sound::LoadSoundLibrary) or at the first cue, rather than at
// start: SDL and the thirty libraries it pulls in would otherwise add
// several milliseconds before the entry screen shows.
#pragma once

#include <SDL.h>

namespace sound {

struct SdlLibrary {
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_LockAudioDevice) LockAudioDevice;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_RWFromConstMem) RWFromConstMem;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
  decltype(&SDL_FreeWAV) FreeWAV;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
  decltype(&SDL_ConvertAudio) ConvertAudio;
  decltype(&SDL_GetNumAudioDevices) GetNumAudioDevices;
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_NewAudioStream) NewAudioStream;
  decltype(&SDL_AudioStreamPut) AudioStreamPut;
  decltype(&SDL_AudioStreamGet) AudioStreamGet;
  decltype(&SDL_AudioStreamFlush) AudioStreamFlush;
  decltype(&SDL_AudioStreamClear) AudioStreamClear;
  decltype(&SDL_FreeAudioStream) FreeAudioStream;
};

// The library, loaded on first call; nullptr when it cannot be loaded.
const SdlLibrary* Sdl();

}  // namespace sound
