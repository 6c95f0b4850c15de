// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "MicrophoneHelp.h"

QString SilentMicrophoneNote() {
  return QStringLiteral("Nothing was heard. Check that your microphone is on and not muted.");
}
