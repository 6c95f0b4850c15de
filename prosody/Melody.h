// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A voice's melody: its pitch in semitones from its own middle, so that a
// low voice and a high one draw on the same scale, and how much it moves.
#pragma once

#include <optional>

#include "prosody/Pitch.h"

namespace prosody {

// Each voiced frame's pitch in semitones above (or below) the median pitch
// of the voiced frames; none where a frame is not voiced.
Contour Semitones(const Contour& pitchHz);

// The standard deviation of the voiced frames' semitones; none where no
// frame is voiced.
std::optional<double> Variation(const Contour& semitones);

// The number of voiced frames.
std::size_t VoicedFrames(const Contour& contour);

}  // namespace prosody
