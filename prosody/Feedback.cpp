// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Feedback.h"

#include <charconv>

namespace prosody {
namespace {

// Seconds with one decimal and a point whatever the learner's locale.
std::string Seconds(double seconds) {
  char text[32];
  // std::to_chars writes no terminating zero, so the string is built from the range that ends at
  // result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 1);
  return std::string(text, result.ptr) + " s";
}

// A difference is named only when both the factor and the gap in seconds are reached, so short
// phrases don't trip on the factor alone. A 0.8 s model and a 0.94 s attempt pass 1.15 times 0.8,
// but are just 0.14 s apart: about as fast.
std::string Pace(const VoiceMeasures& model, const VoiceMeasures& attempt) {
  const double m = model.speechSeconds, a = attempt.speechSeconds;
  const std::string figures = Seconds(a) + " against " + Seconds(m) + ".";
  if (a > kPaceFactor * m && a - m >= kPaceSeconds) return "Slower than the model: " + figures;
  if (a * kPaceFactor < m && m - a >= kPaceSeconds) return "Faster than the model: " + figures;
  return "About as fast as the model.";
}

std::string Melody(const VoiceMeasures& model, const VoiceMeasures& attempt) {
  const double m = model.variation, a = attempt.variation;
  // With a model spread of 3 semitones, 2 is flatter: under 2.1 and 1 less. With 1 against 0.6 the
  // gap of 0.4 is too small to mention.
  if (a < kFlatterShare * m && m - a >= kFlatterSemitones)
    return "Your melody is flatter than the model's.";
  return "Your melody is lively like the model's.";
}

}  // namespace

std::string FeedbackLine(const Measurements& measurements) {
  switch (Judge(measurements)) {
    case Outcome::NoModel:
      return "";
    case Outcome::TooLittleVoice:
      return "Too little voice was heard to compare.";
    case Outcome::MuchLonger:
      return "This attempt is much longer than the model, so they are not compared.";
    case Outcome::MuchShorter:
      return "This attempt is much shorter than the model, so they are not compared.";
    case Outcome::Compared:
      break;
  }
  // Only Compared gets here, and Judge returns it only when there is a model, which these
  // dereferences rely on.
  return Pace(*measurements.model, measurements.attempt) + " " +
         Melody(*measurements.model, measurements.attempt);
}

}  // namespace prosody
