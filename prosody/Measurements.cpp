// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Measurements.h"

namespace prosody {

// Sorts a pair of voices into one outcome, the first that applies, testing for enough voice before
// length. The model comes first, so without a usable one the attempt doesn't matter. Against a 2 s
// model, 7 s is MuchLonger and 0.5 s MuchShorter.
Outcome Judge(const Measurements& measurements) {
  const auto& model = measurements.model;
  const auto& attempt = measurements.attempt;
  if (!model || model->voicedSeconds < kLeastVoicedSeconds) return Outcome::NoModel;
  if (attempt.voicedSeconds < kLeastVoicedSeconds) return Outcome::TooLittleVoice;
  if (attempt.speechSeconds > kLengthFactor * model->speechSeconds) return Outcome::MuchLonger;
  if (kLengthFactor * attempt.speechSeconds < model->speechSeconds) return Outcome::MuchShorter;
  return Outcome::Compared;
}

}  // namespace prosody
