// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Linux: speech-dispatcher through its own client library, libspeechd.
// The voice is asked for by language (American English), so nothing lists
// the server's voices: espeak-ng alone has about 13,000, and listing them
// takes seconds. Connecting may start the server (autospawn) and wait for
// it, so every call to the server is made on the WorkerSpeaker's worker
// thread, and the window never waits; the speaker's end never waits for a
// connect that hangs.
#include <libspeechd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <pthread.h>
#include <string>

#include "Speaker.h"
#include "WorkerSpeaker.h"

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

// The worker's side: the connection and the calls to the server.
class SpeechdWorker final : public SpeechWorker {
 public:
  // A write to a server that went away must fail, not end the program.
  SpeechdWorker() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  }
  // What is being said ends with the program.
  ~SpeechdWorker() override {
    Silence();
    HangUp();
  }

  bool Connect() override;
  bool Say(const QString& text, double rate) override;
  void Silence() override {
    if (spoken_) spd_cancel(connection_);
    spoken_ = false;
  }
  void HangUp() override;
  // A connection the server has dropped (it ended, or was restarted) is
  // made again once.
  int Tries() const override { return 2; }

 private:
  SPDConnection* connection_ = nullptr;
  bool spoken_ = false;
  // The rate set on this connection; none yet, so the first phrase sets
  // it, whatever the server's default.
  static constexpr int kNoRate = -1000;
  int rate_ = kNoRate;
};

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
  const bool english =
      !module.isEmpty() &&
      (module == current || spd_set_output_module(connection_, module.toUtf8().constData()) == 0) &&
      spd_set_language(connection_, "en-US") == 0;
  if (!english) HangUp();
  return english;
}

void SpeechdWorker::HangUp() {
  if (connection_) spd_close(connection_);
  connection_ = nullptr;
  spoken_ = false;
}

// Says the phrase. A phrase of priority "text" cuts off the text being
// said, so no cancel goes first.
bool SpeechdWorker::Say(const QString& text, double rate) {
  // Each call is a round trip to the server before the phrase starts:
  // only those that change something are made.
  const int speechdRate = SpeechdRate(rate);
  if (speechdRate != rate_) {
    if (spd_set_voice_rate(connection_, speechdRate) != 0) return false;
    rate_ = speechdRate;
  }
  if (spd_say(connection_, SPD_TEXT, text.toStdString().c_str()) < 0) return false;
  spoken_ = true;
  return true;
}

}  // namespace

std::unique_ptr<Speaker> MakeSystemSpeaker() {
  return std::make_unique<WorkerSpeaker>([] { return std::make_unique<SpeechdWorker>(); });
}

}  // namespace voice
