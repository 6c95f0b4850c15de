// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Windows: SAPI through COM. The voice is chosen by its Language
// attribute among the classic SAPI voices and the OneCore voices that
// Windows' Settings install; where no English voice is installed (or,
// under Wine, the one voice names no language and cannot speak) the
// speaker is unavailable.
#include <windows.h>
#include <sapi.h>
#include <sphelper.h>

#include <string>
#include <vector>

#include "Speaker.h"

namespace voice {

namespace {

template <class T>
void Release(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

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

class SapiSpeaker : public Speaker {
 public:
  SapiSpeaker() {
    // The GUI thread already has COM (Qt sets up OLE); this only makes sure.
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(started);
    Connect();
  }
  ~SapiSpeaker() override {
    if (voice_) voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
    Release(voice_);
    if (comStarted_) CoUninitialize();
  }

  bool Available() const override { return voice_ != nullptr; }
  void Say(const QString& text, double rate) override {
    if (!voice_) Connect();
    if (!voice_) return;
    voice_->SetRate(SapiRate(rate));
    const std::wstring wide = text.toStdWString();
    const HRESULT spoken = voice_->Speak(
        wide.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr);
    // A voice that cannot speak (Wine has no engine) is no voice.
    if (FAILED(spoken)) Lose();
  }
  void Stop() override {
    if (voice_) voice_->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
  }

 private:
  void Connect() {
    ISpObjectToken* token = EnglishVoice();
    if (!token) return;
    ISpVoice* voice = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                   reinterpret_cast<void**>(&voice))) &&
        SUCCEEDED(voice->SetVoice(token))) {
      voice_ = voice;
      voice = nullptr;
      emit AvailableChanged(true);
    }
    Release(voice);
    Release(token);
  }

  void Lose() {
    Release(voice_);
    emit AvailableChanged(false);
  }

  // The installed voice ChooseVoice takes among both lists, or nullptr.
  static ISpObjectToken* EnglishVoice() {
    Voices classic(SPCAT_VOICES);
    Voices oneCore(kOneCoreVoices);
    const VoiceChoice chosen = ChooseVoice(classic.languages, oneCore.languages);
    if (chosen.list == VoiceChoice::kClassic) return classic.Take(chosen.index);
    if (chosen.list == VoiceChoice::kOneCore) return oneCore.Take(chosen.index);
    return nullptr;
  }

  ISpVoice* voice_ = nullptr;
  bool comStarted_ = false;
};

}  // namespace

std::unique_ptr<Speaker> MakeSystemSpeaker() { return std::make_unique<SapiSpeaker>(); }

}  // namespace voice
