// Plays WAV files through SDL2's audio. One output device, opened at the
// first cue and kept until the end, mixes every open player's sound, so the
// cues of two players sound together. (SDL's dummy and disk drivers allow
// only one open device, and opening a device takes far longer than a cue
// should; a voice per player in one mixer avoids both.)
#pragma once

#include <SDL.h>

#include <mutex>
#include <vector>

#include "Player.h"

namespace sound {

class SdlBackend : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  std::unique_ptr<Device> Open(const std::string& player,
                               const std::string& fileName) override;

  struct Voice;

 private:
  friend struct VoiceDevice;
  bool Start();
  static void Mix(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  bool started_ = false;
  std::vector<Voice*> voices_;  // guarded by the device's lock
};

// Why an open failed, with the codes of the platform these texts come from.
enum class OpenError { FileNotFound = 275, NotPlayable = 263, NoDevice = 265 };
// The texts of failed opens; "Unknown error code" for a code without one.
std::string ErrorText(int code);

}  // namespace sound
