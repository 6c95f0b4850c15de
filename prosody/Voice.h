// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Everything measured in one voice, the model's or the learner's: what the
// picture draws and what the comparison reads.
#pragma once

#include <optional>
#include <vector>

#include "prosody/Measurements.h"
#include "prosody/Mfcc.h"
#include "prosody/Pitch.h"
#include "prosody/Speech.h"

namespace prosody {

struct Voice {
  Contour pitch;                // Hz, where voiced
  Contour semitones;            // from the voice's own median, where voiced
  std::vector<double> loudness; // dB, the soft envelope
  Features cepstra;
  std::optional<FrameSpan> speech;
  VoiceMeasures measures;
};

// The tracks of one sound, all on the same frames (see kHop).
Voice Analyse(const Sound& sound);

}  // namespace prosody
