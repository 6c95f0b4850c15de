// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The note shown when a recording heard nothing: a microphone that gives
// only silence is muted or switched off on Linux (MicrophoneHelpPosix.cpp),
// and on Windows most often denied to desktop programs by the privacy
// settings (MicrophoneHelpWin.cpp), which the learner has to be sent to.
#pragma once

#include <QString>

QString SilentMicrophoneNote();
