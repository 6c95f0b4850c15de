// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Plays WAV files through SDL2's audio. One output device, opened at the
// first cue and kept until the end, mixes every open player's sound, so the
// cues of two players sound together. (SDL's dummy and disk drivers allow
// only one open device, and opening a device takes far longer than a cue
// should; a track per player in one mixer avoids both.)
#pragma once

#include <SDL.h>


#include <ctime>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FileStamp.h"
#include "Player.h"

namespace sound {

struct WavLayout;

class SdlBackend : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  std::unique_ptr<Device> Open(const std::string& player,
                               const std::string& fileName) override;
  std::unique_ptr<Device> OpenSamples(const std::string& player,
                                      std::shared_ptr<const std::vector<std::int16_t>> samples,
                                      int rate) override;

  struct Track;
  // How long an open device's sound plays, in seconds.
  double Seconds(const Device& device) const;

  // A cue plays at most its first kMaxSeconds, read from at most the first
  // kMaxFileBytes of its file: the cues are short sounds (the longest
  // shipped one lasts under half a second), and a file of any size then
  // costs a click no more than a few milliseconds and a few megabytes.
  static constexpr int kMaxSeconds = 5;
  static constexpr size_t kMaxFileBytes = 2u << 20;

 private:
  friend struct TrackDevice;
  bool Start();
  static void Mix(void* self, Uint8* stream, int length);
  // Up to count samples of a converting track into scratch_; fewer at its end.
  size_t Convert(Track& track, size_t count);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  bool started_ = false;
  std::vector<Track*> tracks_;  // guarded by the device's lock
  std::vector<Sint16> scratch_;  // the audio thread's, for converting tracks

  // The last sound read from each file, in the device's format, kept while
  // the file keeps its size, modification time and fingerprint: a cue
  // opens its file on every click, and reading and converting it again would
  // cost each click.
  struct Decoded {
    FileStamp stamp;
    size_t fingerprint = 0;  // of the bytes that tell one version from another
    std::shared_ptr<const std::vector<Sint16>> samples;
  };
  std::vector<std::pair<std::string, Decoded>> decoded_;
  std::shared_ptr<const std::vector<Sint16>> Decode(std::istream& in, const WavLayout& layout);
  // Sound of the given format in the device's format; throws DeviceError.
  std::shared_ptr<const std::vector<Sint16>> ToDevice(SDL_AudioFormat format, Uint8 channels,
                                                      int freq, const Uint8* data,
                                                      size_t length) const;
};

// Why an open failed, with the codes of the platform these texts come from.
enum class OpenError { FileNotFound = 275, NotPlayable = 263, NoDevice = 265 };
// The texts of failed opens; "Unknown error code" for a code without one.
std::string ErrorText(int code);

}  // namespace sound
