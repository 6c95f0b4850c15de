// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The line under the picture: what the measurements say about pace and
// melody, in plain English, with no score; or why the voices are not
// compared.
#pragma once

#include <string>

#include "prosody/Measurements.h"

namespace prosody {

// An attempt this much slower or faster than the model (as a factor, and
// at least kPaceSeconds apart) is called slower or faster.
inline constexpr double kPaceFactor = 1.15;
inline constexpr double kPaceSeconds = 0.15;
// A melody under this share of the model's spread, and at least
// kFlatterSemitones less, is called flatter.
inline constexpr double kFlatterShare = 0.7;
inline constexpr double kFlatterSemitones = 0.5;

// One or two sentences, e.g. "Slower than the model: 2.6 s against 1.9 s.
// Your melody is flatter than the model's."; an empty line where there is
// no model to speak of.
std::string FeedbackLine(const Measurements& measurements);

}  // namespace prosody
