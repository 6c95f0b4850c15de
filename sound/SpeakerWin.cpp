// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Windows: SAPI through COM. The voice is chosen by its Language
// attribute; where no English voice is installed (or, under Wine, the one
// voice names no language and cannot speak) the speaker is unavailable.
#include <windows.h>
#include <sapi.h>
#include <sphelper.h>

#include <string>
#include <vector>

#include "Speaker.h"

namespace sound {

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

  // The installed voice ChooseVoice takes, or nullptr.
  static ISpObjectToken* EnglishVoice() {
    IEnumSpObjectTokens* tokens = nullptr;
    if (FAILED(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &tokens)) || !tokens) return nullptr;
    std::vector<ISpObjectToken*> voices;
    QStringList languages;
    // Each Next gives one token or ends the list; any failure ends it too.
    for (ISpObjectToken* token = nullptr; tokens->Next(1, &token, nullptr) == S_OK && token;
         token = nullptr) {
      voices.push_back(token);
      languages << LanguageOf(token);
    }
    Release(tokens);
    const int chosen = ChooseVoice(languages);
    for (int i = 0; i < static_cast<int>(voices.size()); ++i)
      if (i != chosen) voices[static_cast<size_t>(i)]->Release();
    return chosen < 0 ? nullptr : voices[static_cast<size_t>(chosen)];
  }

  ISpVoice* voice_ = nullptr;
  bool comStarted_ = false;
};

}  // namespace

std::unique_ptr<Speaker> MakeSystemSpeaker() { return std::make_unique<SapiSpeaker>(); }

}  // namespace sound
