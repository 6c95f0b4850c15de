// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// How loud a voice is, frame by frame: a soft envelope of its level.
#pragma once

#include <vector>

#include "prosody/Sound.h"

namespace prosody {

// No frame is quieter than this, in dB against full scale: silence.
inline constexpr double kSilenceDb = -100;

// The level of each frame (see kHop) in dB against full scale, from the
// mean power over 25 ms, smoothed over about 50 ms so that it reads as an
// envelope rather than as single periods.
std::vector<double> TrackLoudness(const Sound& sound);

}  // namespace prosody
