// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The pitch of a voice, frame by frame, by YIN (de Cheveigné and Kawahara,
// 2002): the difference function, its cumulative mean normalised form, the
// first dip under an absolute threshold, and a parabola through the dip.
#pragma once

#include <optional>
#include <vector>

#include "prosody/Sound.h"

namespace prosody {

// One value a frame (see kHop); none where the frame is not voiced.
using Contour = std::vector<std::optional<double>>;

// The range of voices we look for, in Hz.
inline constexpr double kLowestPitch = 60;
inline constexpr double kHighestPitch = 500;

// The pitch in Hz of each frame of sound: none for silence, noise and
// frames far quieter than the loudest.
Contour TrackPitch(const Sound& sound);

}  // namespace prosody
