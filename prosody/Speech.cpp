// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Speech.h"

#include <algorithm>

namespace prosody {
namespace {

// Finds the stretch from the first to the last loud frame; quieter frames between them stay
// inside. The threshold follows the loudest frame but never drops below a fixed floor: -20 dB
// gives -55, while -50 gives -70.
constexpr double kBelowLoudestDb = 35;
constexpr double kFloorDb = -70;

}  // namespace

std::optional<FrameSpan> FindSpeech(const std::vector<double>& loudnessDb) {
  if (loudnessDb.empty()) return std::nullopt;
  const double loudest = *std::max_element(loudnessDb.begin(), loudnessDb.end());
  const double floor = std::max(kFloorDb, loudest - kBelowLoudestDb);
  // The second test is strict, so a track that only reaches kFloorDb has no speech.
  auto loud = [floor](double db) { return db >= floor && db > kFloorDb; };
  const auto first = std::find_if(loudnessDb.begin(), loudnessDb.end(), loud);
  if (first == loudnessDb.end()) return std::nullopt;
  const auto last = std::find_if(loudnessDb.rbegin(), loudnessDb.rend(), loud);
  // The last index is inclusive; the - 1 turns the reverse iterator's distance into it.
  return FrameSpan{std::size_t(first - loudnessDb.begin()),
                   std::size_t(loudnessDb.rend() - last) - 1};
}

}  // namespace prosody
