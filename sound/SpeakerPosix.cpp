// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Linux: speech-dispatcher through Qt TextToSpeech. With no server the
// engine reports the state Error; a look again makes a new engine, which
// connects to a server started since.
#include <QLocale>
#include <QTextToSpeech>
#include <algorithm>

#include "Speaker.h"

namespace sound {

namespace {

// speech-dispatcher's rate (Qt's -1 to 1 times 100) runs the pace between
// the module's slowest and its normal one: espeak-ng's 80 and 175 words a
// minute, so a share of the normal pace is a rate below 0 this far down.
constexpr double kSlowestShare = 80.0 / 175.0;

double QtRate(double share) {
  if (share >= 1.0) return 0.0;
  return std::max(-1.0, (share - 1.0) / (1.0 - kSlowestShare));
}

class SpeechdSpeaker : public Speaker {
 public:
  SpeechdSpeaker() { Connect(); }

  bool Available() const override { return available_; }
  void Recheck() override {
    if (!available_) Connect();
  }
  void Say(const QString& text, double rate) override {
    if (!available_) return;
    engine_->stop();
    engine_->setRate(QtRate(rate));
    engine_->say(text);
  }
  void Stop() override {
    if (available_) engine_->stop();
  }

 private:
  void Connect() {
    engine_ = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
    connect(engine_.get(), &QTextToSpeech::stateChanged, this, [this] { Update(); });
    Update();
  }

  // American English where the server has it, else any English voice.
  bool ChooseEnglish() {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QList<QLocale> locales = engine_->availableLocales();
    if (locales.contains(us)) {
      engine_->setLocale(us);
      return true;
    }
    for (const QLocale& locale : locales) {
      if (locale.language() != QLocale::English) continue;
      engine_->setLocale(locale);
      return true;
    }
    return false;
  }

  void Update() {
    const bool now = engine_->state() != QTextToSpeech::Error &&
                     (english_ || (english_ = ChooseEnglish()));
    if (now == available_) return;
    available_ = now;
    if (!now) english_ = false;
    emit AvailableChanged(now);
  }

  std::unique_ptr<QTextToSpeech> engine_;
  bool available_ = false;
  bool english_ = false;
};

}  // namespace

std::unique_ptr<Speaker> MakeSystemSpeaker() { return std::make_unique<SpeechdSpeaker>(); }

}  // namespace sound
