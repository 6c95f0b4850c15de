// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The system's default capture device through SDL2: PulseAudio or PipeWire
// on Linux, WASAPI on Windows.
#pragma once

#include <memory>

#include "Microphone.h"

namespace sound {

std::unique_ptr<Microphone> MakeSdlMicrophone();

}  // namespace sound
