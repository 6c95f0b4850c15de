// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// What the picture of a voice beside the model's shows: for each voice its
// melody and loudness frame by frame, the words it said with their times,
// and the word it stressed most; and one line that sums the comparison up.
// Plain data, free of widgets: the measuring fills it, TMelody draws it.
#pragma once

#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

namespace screens {

struct VoiceTrack {
  struct Word {
    QString text;
    double start = 0;  // seconds from the track's first frame
    double end = 0;
  };

  // Seconds from one frame to the next.
  double frameSeconds = 0.01;
  // The melody: semitones from this voice's own median pitch, so that a
  // deep and a high voice compare; NaN where the frame is unvoiced.
  std::vector<float> semitones;
  // The loudness envelope, 0 (silence) to 1 (the voice's loudest).
  std::vector<float> loudness;
  std::vector<Word> words;
  // The index in words of the most prominent word; -1 for none.
  int prominent = -1;

  // How long the track lasts.
  double Seconds() const {
    return frameSeconds * double(std::max(semitones.size(), loudness.size()));
  }
};

struct MelodyView {
  // The model's voice; none where the attempt could not be compared.
  std::optional<VoiceTrack> model;
  VoiceTrack learner;
  // The line under the picture: how the attempt compares, or why it could
  // not be compared. Screen readers hear it as the picture's description.
  QString line;
};

}  // namespace screens
