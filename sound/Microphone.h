// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Where the learner's voice comes from, and the form it takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sound {

// Recordings are 16-bit mono at this rate: enough for speech.
constexpr int kRecordRate = 16000;
using Samples = std::vector<std::int16_t>;

// Where the samples come from: the system's default capture device through
// SDL (MakeSdlMicrophone), or a fake in the tests. Present may be asked on
// any thread; Open, Stopped and Close are asked on one thread, in turn.
class Microphone {
 public:
  using Block = std::function<void(const std::int16_t* samples, std::size_t count)>;
  virtual ~Microphone() = default;
  // Whether the system lists a capture device now.
  virtual bool Present() = 0;
  // Opens the default capture device, 16-bit mono at kRecordRate, and calls
  // block with every block captured (on the audio thread) until Close.
  // False when no capture device opens.
  virtual bool Open(Block block) = 0;
  // Whether the open device has stopped by itself: unplugged, or lost by
  // the sound server. It sends nothing more.
  virtual bool Stopped() = 0;
  // Ends the capture; once it returns, block is not called again.
  virtual void Close() = 0;
};

}  // namespace sound
