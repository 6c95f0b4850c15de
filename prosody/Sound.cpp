// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Sound.h"

namespace prosody {

// Brings 16-bit samples to floats and counts a sound's frames. Dividing by 32768 maps -32768 to
// exactly -1 and keeps 32767 just under 1.
Sound FromPcm16(std::span<const std::int16_t> samples, int rate) {
  Sound sound;
  sound.rate = rate;
  sound.samples.reserve(samples.size());
  for (std::int16_t s : samples) sound.samples.push_back(float(s) / 32768.0f);
  return sound;
}

std::size_t FrameCount(std::size_t samples, int rate) {
  if (rate < kLeastRate || samples == 0) return 0;
  // A frame counts when its time is not past the last sample: at 16 kHz, 160 samples give one
  // frame and 161 give two.
  return static_cast<std::size_t>(double(samples - 1) / (kHop * rate)) + 1;
}

}  // namespace prosody
