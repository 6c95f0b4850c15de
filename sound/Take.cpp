// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// When an attempt ends by itself and what of it is kept. The sound is
// judged in frames of 20 ms by their loudness (RMS); a frame is speech when
// it stands clearly above the room's own quiet, which is learnt from the
// attempt itself: the tenth of its frames that is quietest. A steady hiss
// or hum is then its own quiet and never speech, and a microphone that
// gives zeros never rises above the floor.
#include <algorithm>
#include <cmath>

#include "Take.h"

namespace sound {

namespace {

constexpr std::size_t kFrame = kRecordRate / 50;  // 20 ms
constexpr std::size_t SampleCount(double seconds) {
  return static_cast<std::size_t>(seconds * kRecordRate);
}
constexpr std::size_t Frames(double seconds) { return SampleCount(seconds) / kFrame; }
constexpr std::size_t kMaxSamples = SampleCount(Take::kLongest);

// Speech stands this far above the room's quiet (12 dB)…
constexpr float kAboveQuiet = 4.0f;
// …and above this loudness at least (about -46 dB of full scale): a quiet
// room through a laptop's microphone lies well under it, speech at arm's
// length well over.
constexpr float kFloor = 160.0f;
// An attempt that is speech from its first frame to its last has no quiet
// of its own: the room's quiet is never taken as louder than this (about
// -30 dB), so speech still stands out; a steady sound that stands above
// even this, so loud that speech could hardly be heard over it, is taken
// as speech.
constexpr float kLoudestQuiet = 1000.0f;

float Loudness(const std::int16_t* samples, std::size_t count) {
  if (count == 0) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(sum / double(count)));
}

}  // namespace

Take::Take() {
  samples_.reserve(kMaxSamples);
  frames_.reserve(kMaxSamples / kFrame);
  sorted_.reserve(kMaxSamples / kFrame);
}

bool Take::Feed(const std::int16_t* samples, std::size_t count) {
  if (ended_) return true;
  count = std::min(count, kMaxSamples - samples_.size());
  if (count > 0) {
    // The level shows on a scale of decibels from -60 dB to full scale, on
    // which speech moves the bar well and a quiet room barely lifts it.
    const float rms = Loudness(samples, count);
    const double decibels = 20 * std::log10(std::max(rms, 1.0f) / 32768.0);
    level_ = static_cast<float>(std::clamp((decibels + 60) / 60, 0.0, 1.0));
  }
  anything_ = anything_ ||
              std::any_of(samples, samples + count, [](std::int16_t s) { return s != 0; });
  samples_.insert(samples_.end(), samples, samples + count);
  while ((frames_.size() + 1) * kFrame <= samples_.size()) {
    const float rms = Loudness(samples_.data() + frames_.size() * kFrame, kFrame);
    frames_.push_back(rms);
    sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), rms), rms);
  }
  if (samples_.size() >= kMaxSamples) return ended_ = true;
  if (!anything_ && samples_.size() >= SampleCount(kOnlyZeros)) return ended_ = true;

  // Quiet after speech: the last frames all quiet (a click among them
  // too counts as sound), and speech before them.
  const std::size_t quiet = Frames(kQuietAfterSpeech);
  if (frames_.size() <= quiet) return false;
  const float threshold = Threshold();
  const std::size_t before = frames_.size() - quiet;
  const bool silentSince = std::all_of(frames_.begin() + static_cast<std::ptrdiff_t>(before),
                                       frames_.end(), [&](float f) { return f <= threshold; });
  ended_ = silentSince && Speech(before, threshold).first < before;
  return ended_;
}

float Take::Threshold() const {
  const float quiet = sorted_.empty() ? 0 : sorted_[sorted_.size() / 10];
  return std::max(kFloor, std::min(quiet, kLoudestQuiet) * kAboveQuiet);
}

std::pair<std::size_t, std::size_t> Take::Speech(std::size_t end, float threshold) const {
  // Sound with gaps shorter than this between is one stretch: the words of
  // a phrase, but not the click of the mouse that stops the recording.
  constexpr std::size_t kGap = Frames(0.3);
  constexpr std::size_t kShortest = Frames(kShortestSpeech);
  std::size_t first = end, last = end;
  std::size_t from = 0, loud = 0, after = 0;  // the stretch so far
  for (std::size_t i = 0; i <= end; ++i) {
    const bool sound = i < end && frames_[i] > threshold;
    if (sound && loud > 0 && i - after > kGap) {
      // A new stretch: the one before counts if it was long enough.
      if (loud >= kShortest) {
        if (first == end) first = from;
        last = after;
      }
      loud = 0;
    }
    if (sound) {
      if (loud == 0) from = i;
      ++loud;
      after = i + 1;
    }
  }
  if (loud >= kShortest) {
    if (first == end) first = from;
    last = after;
  }
  return {first, last};
}

float Take::Level() const { return level_; }

bool Take::HeardSpeech() const {
  return Speech(frames_.size(), Threshold()).first < frames_.size();
}

Samples Take::Trimmed() const {
  const auto [first, last] = Speech(frames_.size(), Threshold());
  if (first == frames_.size()) return {};
  const std::size_t margin = SampleCount(kMargin);
  const std::size_t begin = first * kFrame > margin ? first * kFrame - margin : 0;
  const std::size_t end = std::min(samples_.size(), last * kFrame + margin);
  return Samples(samples_.begin() + static_cast<std::ptrdiff_t>(begin),
                 samples_.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace sound
