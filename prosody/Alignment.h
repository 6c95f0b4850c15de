// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Which moment of one voice goes with which moment of the other: dynamic
// time warping over the cepstra of the two stretches of speech.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "prosody/Mfcc.h"
#include "prosody/Speech.h"

namespace prosody {

class Alignment {
 public:
  // The path of frame pairs (model frame, attempt frame), both counted from
  // the start of the whole sound, in order from the first speech frames to
  // the last.
  explicit Alignment(std::vector<std::pair<std::size_t, std::size_t>> path);

  const std::vector<std::pair<std::size_t, std::size_t>>& Path() const { return path_; }

  // The time in the attempt (seconds) that goes with a time in the model.
  // Before the model's speech and after it, the attempt's time moves on
  // one for one from the ends of the path.
  double MapTime(double modelSeconds) const;

 private:
  std::vector<std::pair<std::size_t, std::size_t>> path_;
  std::size_t firstModel_ = 0;
  // For each model frame on the path, the mean of its attempt frames.
  std::vector<double> attemptOf_;
};

// Aligns the speech of the model with the speech of the attempt. The
// warping keeps to a band around the straight line between the ends (a
// quarter of the longer stretch each side); each step moves on in both
// voices at most three times as fast in one as in the other.
// Stretches longer than a third of a second are aligned first on frames
// four at a time, then frame by frame near that path, so that time and
// memory grow far more slowly than the product of the two lengths.
Alignment Align(const Features& model, FrameSpan modelSpeech, const Features& attempt,
                FrameSpan attemptSpeech);

}  // namespace prosody
