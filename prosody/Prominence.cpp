// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Prominence.h"

#include <algorithm>
#include <cmath>

#include "prosody/Sound.h"

namespace prosody {
namespace {

constexpr double kDbPerUnit = 6;
constexpr double kSemitonesPerUnit = 2;

struct Peaks {
  std::optional<double> loudness;
  std::optional<double> pitch;
};

// The loudest and the highest frame within a word.
Peaks PeaksOf(const WordSpan& word, const Contour& semitones, const std::vector<double>& loudness) {
  Peaks peaks;
  const auto first = std::size_t(std::max(0.0, std::ceil(word.start / kHop)));
  const auto last = std::size_t(std::max(0.0, std::floor(word.end / kHop)));
  for (std::size_t i = first; i <= last; ++i) {
    if (i < loudness.size()) peaks.loudness = std::max(peaks.loudness.value_or(loudness[i]), loudness[i]);
    if (i < semitones.size() && semitones[i])
      peaks.pitch = std::max(peaks.pitch.value_or(*semitones[i]), *semitones[i]);
  }
  return peaks;
}

// How far a value stands above the mean of its neighbours' values, where
// it and they have one.
double Above(std::optional<double> value, std::vector<std::optional<double>> neighbours) {
  if (!value) return 0;
  double sum = 0;
  int count = 0;
  for (const auto& n : neighbours)
    if (n) {
      sum += *n;
      ++count;
    }
  return count ? *value - sum / count : 0;
}

}  // namespace

std::optional<std::size_t> MostProminent(const std::vector<WordSpan>& words,
                                         const Contour& semitones,
                                         const std::vector<double>& loudnessDb) {
  if (words.size() < 2) return std::nullopt;
  std::vector<Peaks> peaks;
  for (const WordSpan& word : words) peaks.push_back(PeaksOf(word, semitones, loudnessDb));
  std::optional<std::size_t> best;
  double bestScore = 0;
  for (std::size_t w = 0; w < words.size(); ++w) {
    std::vector<std::optional<double>> loud, high;
    for (std::size_t n : {w - 1, w + 1})
      if (n < words.size()) {  // w - 1 wraps round past the first word
        loud.push_back(peaks[n].loudness);
        high.push_back(peaks[n].pitch);
      }
    const double score = Above(peaks[w].loudness, loud) / kDbPerUnit +
                         Above(peaks[w].pitch, high) / kSemitonesPerUnit;
    if (!best || score > bestScore) {
      best = w;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace prosody
