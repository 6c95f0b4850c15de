// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Where speech starts and ends in a sound: the frames between are what
// two voices are compared on.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace prosody {

// Frames first to last, both included.
struct FrameSpan {
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t Length() const { return last - first + 1; }
};

// The first to the last frame of speech in a loudness track (dB): frames
// within 35 dB of the loudest and above a floor of quiet rooms. None where
// nothing is loud enough.
std::optional<FrameSpan> FindSpeech(const std::vector<double>& loudnessDb);

}  // namespace prosody
