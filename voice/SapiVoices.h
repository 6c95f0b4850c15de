// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Windows only: the SAPI voice "Listen" speaks with and the model is made
// with, chosen by ChooseVoice among the classic SAPI voices and the
// OneCore voices that Windows' Settings install.
#pragma once

#include <windows.h>
#include <sapi.h>

namespace voice {

template <class T>
void Release(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// The installed English voice ChooseVoice takes among both lists, which
// the caller then owns; nullptr where there is none.
ISpObjectToken* EnglishVoice();

}  // namespace voice
