// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Linux: speech-dispatcher through its own client library, libspeechd.
// The voice is asked for by language (American English), so nothing lists
// the server's voices: espeak-ng alone has about 13,000, and listing them
// takes seconds. Connecting may start the server (autospawn) and wait for
// it, so every call to the server is made on a worker thread of its own,
// and the window never waits. The worker is detached and shares its state
// with the speaker: the speaker's end tells it to close and waits a moment
// at most, never for a connect that hangs, so the program ends at once in
// every state.
#include <libspeechd.h>

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>

#include "Speaker.h"

namespace voice {

namespace {

// speech-dispatcher's rate (-100 to 100) runs the pace between the
// module's slowest and its normal one: espeak-ng's 80 and 175 words a
// minute, so a share of the normal pace is a rate below 0 this far down.
constexpr double kSlowestShare = 80.0 / 175.0;

int SpeechdRate(double share) {
  if (share >= 1.0) return 0;
  return static_cast<int>(std::lround(std::max(-1.0, (share - 1.0) / (1.0 - kSlowestShare)) * 100));
}

// How long the speaker's end waits for the worker to hang up: a connected
// worker takes a millisecond. One still connecting is not waited for: it
// ends with the process.
constexpr std::chrono::milliseconds kHangUpWait(100);

class SpeechdSpeaker;

// What the speaker and its worker share, under the mutex.
struct Mailbox {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  struct Phrase {
    std::string text;
    int rate;
  };
  std::optional<Phrase> say;  // the newest phrase not yet handed to the server
  int stops = 0;              // Stops not yet answered
  bool ending = false;
  bool ended = false;
  // The worker waits in spd_open2, for a server that may never answer.
  bool connecting = false;
  // Where the worker tells what it found; null once the speaker is gone.
  SpeechdSpeaker* speaker = nullptr;
};

// The worker's side: the connection and the calls to the server.
class SpeechdWorker {
 public:
  explicit SpeechdWorker(std::shared_ptr<Mailbox> mailbox) : mailbox_(std::move(mailbox)) {}

  void Run();

 private:
  bool Connect();
  void HangUp();
  void Say(const Mailbox::Phrase& phrase);
  void ReportAvailable(bool available);
  void ReportStopped(int stops);
  void SetConnecting(bool connecting) {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->connecting = connecting;
  }

  std::shared_ptr<Mailbox> mailbox_;
  SPDConnection* connection_ = nullptr;
  bool english_ = false;
  bool spoken_ = false;
  // The rate set on this connection; none yet, so the first phrase sets
  // it, whatever the server's default.
  static constexpr int kNoRate = -1000;
  int rate_ = kNoRate;
};

class SpeechdSpeaker : public Speaker {
 public:
  SpeechdSpeaker() {
    mailbox_->speaker = this;
    // Detached: the program's end never waits for a server that does not
    // answer. The worker keeps the mailbox alive as long as it needs it.
    std::thread([mailbox = mailbox_] { SpeechdWorker(mailbox).Run(); }).detach();
  }
  ~SpeechdSpeaker() override {
    std::unique_lock lock(mailbox_->mutex);
    mailbox_->speaker = nullptr;
    mailbox_->ending = true;
    mailbox_->wake.notify_one();
    if (!mailbox_->connecting)
      mailbox_->done.wait_for(lock, kHangUpWait, [this] { return mailbox_->ended; });
  }

  bool Available() const override { return available_; }
  void Say(const QString& text, double rate) override {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->say = Mailbox::Phrase{text.toStdString(), SpeechdRate(rate)};
    mailbox_->wake.notify_one();
  }
  // Answered by the worker once the server has cancelled the speech; at
  // once while the worker waits for a connection, since nothing of this
  // speaker can be heard then.
  void Stop() override {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->say.reset();
    if (mailbox_->connecting) {
      QMetaObject::invokeMethod(this, &Speaker::Stopped, Qt::QueuedConnection);
      return;
    }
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
  // Not known to be missing until the server has answered.
  bool available_ = true;
};

void SpeechdWorker::Run() {
  // A write to a server that went away must fail, not end the program.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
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
      if (spoken_) spd_cancel(connection_);
      spoken_ = false;
      ReportStopped(stops);
    }
    if (say) Say(*say);
  }
  // What is being said ends with the program.
  if (spoken_) spd_cancel(connection_);
  HangUp();
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->ended = true;
  mailbox_->done.notify_one();
}

// Opens a new connection (starting the server where the system lets
// clients do so) and asks for American English on a module that speaks
// English. True when a voice can speak; otherwise it hangs up, so that the
// next look asks a server that may have been restarted with a voice since.
bool SpeechdWorker::Connect() {
  HangUp();
  char* error = nullptr;
  SetConnecting(true);
  connection_ = spd_open2("zarvo", "listen", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  SetConnecting(false);
  std::free(error);
  if (!connection_) return false;
  rate_ = kNoRate;
  // Every server lists at least its dummy module: no list is a connection
  // that failed, never a server without English.
  QStringList modules;
  char** names = spd_list_modules(connection_);
  if (!names) {
    HangUp();
    return false;
  }
  for (char** name = names; *name; ++name) modules << QString::fromUtf8(*name);
  free_spd_modules(names);
  QString current;
  if (char* name = spd_get_output_module(connection_)) {
    current = QString::fromUtf8(name);
    std::free(name);
  }
  // Only a module not known to speak English is asked for its voices,
  // and only for its own; the module asked last is the one still set, so
  // the current one needs no setting again.
  const QString module = ChooseSpeechModule(current, modules, [this](const QString& name) {
    if (spd_set_output_module(connection_, name.toUtf8().constData()) != 0) return false;
    bool english = false;
    if (SPDVoice** voices = spd_list_synthesis_voices(connection_)) {
      for (SPDVoice** voice = voices; *voice && !english; ++voice)
        english = (*voice)->language && QString::fromUtf8((*voice)->language).startsWith("en");
      free_spd_voices(voices);
    }
    return english;
  });
  english_ = !module.isEmpty() &&
             (module == current || spd_set_output_module(connection_, module.toUtf8().constData()) == 0) &&
             spd_set_language(connection_, "en-US") == 0;
  if (!english_) HangUp();
  return english_;
}

void SpeechdWorker::HangUp() {
  if (connection_) spd_close(connection_);
  connection_ = nullptr;
  english_ = false;
  spoken_ = false;
}

// Says the phrase. A phrase of priority "text" cuts off the text being
// said, so no cancel goes first. A connection the server has dropped (it
// ended, or was restarted) is made again once.
void SpeechdWorker::Say(const Mailbox::Phrase& phrase) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Without a voice, a press looks again.
    if (!english_) {
      ReportAvailable(Connect());
      if (!english_) return;
    }
    // Each call is a round trip to the server before the phrase starts:
    // only those that change something are made.
    bool ok = true;
    if (phrase.rate != rate_) {
      ok = spd_set_voice_rate(connection_, phrase.rate) == 0;
      if (ok) rate_ = phrase.rate;
    }
    if (ok && spd_say(connection_, SPD_TEXT, phrase.text.c_str()) >= 0) {
      spoken_ = true;
      return;
    }
    HangUp();
  }
  ReportAvailable(false);
}

void SpeechdWorker::ReportStopped(int stops) {
  const std::lock_guard lock(mailbox_->mutex);
  if (!mailbox_->speaker) return;
  for (int i = 0; i < stops; ++i)
    QMetaObject::invokeMethod(mailbox_->speaker, &Speaker::Stopped, Qt::QueuedConnection);
}

void SpeechdWorker::ReportAvailable(bool available) {
  const std::lock_guard lock(mailbox_->mutex);
  if (!mailbox_->speaker) return;
  // Queued to the window's thread; dropped if the speaker goes first.
  QMetaObject::invokeMethod(
      mailbox_->speaker, [speaker = mailbox_->speaker, available] { speaker->SetAvailable(available); },
      Qt::QueuedConnection);
}

}  // namespace

std::unique_ptr<Speaker> MakeSystemSpeaker() { return std::make_unique<SpeechdSpeaker>(); }

}  // namespace voice
