// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Linux: speech-dispatcher through Qt TextToSpeech. Connecting to the
// server (which may start it, and then waits for its voice modules) and
// listing its voices take from milliseconds to seconds, so the engine
// lives on a thread of its own and the window never waits for it. With no
// server the engine reports the state Error; the next phrase makes a new
// engine, which connects to a server started since.
#include <QLocale>
#include <QMetaObject>
#include <QTextToSpeech>
#include <QThread>
#include <algorithm>
#include <atomic>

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

// The engine's side, on the speech thread.
class Voice : public QObject {
  Q_OBJECT

 public:
  void Connect() {
    if (english_ && engine_->state() != QTextToSpeech::Error) return;
    engine_ = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
    connect(engine_.get(), &QTextToSpeech::stateChanged, this, &Voice::Tell);
    english_ = engine_->state() != QTextToSpeech::Error && ChooseEnglish();
    Tell();
  }
  void Say(const QString& text, double rate) {
    Connect();
    if (!english_) return;
    // Each call is a round trip to the server before the phrase starts:
    // only those that change something are made.
    if (engine_->state() == QTextToSpeech::Speaking) engine_->stop();
    if (engine_->rate() != QtRate(rate)) engine_->setRate(QtRate(rate));
    engine_->say(text);
  }
  void Stop() {
    if (english_) engine_->stop();
  }

 signals:
  void Told(bool available);

 private:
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
  void Tell() { emit Told(english_ && engine_->state() != QTextToSpeech::Error); }

  std::unique_ptr<QTextToSpeech> engine_;
  bool english_ = false;
};

class SpeechdSpeaker : public Speaker {
 public:
  SpeechdSpeaker() {
    voice_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, voice_, &QObject::deleteLater);
    connect(voice_, &Voice::Told, this, &SpeechdSpeaker::Heard);
    thread_.start();
    QMetaObject::invokeMethod(voice_, &Voice::Connect);
  }
  ~SpeechdSpeaker() override {
    thread_.quit();
    thread_.wait();
  }

  bool Available() const override { return available_; }
  void Say(const QString& text, double rate) override {
    QMetaObject::invokeMethod(voice_, [voice = voice_, text, rate] { voice->Say(text, rate); });
  }
  void Stop() override { QMetaObject::invokeMethod(voice_, &Voice::Stop); }

 private:
  void Heard(bool available) {
    if (available == available_) return;
    available_ = available;
    emit AvailableChanged(available);
  }

  QThread thread_;
  Voice* voice_ = new Voice;
  // Not known to be missing until the engine has answered.
  bool available_ = true;
};

}  // namespace

std::unique_ptr<Speaker> MakeSystemSpeaker() { return std::make_unique<SpeechdSpeaker>(); }

}  // namespace sound

#include "SpeakerPosix.moc"
