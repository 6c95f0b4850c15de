// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "MicrophoneHelp.h"

QString SilentMicrophoneNote() {
  return QStringLiteral(
      "Nothing was heard. Allow desktop apps to use the microphone in Settings \u2192 Privacy "
      "\u2192 Microphone.");
}
