// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Mel-frequency cepstra: a short description of the sound of each frame
// that two different voices saying the same words share, the stuff that
// alignment works on.
#pragma once

#include <cstddef>
#include <vector>

#include "prosody/Sound.h"

namespace prosody {

// Frames of equal length, one after another.
struct Features {
  std::size_t dims = 0;
  std::vector<float> values;

  std::size_t Frames() const { return dims ? values.size() / dims : 0; }
  const float* Frame(std::size_t i) const { return values.data() + i * dims; }
  float* Frame(std::size_t i) { return values.data() + i * dims; }
};

// Cepstra 1 to 12 of each frame (see kHop), from 24 mel bands between 100
// and 6000 Hz, so that sounds at 16 kHz and at 22,050 Hz compare alike.
Features TrackMfcc(const Sound& sound);

}  // namespace prosody
