// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Windows: SAPI through COM. The voice is chosen by its Language
// attribute among the classic SAPI voices and the OneCore voices that
// Windows' Settings install; where no English voice is installed (or,
// under Wine, the one voice names no language and cannot speak) the
// speaker is unavailable. Listing the voices and making one take longer
// than a frame, so every call to SAPI is made on a worker thread of its
// own (COM's multithreaded apartment), and the window never waits. The
// worker is detached and shares its state with the speaker, as on Linux:
// the speaker's end tells it to end and waits a moment at most.
#include <windows.h>
#include <sapi.h>
#include <sphelper.h>

#include <QMetaObject>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SapiVoices.h"
#include "Speaker.h"

namespace voice {

namespace {

// How long the speaker's end waits for the worker to purge and let go
// of the voice; a worker stuck in a call is not waited for.
constexpr std::chrono::milliseconds kHangUpWait(100);
// How long a Stop waits for SAPI to report the voice done after the purge.
constexpr DWORD kSilentWait = 500;

class SapiSpeaker;

// What the speaker and its worker share, under the mutex.
struct Mailbox {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  struct Phrase {
    std::wstring text;
    int rate;
  };
  std::optional<Phrase> say;  // the newest phrase not yet handed to SAPI
  int stops = 0;              // Stops not yet answered
  bool ending = false;
  bool ended = false;
  // Where the worker tells what it found; null once the speaker is gone.
  SapiSpeaker* speaker = nullptr;
};

// The worker's side: COM, the voice and the calls to SAPI.
class SapiWorker {
 public:
  explicit SapiWorker(std::shared_ptr<Mailbox> mailbox) : mailbox_(std::move(mailbox)) {}

  void Run();

 private:
  bool Connect();
  void Say(const Mailbox::Phrase& phrase);
  void Silence();
  void ReportAvailable(bool available);
  void ReportStopped(int stops);

  std::shared_ptr<Mailbox> mailbox_;
  ISpVoice* voice_ = nullptr;
};

class SapiSpeaker : public Speaker {
 public:
  SapiSpeaker() {
    mailbox_->speaker = this;
    // Detached: the program's end never waits for a call that hangs. The
    // worker keeps the mailbox alive as long as it needs it.
    std::thread([mailbox = mailbox_] { SapiWorker(mailbox).Run(); }).detach();
  }
  ~SapiSpeaker() override {
    std::unique_lock lock(mailbox_->mutex);
    mailbox_->speaker = nullptr;
    mailbox_->ending = true;
    mailbox_->wake.notify_one();
    mailbox_->done.wait_for(lock, kHangUpWait, [this] { return mailbox_->ended; });
  }

  bool Available() const override { return available_; }
  void Say(const QString& text, double rate) override {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->say = Mailbox::Phrase{text.toStdWString(), SapiRate(rate)};
    mailbox_->wake.notify_one();
  }
  void Stop() override {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->say.reset();
    ++mailbox_->stops;
    mailbox_->wake.notify_one();
  }

  void SetAvailable(bool available) {
    if (available == available_) return;
    available_ = available;
    emit AvailableChanged(available);
  }

 private:
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  // Not known to be missing until the worker has looked.
  bool available_ = true;
};

void SapiWorker::Run() {
  // SpVoice lives in any apartment; this thread has no window to serve.
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  ReportAvailable(Connect());
  for (;;) {
    std::optional<Mailbox::Phrase> say;
    int stops = 0;
    {
      std::unique_lock lock(mailbox_->mutex);
      mailbox_->wake.wait(lock, [this] { return mailbox_->ending || mailbox_->say || mailbox_->stops > 0; });
      if (mailbox_->ending) break;
      say.swap(mailbox_->say);
      std::swap(stops, mailbox_->stops);
    }
    // A Stop empties the phrase, so a phrase beside stops came after them.
    if (stops > 0) {
      Silence();
      ReportStopped(stops);
    }
    if (say) Say(*say);
  }
  // What is being said ends with the program.
  if (voice_) voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
  Release(voice_);
  if (com) CoUninitialize();
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->ended = true;
  mailbox_->done.notify_one();
}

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

void SapiWorker::Say(const Mailbox::Phrase& phrase) {
  // Without a voice, a press looks again.
  if (!voice_) {
    ReportAvailable(Connect());
    if (!voice_) return;
  }
  voice_->SetRate(phrase.rate);
  const HRESULT spoken = voice_->Speak(phrase.text.c_str(),
                                       SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr);
  // A voice that cannot speak (Wine has no engine) is no voice.
  if (FAILED(spoken)) {
    Release(voice_);
    ReportAvailable(false);
  }
}

// Purges what is being said and waits, a moment at most, for SAPI to
// report the voice done.
void SapiWorker::Silence() {
  if (!voice_) return;
  voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
  voice_->WaitUntilDone(kSilentWait);
}

void SapiWorker::ReportStopped(int stops) {
  const std::lock_guard lock(mailbox_->mutex);
  if (!mailbox_->speaker) return;
  for (int i = 0; i < stops; ++i)
    QMetaObject::invokeMethod(mailbox_->speaker, &Speaker::Stopped, Qt::QueuedConnection);
}

void SapiWorker::ReportAvailable(bool available) {
  const std::lock_guard lock(mailbox_->mutex);
  if (!mailbox_->speaker) return;
  // Queued to the window's thread; dropped if the speaker goes first.
  QMetaObject::invokeMethod(
      mailbox_->speaker, [speaker = mailbox_->speaker, available] { speaker->SetAvailable(available); },
      Qt::QueuedConnection);
}

}  // namespace

std::unique_ptr<Speaker> MakeSystemSpeaker() { return std::make_unique<SapiSpeaker>(); }

}  // namespace voice
