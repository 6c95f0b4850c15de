// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Where the learner's recordings are kept, their names, and their files.
#pragma once

#include <QString>

#include "Microphone.h"

namespace sound {

// The folder where the recordings are kept: "zarvo/recordings" in the
// learner's data folder ($XDG_DATA_HOME, or ~/.local/share; on Windows
// %LOCALAPPDATA%).
QString RecordingsFolder();
// The file of a phrase's latest recording in folder: one folder per topic,
// named by the topic's number, and in it a file named by the line's number
// and a digest of the English phrase, so that a changed line never plays
// another phrase's recording.
QString RecordingPath(const QString& folder, int topic, int line, const QString& english);

// Writes samples to path as a 16-bit mono WAV whole or not at all (written
// beside it, then renamed); false, with no file left, when it cannot.
bool WriteRecording(const QString& path, const Samples& samples);
// Reads a recording written by WriteRecording; empty when there is none.
Samples ReadRecording(const QString& path);

}  // namespace sound
