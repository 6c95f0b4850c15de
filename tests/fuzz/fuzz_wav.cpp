// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The cue player's Open on arbitrary bytes as a WAV file (SDL's dummy
// driver): it opens and plays, or raises the error; it never crashes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sound/Player.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/zarvo-fuzz-wav-" + std::to_string(getpid()) + ".wav";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  sound::Player player("fuzz");
  player.SetFileName(path);
  try {
    player.Open();
    player.Play();
  } catch (const sound::DeviceError&) {
    if (player.IsOpen()) std::abort();  // a failed open leaves it closed
  }
  player.Close();
  return 0;
}
