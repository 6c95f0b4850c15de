// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The learner's voice beside the model's: where the learner said each of
// the model's words, which word each voice made stand out, and the line
// under the picture. Where the two cannot be compared, only the attempt's
// own findings and the reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "prosody/Measurements.h"
#include "prosody/Prominence.h"
#include "prosody/Voice.h"

namespace prosody {

struct Comparison {
  Outcome outcome = Outcome::NoModel;
  std::string line;                       // see FeedbackLine
  std::vector<WordSpan> attemptWords;     // the model's words in the attempt, when compared
  std::optional<std::size_t> modelProminent;
  std::optional<std::size_t> attemptProminent;  // when compared
};

// Compares an attempt with the model (none where no model voice spoke),
// whose words were said at modelWords.
Comparison Compare(const Voice* model, const std::vector<WordSpan>& modelWords,
                   const Voice& attempt);

}  // namespace prosody
