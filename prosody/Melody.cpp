// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Melody.h"

#include <algorithm>
#include <cmath>

namespace prosody {

// Puts a pitch contour on a scale of semitones around its own median and measures its spread.
// Semitones keeps one entry for each input frame, with unvoiced ones left empty, so indexes still
// match the other tracks; Variation and VoicedFrames skip the empty ones.
Contour Semitones(const Contour& pitchHz) {
  std::vector<double> voiced;
  for (const auto& hz : pitchHz)
    if (hz) voiced.push_back(*hz);
  Contour semitones(pitchHz.size());
  if (voiced.empty()) return semitones;
  // For an even count this is the upper of the two middle values: 100 and 200 Hz give 200, and so
  // -12 and 0 semitones.
  const auto middle = voiced.begin() + std::ptrdiff_t(voiced.size() / 2);
  std::nth_element(voiced.begin(), middle, voiced.end());
  const double median = *middle;
  for (std::size_t i = 0; i < pitchHz.size(); ++i)
    if (pitchHz[i]) semitones[i] = 12 * std::log2(*pitchHz[i] / median);
  return semitones;
}

std::optional<double> Variation(const Contour& semitones) {
  double sum = 0, squares = 0;
  std::size_t count = 0;
  for (const auto& s : semitones) {
    if (!s) continue;
    sum += *s;
    squares += *s * *s;
    ++count;
  }
  if (count == 0) return std::nullopt;
  const double mean = sum / double(count);
  // Rounding can take the difference just below zero for a level melody, and the square root would
  // then be NaN.
  return std::sqrt(std::max(0.0, squares / double(count) - mean * mean));
}

std::size_t VoicedFrames(const Contour& contour) {
  return std::size_t(std::count_if(contour.begin(), contour.end(),
                                   [](const auto& v) { return v.has_value(); }));
}

}  // namespace prosody
