// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// One attempt at a phrase: when it ends by itself, and what of it is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Microphone.h"

namespace sound {

// One attempt, fed block by block: when it ends by itself, how loud it is
// now, and the sound with the quiet before and after it trimmed.
class Take {
 public:
  static constexpr double kQuietAfterSpeech = 1.5;  // seconds
  static constexpr double kLongest = 15.0;          // seconds
  static constexpr double kMargin = 0.25;           // seconds kept around the speech
  // Less sound than this above the room's quiet is a click or a knock,
  // not speech.
  static constexpr double kShortestSpeech = 0.1;  // seconds
  // An attempt of nothing but digital zeros ends this soon: no room is that
  // quiet, only a muted device or one denied to the program (Windows'
  // privacy setting gives desktop programs zeros).
  static constexpr double kOnlyZeros = 3.0;  // seconds

  // Room for the longest attempt, so that feeding (on the audio thread)
  // allocates nothing.
  Take();
  // Adds a block; true once the attempt has ended by itself (quiet after
  // speech, kOnlyZeros of zeros, or the longest attempt reached).
  bool Feed(const std::int16_t* samples, std::size_t count);
  // The level of the last block, 0 (silence, or under -60 dB) to 1 (full
  // scale), on a scale of decibels.
  float Level() const;
  // Whether anything louder than the room's quiet was heard.
  bool HeardSpeech() const;
  // The speech with kMargin of what came before and after; empty when
  // nothing was heard.
  Samples Trimmed() const;
  // Everything fed so far, up to kLongest.
  const Samples& All() const { return samples_; }

 private:
  // The loudness below which a frame is quiet: some way above the room's
  // own quiet, and never below a floor, so that a steady hum or hiss is not
  // speech and a microphone that gives zeros hears nothing.
  float Threshold() const;
  // The frames from the first speech to the end of the last among the
  // first end frames; both end where none is.
  std::pair<std::size_t, std::size_t> Speech(std::size_t end, float threshold) const;

  Samples samples_;
  std::vector<float> frames_;  // the loudness (RMS) of each whole frame
  std::vector<float> sorted_;  // the same, in order: the room's quiet is a low one
  float level_ = 0;
  bool anything_ = false;  // a sample other than zero
  bool ended_ = false;
};

}  // namespace sound
