// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Windows: SAPI through COM. The voice is chosen by its Language
// attribute among the classic SAPI voices and the OneCore voices that
// Windows' Settings install; where no English voice is installed (or,
// under Wine, the one voice names no language and cannot speak) the
// speaker is unavailable. Listing the voices and making one take longer
// than a frame, so every call to SAPI is made on the WorkerSpeaker's
// worker thread (in COM's multithreaded apartment), and the window never
// waits.
#include <windows.h>
#include <sapi.h>
#include <sphelper.h>

#include <memory>
#include <string>

#include "SapiVoices.h"
#include "Speaker.h"
#include "WorkerSpeaker.h"

namespace voice {

namespace {

// How long a Stop waits for SAPI to report the voice done after the purge.
constexpr DWORD kSilentWait = 500;

// The worker's side: COM, the voice and the calls to SAPI.
class SapiWorker final : public SpeechWorker {
 public:
  // SpVoice lives in any apartment; this thread has no window to serve.
  SapiWorker() : com_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  // What is being said ends with the program.
  ~SapiWorker() override {
    if (voice_) voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
    Release(voice_);
    if (com_) CoUninitialize();
  }

  bool Connect() override;
  bool Say(const QString& text, double rate) override;
  void Silence() override;
  void HangUp() override { Release(voice_); }

 private:
  const bool com_;
  ISpVoice* voice_ = nullptr;
};

// Makes a voice of the English one ChooseVoice takes; true when there is
// one.
bool SapiWorker::Connect() {
  ISpObjectToken* token = EnglishVoice();
  if (!token) return false;
  ISpVoice* voice = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                 reinterpret_cast<void**>(&voice))) &&
      SUCCEEDED(voice->SetVoice(token))) {
    voice_ = voice;
    voice = nullptr;
  }
  Release(voice);
  Release(token);
  return voice_ != nullptr;
}

bool SapiWorker::Say(const QString& text, double rate) {
  voice_->SetRate(SapiRate(rate));
  // A voice that cannot speak (Wine has no engine) is no voice.
  return SUCCEEDED(voice_->Speak(text.toStdWString().c_str(),
                                 SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr));
}

// Purges what is being said and waits, a moment at most, for SAPI to
// report the voice done.
void SapiWorker::Silence() {
  if (!voice_) return;
  voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
  voice_->WaitUntilDone(kSilentWait);
}

}  // namespace

std::unique_ptr<Speaker> MakeSystemSpeaker() {
  return std::make_unique<WorkerSpeaker>([] { return std::make_unique<SapiWorker>(); });
}

}  // namespace voice
