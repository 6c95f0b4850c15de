// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Phrases said by two different synthetic voices, each with the times at
// which it started every word: espeak-ng through its library (its word
// events), and festival through a small script that prints its Word
// relation. The analysis tests compare voices on these.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "prosody/Sound.h"

namespace support {

struct SpokenPhrase {
  prosody::Sound sound;
  std::vector<double> wordStarts;  // seconds, one a word in order
  std::vector<double> wordEnds;    // festival's only; empty from espeak-ng
};

// The text said by espeak-ng's US English voice at words a minute;
// ssml says whether the text is SSML. None where espeak-ng fails.
std::optional<SpokenPhrase> SayWithEspeak(const QString& text, int wordsPerMinute = 175,
                                          bool ssml = false);

// The text said by festival's default US English voice, through a script
// in folder. None where festival fails or is missing.
std::optional<SpokenPhrase> SayWithFestival(const QString& text, const QString& folder);

}  // namespace support
