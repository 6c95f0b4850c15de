// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The few figures of each voice that the learner is told about, and
// whether two voices can be compared on them at all: never from too little.
#pragma once

#include <optional>

namespace prosody {

struct VoiceMeasures {
  double speechSeconds = 0;  // from the first to the last speech
  double voicedSeconds = 0;  // the frames with a pitch
  double variation = 0;      // the spread of the melody, in semitones
};

struct Measurements {
  std::optional<VoiceMeasures> model;  // none where no model voice could speak
  VoiceMeasures attempt;
};

enum class Outcome {
  Compared,
  NoModel,         // no model, or a model with too little voice in it
  TooLittleVoice,  // the attempt has too little voice
  MuchLonger,      // the attempt is over three times the model's length
  MuchShorter,     // the attempt is under a third of the model's length
};

// Less voice than this (seconds) in a voice is too little to compare.
inline constexpr double kLeastVoicedSeconds = 0.3;
// Attempts further than this factor from the model's length are not compared.
inline constexpr double kLengthFactor = 3;

Outcome Judge(const Measurements& measurements);

}  // namespace prosody
