// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "SapiVoices.h"

#include <sphelper.h>

#include <QStringList>
#include <vector>

#include "Speaker.h"

namespace voice {

namespace {

// A token's Language attribute, empty where it has none.
QString LanguageOf(ISpObjectToken* token) {
  ISpDataKey* attributes = nullptr;
  QString language;
  if (SUCCEEDED(token->OpenKey(L"Attributes", &attributes))) {
    WCHAR* value = nullptr;
    if (SUCCEEDED(attributes->GetStringValue(L"Language", &value)) && value) {
      language = QString::fromWCharArray(value);
      CoTaskMemFree(value);
    }
    Release(attributes);
  }
  return language;
}

// The voices Windows' Settings install ("OneCore" voices): a token
// category of their own, which SpEnumTokens(SPCAT_VOICES) does not list.
// The classic ISpVoice speaks with their tokens too.
constexpr const WCHAR* kOneCoreVoices = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices";

// The voice tokens of one category and their languages; a category that
// does not exist (Wine has no OneCore voices) is an empty list.
struct Voices {
  explicit Voices(const WCHAR* category) {
    IEnumSpObjectTokens* found = nullptr;
    if (FAILED(SpEnumTokens(category, nullptr, nullptr, &found)) || !found) return;
    // Each Next gives one token or ends the list; any failure ends it too.
    for (ISpObjectToken* token = nullptr; found->Next(1, &token, nullptr) == S_OK && token;
         token = nullptr) {
      tokens.push_back(token);
      languages << LanguageOf(token);
    }
    Release(found);
  }
  ~Voices() {
    for (ISpObjectToken*& token : tokens) Release(token);
  }
  Voices(const Voices&) = delete;
  Voices& operator=(const Voices&) = delete;

  // Token i, which the caller now owns.
  ISpObjectToken* Take(int i) {
    ISpObjectToken* token = tokens[static_cast<size_t>(i)];
    tokens[static_cast<size_t>(i)] = nullptr;
    return token;
  }

  std::vector<ISpObjectToken*> tokens;
  QStringList languages;
};

}  // namespace

ISpObjectToken* EnglishVoice() {
  Voices classic(SPCAT_VOICES);
  Voices oneCore(kOneCoreVoices);
  const VoiceChoice chosen = ChooseVoice(classic.languages, oneCore.languages);
  if (chosen.list == VoiceChoice::kClassic) return classic.Take(chosen.index);
  if (chosen.list == VoiceChoice::kOneCore) return oneCore.Take(chosen.index);
  return nullptr;
}

}  // namespace voice
