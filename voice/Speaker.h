// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The system's voice, which reads an English phrase aloud: speech-dispatcher
// through its client library on Linux (SpeakerPosix.cpp), SAPI on Windows
// (SpeakerWin.cpp). Every call returns at once, and the speech goes on in
// the system's speech service; a new phrase or Stop cuts off the one
// before.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace voice {

class Speaker : public QObject {
  Q_OBJECT

 public:
  // Rates as a share of the voice's normal pace.
  static constexpr double kNormalRate = 1.0;
  static constexpr double kSlowRate = 0.7;

  ~Speaker() override = default;
  // Whether an English voice can speak, as far as the speaker knows.
  virtual bool Available() const = 0;
  // Speaks text in American English at rate times the normal pace,
  // cutting off what was being said. Without a voice it first looks again,
  // for a voice or a speech service that came since, and says nothing if
  // there is still none.
  virtual void Say(const QString& text, double rate) = 0;
  // Cuts off what is being said. Every Stop is answered by one Stopped,
  // never from inside Stop: once the speech service has confirmed that the
  // voice fell silent, or soon where nothing was being said.
  virtual void Stop() = 0;

 signals:
  void AvailableChanged(bool available);
  void Stopped();
};

// Where no voice exists: never available, says nothing.
class SilentSpeaker : public Speaker {
 public:
  bool Available() const override { return false; }
  void Say(const QString&, double) override {}
  void Stop() override {
    QMetaObject::invokeMethod(this, &Speaker::Stopped, Qt::QueuedConnection);
  }
};

using SpeakerMaker = std::function<std::unique_ptr<Speaker>()>;

// The system's voice (one file per system).
std::unique_ptr<Speaker> MakeSystemSpeaker();

// The voice to take among SAPI voices, by each one's Language attribute
// (hexadecimal language ids separated by ';', empty where it has none):
// the first US English one (409), else the first of any English (primary
// language 09, e.g. 809), else -1.
int ChooseVoice(const QStringList& languages);

// Windows keeps two lists of voices: the classic SAPI ones and the
// OneCore ones that Settings installs. The choice runs over both: US
// English first, then any English, from either; the classic list first
// among equals.
struct VoiceChoice {
  enum List { kNone, kClassic, kOneCore };
  List list = kNone;
  int index = -1;
};
VoiceChoice ChooseVoice(const QStringList& classic, const QStringList& oneCore);

// The speech-dispatcher output module to speak English with: the current
// one where it speaks English, else the first of modules that does; empty
// where none does. The modules that always carry English (espeak-ng,
// espeak, festival, flite, pico) are known by name, so espeak-ng's 13,000
// voices are never listed; any other, but "dummy" (which only says that
// no voice is installed), is asked through listsEnglish.
QString ChooseSpeechModule(const QString& current, const QStringList& modules,
                           const std::function<bool(const QString&)>& listsEnglish);

// SAPI's rate (-10 to 10, each step about a tenth of a tripling of the
// pace) nearest to a share of the normal pace.
int SapiRate(double rate);

// What a learner hears for a phrase line: topic 12's "verb — example" is
// the verb, a pause, then the example, and a mark after the verb such as
// "(BrE)" is not read.
QString SpokenText(const QString& line);

}  // namespace voice
