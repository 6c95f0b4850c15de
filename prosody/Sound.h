// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A mono sound held as floats in [-1, 1], with its sample rate. Recordings
// come at 16 kHz and the system's voice often at 22,050 Hz, so every
// analysis takes the rate from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace prosody {

struct Sound {
  std::vector<float> samples;
  int rate = 0;

  double Seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

// 16-bit samples as a Sound.
Sound FromPcm16(std::span<const std::int16_t> samples, int rate);

// Every track is sampled on frames 10 ms apart: frame i stands for the
// time i * kHop, and its analysis window is centred there.
inline constexpr double kHop = 0.01;

// Sounds at lower rates than this are not speech we can measure: they
// have no frames.
inline constexpr int kLeastRate = 8000;

// The number of frames of a sound of this many samples at this rate.
std::size_t FrameCount(std::size_t samples, int rate);

// The sample at the centre of frame i.
inline std::ptrdiff_t FrameCentre(std::size_t frame, int rate) {
  return static_cast<std::ptrdiff_t>(double(frame) * kHop * rate + 0.5);
}

}  // namespace prosody
