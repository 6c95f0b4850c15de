// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Loudness.h"

#include <algorithm>
#include <cmath>

namespace prosody {

// Turns a sound into one smoothed level in dB for each frame. Running sums of squares give the
// mean power of a window around each frame's centre, neighbouring frames' powers are averaged, and
// only then is the logarithm taken, so the smoothing works on power and not on dB. A sound without
// frames gives an empty track.
std::vector<double> TrackLoudness(const Sound& sound) {
  const std::size_t frames = FrameCount(sound.samples.size(), sound.rate);
  if (frames == 0) return {};
  // Running sums of the squares give each window's power at once.
  std::vector<double> sums(sound.samples.size() + 1, 0.0);
  for (std::size_t i = 0; i < sound.samples.size(); ++i)
    sums[i + 1] = sums[i] + double(sound.samples[i]) * sound.samples[i];
  // Half of 25 ms: 200 samples at 16 kHz, so a full window holds 400.
  const auto half = std::ptrdiff_t(0.0125 * sound.rate);
  const auto last = std::ptrdiff_t(sound.samples.size());
  std::vector<double> power(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::ptrdiff_t centre = FrameCentre(i, sound.rate);
    // Windows are cut at the ends of the sound, but the divisor stays 2 * half, so what lies
    // outside counts as silence.
    const std::ptrdiff_t from = std::clamp<std::ptrdiff_t>(centre - half, 0, last);
    const std::ptrdiff_t to = std::clamp<std::ptrdiff_t>(centre + half, 0, last);
    power[i] = std::max(0.0, sums[std::size_t(to)] - sums[std::size_t(from)]) / double(2 * half);
  }
  // A short raised-cosine average of the power.
  constexpr double kWeights[] = {0.25, 0.75, 1.0, 0.75, 0.25};
  std::vector<double> level(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    double sum = 0, weight = 0;
    for (int k = -2; k <= 2; ++k) {
      const auto at = std::ptrdiff_t(i) + k;
      if (at < 0 || at >= std::ptrdiff_t(frames)) continue;
      sum += kWeights[k + 2] * power[std::size_t(at)];
      // Neighbours past either end are left out of the weight too: the first frame divides by 2.0,
      // an inner one by 3.0.
      weight += kWeights[k + 2];
    }
    const double mean = sum / weight;
    level[i] = mean > 0 ? std::max(kSilenceDb, 10 * std::log10(mean)) : kSilenceDb;
  }
  return level;
}

}  // namespace prosody
