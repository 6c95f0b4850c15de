// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A take as the recorder would hold it of a phrase said by the espeak-ng
// command (the voice the model is made with) at another pace: 16-bit mono
// at the recorder's rate.
#pragma once

#include <QString>
#include <optional>

#include "sound/Microphone.h"

namespace support {

// 16-bit samples from one rate to another, by straight lines between
// samples: enough for a voice whose sound lies below 8 kHz.
sound::Samples Resample(const sound::Samples& in, int from, int to);

// The text said by the espeak-ng command in US English at words a minute,
// at the recorder's rate; none where the command is missing (as under
// Wine) or fails.
std::optional<sound::Samples> SayAsTake(const QString& text, int wordsPerMinute);

}  // namespace support
