// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Comparison.h"

#include <algorithm>

#include "prosody/Alignment.h"
#include "prosody/Feedback.h"

namespace prosody {

// Judges the measurements first, then aligns the two voices and carries each model word's times
// into the attempt, so attemptWords matches modelWords index for index.
Comparison Compare(const Voice* model, const std::vector<WordSpan>& modelWords,
                   const Voice& attempt) {
  Comparison comparison;
  Measurements measurements{std::nullopt, attempt.measures};
  if (model) {
    measurements.model = model->measures;
    comparison.modelProminent = MostProminent(modelWords, model->semitones, model->loudness);
  }
  comparison.outcome = Judge(measurements);
  comparison.line = FeedbackLine(measurements);
  // Also guards the dereferences below; attemptWords and attemptProminent stay empty on this way
  // out.
  if (comparison.outcome != Outcome::Compared || !model->speech || !attempt.speech)
    return comparison;
  const Alignment alignment = Align(model->cepstra, *model->speech, attempt.cepstra, *attempt.speech);
  for (const WordSpan& word : modelWords) {
    const double start = alignment.MapTime(word.start);
    // The end never precedes the start: mapped times 1.20 and 1.15 give an empty span at 1.20.
    comparison.attemptWords.push_back({start, std::max(start, alignment.MapTime(word.end))});
  }
  comparison.attemptProminent =
      MostProminent(comparison.attemptWords, attempt.semitones, attempt.loudness);
  return comparison;
}

}  // namespace prosody
