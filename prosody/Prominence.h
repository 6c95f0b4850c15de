// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Which word a voice makes stand out: the one louder and higher than the
// words around it.
#pragma once

#include <optional>
#include <vector>

#include "prosody/Pitch.h"

namespace prosody {

// Where a word was said, in seconds from the start of its sound.
struct WordSpan {
  double start = 0;
  double end = 0;
};

// The index of the most prominent word: the one whose loudest frame and
// highest voiced frame stand furthest above those of the words next to it
// (6 dB of loudness count as much as 2 semitones). None for fewer than two
// words.
std::optional<std::size_t> MostProminent(const std::vector<WordSpan>& words,
                                         const Contour& semitones,
                                         const std::vector<double>& loudnessDb);

}  // namespace prosody
