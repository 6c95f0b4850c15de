// Plays WAV files through SDL2's audio. Each open player gets a device of
// its own, so the cues of two players sound together.
#pragma once

#include "Player.h"

namespace sound {

class SdlBackend : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  std::unique_ptr<Device> Open(const std::string& fileName) override;

 private:
  bool started_ = false;
};

// Why an open failed, with the codes of the platform these texts come from.
// The texts of failed opens; "Unknown error code" for a code without one.
enum class OpenError { FileNotFound = 275, NotPlayable = 263, NoDevice = 265 };
std::string ErrorText(int code);

}  // namespace sound
