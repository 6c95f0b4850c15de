// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The recorder on a fake microphone that plays a script of tones, quiet,
// hiss and zeros: when an attempt ends, what of it is kept, played and
// written, the names of the files, and files that cannot be written or
// should not be read. And SDL's own capture path on its disk driver.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>

#include "FileLimit.h"
#include "Support.h"
#include "sound/Recorder.h"
#include "sound/Recordings.h"
#include "sound/SdlMicrophone.h"
#include "sound/Take.h"

using sound::Recorder;
using sound::Samples;
using sound::Take;

namespace {

constexpr int kRate = sound::kRecordRate;
constexpr std::size_t kBlock = 441;  // deliberately no whole number of frames

std::size_t At(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// A script: parts separated by ";", each a kind and its length in seconds:
// "tone" (speech-loud, 220 Hz), "soft" (soft speech), "syllables" (tone
// bursts of 0.15 s with gaps of 0.1 s), "quiet" (nothing but the bed),
// "click" (5 ms at full scale). bed is a hiss under everything, its peak
// amplitude; 0 gives digital zeros where nothing else sounds.
Samples Script(const QString& script, int bed) {
  Samples out;
  std::mt19937 random(37);
  std::uniform_int_distribution<int> hiss(-bed, bed);
  for (const QString& part : script.split(';', Qt::SkipEmptyParts)) {
    const QStringList words = part.simplified().split(' ');
    const QString kind = words[0];
    const double seconds = words.size() > 1 ? words[1].toDouble() : 0.005;
    const std::size_t start = out.size(), count = At(seconds);
    for (std::size_t i = 0; i < count; ++i) {
      const double t = double(i) / kRate;
      double value = 0;
      if (kind == "tone") value = 8000 * std::sin(2 * std::numbers::pi * 220 * t);
      if (kind == "soft") value = 800 * std::sin(2 * std::numbers::pi * 220 * t);
      if (kind == "syllables" && std::fmod(t, 0.25) < 0.15)
        value = 8000 * std::sin(2 * std::numbers::pi * 220 * t);
      if (kind == "click") value = 32767;
      out.push_back(static_cast<std::int16_t>(std::clamp(
          value + (bed ? hiss(random) : 0), -32768.0, 32767.0)));
    }
    Q_ASSERT(out.size() == start + count);
  }
  return out;
}

// Where a slice lies in the whole, looked for near where it should.
qsizetype Offset(const Samples& whole, const Samples& slice, std::size_t near) {
  const std::size_t from = near > 1000 ? near - 1000 : 0;
  for (std::size_t at = from; at <= near + 1000 && at + slice.size() <= whole.size(); ++at) {
    if (std::equal(slice.begin(), slice.end(), whole.begin() + qsizetype(at))) return qsizetype(at);
  }
  return -1;
}

// Hands the recorder scripted blocks as SDL's audio thread would: from the
// test itself (Say), or from a thread of its own that plays the script
// four times as fast as a microphone would, and then zeros until closed.
// It may be gone, refuse to open, or report itself stopped.
class FakeMicrophone : public sound::Microphone {
 public:
  struct State {
    std::atomic<bool> present{true};
    std::atomic<bool> refuses{false};
    std::atomic<bool> stopped{false};
    std::atomic<bool> hangs{false};  // its thread sends nothing more
    std::atomic<int> opens{0}, closes{0};
    std::atomic<bool> open{false};
  };
  FakeMicrophone(std::shared_ptr<State> state, Samples threaded = {}, int pace = 7)
      : state_(std::move(state)), threaded_(std::move(threaded)), pace_(pace) {}
  ~FakeMicrophone() override { Close(); }

  bool Present() override { return state_->present; }
  bool Open(Block block) override {
    if (!state_->present || state_->refuses) return false;
    {
      std::lock_guard lock(mutex_);
      block_ = std::move(block);
    }
    if (!threaded_.empty()) {
      stop_ = false;
      thread_ = std::thread([this] {
        const Samples zeros(kBlock);
        for (std::size_t at = 0; !stop_; at += kBlock) {
          if (!state_->hangs) {
            if (at < threaded_.size())
              block_(threaded_.data() + at, std::min(kBlock, threaded_.size() - at));
            else
              block_(zeros.data(), zeros.size());
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(pace_));
        }
      });
    }
    state_->open = true;
    ++state_->opens;
    return true;
  }
  bool Stopped() override { return state_->stopped; }
  void Close() override {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    if (state_->open) ++state_->closes;
    state_->open = false;
    block_ = nullptr;
  }
  // The samples, in blocks, as if captured now.
  void Say(const Samples& samples) {
    std::lock_guard lock(mutex_);
    for (std::size_t at = 0; at < samples.size() && block_; at += kBlock)
      block_(samples.data() + at, std::min(kBlock, samples.size() - at));
  }

 private:
  std::shared_ptr<State> state_;
  Samples threaded_;
  int pace_;  // ms between blocks: 7 is four times a microphone's pace
  std::mutex mutex_;
  Block block_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

// A recorder on a fake microphone, its signals, the sound it plays and a
// folder for its files.
struct Fixture {
  support::RecordingBackend backend;
  QTemporaryDir dir;
  std::shared_ptr<FakeMicrophone::State> state = std::make_shared<FakeMicrophone::State>();
  FakeMicrophone* microphone;
  std::unique_ptr<Recorder> recorder;
  std::unique_ptr<QSignalSpy> ended, finished, levels;

  explicit Fixture(Samples threaded = {}, int pace = 7) {
    auto fake = std::make_unique<FakeMicrophone>(state, std::move(threaded), pace);
    microphone = fake.get();
    recorder = std::make_unique<Recorder>(std::move(fake));
    ended = std::make_unique<QSignalSpy>(recorder.get(), &Recorder::Ended);
    finished = std::make_unique<QSignalSpy>(recorder.get(), &Recorder::Finished);
    levels = std::make_unique<QSignalSpy>(recorder.get(), &Recorder::LevelChanged);
  }
  QString Path(const QString& name = "topic-01/phrase-001-00000000.wav") const {
    return dir.path() + "/" + name;
  }
  Recorder::Outcome Outcome(int i = 0) const {
    return finished->at(i).at(2).value<Recorder::Outcome>();
  }
  // Starts an attempt, and waits until the microphone has opened on the
  // recorder's thread.
  bool Start(const QString& path) {
    const int before = state->opens;
    return recorder->Start(path) && QTest::qWaitFor([&] { return state->opens > before; });
  }
  bool Start() { return Start(Path()); }
};

// Whether a new file can be made in folder; root makes one anywhere, and
// Windows in a read-only folder.
bool CanMakeFileIn(const QString& folder) {
  QFile probe(folder + "/probe");
  const bool made = probe.open(QIODevice::WriteOnly);
  if (made) probe.remove();
  return made;
}

// Every file under a folder, however deep.
QStringList FilesUnder(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  return files;
}

}  // namespace

class tst_recorder : public QObject {
  Q_OBJECT

 private slots:
  void stopRules_data();
  void stopRules();
  void trimming_data();
  void trimming();
  void level_data();
  void level();

  void endsPlaysAndKeeps_data();
  void endsPlaysAndKeeps();
  void cancelKeepsAndPlaysNothing();
  void nothingHeard_data();
  void nothingHeard();
  void microphoneComesLater();
  void microphoneGoes_data();
  void microphoneGoes();
  void microphoneWillNotOpen();
  void levelWhileRecording();
  void playsAKeptRecordingInALaterRun();
  void recordingStopsThePlayback();
  void closingWhileWriting();
  void closingWhileRecording();

  void names_data();
  void names();
  void writtenWholeOrNotAtAll_data();
  void writtenWholeOrNotAtAll();
  void unkeptTakePlaysInThisRun();
  void latestTakeWins();
  void unkeptTakesAreBounded();
  void readRefuses_data();
  void readRefuses();

  void sdlMicrophone_data();
  void sdlMicrophone();
};

// ---- The stop rules, the trimming and the level, on Take alone ----

void tst_recorder::stopRules_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<int>("bed");
  QTest::addColumn<double>("endsAt");  // seconds; -1: not within the script
  QTest::addColumn<bool>("heard");

  QTest::newRow("quiet after speech") << "quiet 0.5; tone 1; quiet 3" << 30 << 3.0 << true;
  QTest::newRow("quiet before speech does not stop it")
      << "quiet 2.5; tone 1; quiet 3" << 30 << 5.0 << true;
  QTest::newRow("a pause shorter than the quiet")
      << "tone 1; quiet 1.2; tone 0.5; quiet 3" << 30 << 4.2 << true;
  QTest::newRow("soft speech in a quiet room") << "quiet 1; soft 1; quiet 3" << 30 << 3.5 << true;
  QTest::newRow("speech over a steady hiss") << "quiet 1; tone 1; quiet 3" << 1200 << 3.5 << true;
  QTest::newRow("speech over a loud hiss") << "quiet 1; tone 1; quiet 3" << 3000 << 3.5 << true;
  QTest::newRow("talking on reaches the longest")
      << "syllables 16" << 30 << Take::kLongest << true;
  QTest::newRow("zeros end soon") << "quiet 16" << 0 << Take::kOnlyZeros << false;
  QTest::newRow("a quiet room is not zeros")
      << "quiet 16" << 1 << Take::kLongest << false;
  QTest::newRow("a sound before then") << "quiet 2.9; tone 0.01; quiet 16" << 0
                                            << Take::kLongest << false;
  QTest::newRow("a steady hiss is not speech") << "quiet 16" << 3000 << Take::kLongest << false;
  QTest::newRow("a click is not speech") << "quiet 0.5; click; quiet 3" << 30 << -1.0 << false;
  QTest::newRow("not yet ended") << "quiet 0.5; tone 1; quiet 1.3" << 30 << -1.0 << true;
}

void tst_recorder::stopRules() {
  QFETCH(QString, script);
  QFETCH(int, bed);
  QFETCH(double, endsAt);
  QFETCH(bool, heard);
  const Samples sound = Script(script, bed);
  Take take;
  double ended = -1;
  for (std::size_t at = 0; at < sound.size() && ended < 0; at += kBlock) {
    const std::size_t count = std::min(kBlock, sound.size() - at);
    if (take.Feed(sound.data() + at, count)) ended = double(take.All().size()) / kRate;
  }
  // Within a block and a frame of where the rule says.
  QVERIFY2(std::abs(ended - endsAt) <= 0.05,
           qPrintable(QString("ended at %1 s, not %2 s").arg(ended).arg(endsAt)));
  QCOMPARE(take.HeardSpeech(), heard);
  if (endsAt == Take::kLongest) QCOMPARE(take.All().size(), At(Take::kLongest));
  // Once ended it stays ended and takes no more.
  if (ended > 0) {
    const std::size_t size = take.All().size();
    QVERIFY(take.Feed(sound.data(), kBlock));
    QCOMPARE(take.All().size(), size);
  }
}

void tst_recorder::trimming_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<double>("from");  // seconds of the script kept; both 0: nothing
  QTest::addColumn<double>("to");
  const double m = Take::kMargin;
  QTest::newRow("quiet on both sides") << "quiet 2; tone 1; quiet 2" << 2 - m << 3 + m;
  QTest::newRow("speech from the first moment") << "tone 1; quiet 2" << 0.0 << 1 + m;
  QTest::newRow("stopped while speaking") << "quiet 1; tone 1" << 1 - m << 2.0;
  QTest::newRow("speech from first to last") << "tone 1" << 0.0 << 1.0;
  QTest::newRow("two words, the pause kept")
      << "quiet 1; tone 0.5; quiet 0.8; tone 0.5; quiet 2" << 1 - m << 2.8 + m;
  // The click of the press that stops it, and of the one that started it.
  QTest::newRow("a click after the speech")
      << "quiet 1; tone 1; quiet 0.6; click; quiet 0.1" << 1 - m << 2 + m;
  QTest::newRow("a click before the speech") << "click; quiet 0.6; tone 1; quiet 2"
                                             << 0.605 - m << 1.605 + m;
  QTest::newRow("nothing heard") << "quiet 3" << 0.0 << 0.0;
  QTest::newRow("nothing but clicks") << "quiet 1; click; quiet 1; click; quiet 1" << 0.0 << 0.0;
}

void tst_recorder::trimming() {
  QFETCH(QString, script);
  QFETCH(double, from);
  QFETCH(double, to);
  const Samples sound = Script(script, 30);
  Take take;
  for (std::size_t at = 0; at < sound.size(); at += kBlock)
    take.Feed(sound.data() + at, std::min(kBlock, sound.size() - at));
  const Samples kept = take.Trimmed();
  if (to == 0) {
    QVERIFY(kept.empty());
    return;
  }
  const std::size_t frame = kRate / 50;
  QVERIFY2(std::abs(double(kept.size()) - double(At(to - from))) <= 2 * frame,
           qPrintable(QString("kept %1 s").arg(double(kept.size()) / kRate)));
  const qsizetype offset = Offset(sound, kept, At(from));
  QVERIFY2(offset >= 0, "the kept sound is not a piece of the take");
  QVERIFY(std::abs(double(offset) - double(At(from))) <= frame);
}

void tst_recorder::level_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<int>("bed");
  QTest::addColumn<float>("least");
  QTest::addColumn<float>("most");
  QTest::newRow("zeros") << "quiet 0.05" << 0 << 0.0f << 0.0f;
  QTest::newRow("a quiet room") << "quiet 0.05" << 30 << 0.0f << 0.1f;
  QTest::newRow("soft speech") << "soft 0.05" << 0 << 0.25f << 0.55f;
  QTest::newRow("speech") << "tone 0.05" << 0 << 0.6f << 0.9f;
  QTest::newRow("speech, then zeros") << "tone 0.5; quiet 0.05" << 0 << 0.0f << 0.0f;
  QTest::newRow("full scale") << "click 0.05" << 0 << 0.99f << 1.0f;
}

void tst_recorder::level() {
  QFETCH(QString, script);
  QFETCH(int, bed);
  QFETCH(float, least);
  QFETCH(float, most);
  const Samples sound = Script(script, bed);
  Take take;
  // The last block is the last 0.05 s.
  const std::size_t last = sound.size() - At(0.05);
  take.Feed(sound.data(), last);
  take.Feed(sound.data() + last, sound.size() - last);
  QVERIFY2(take.Level() >= least && take.Level() <= most,
           qPrintable(QString::number(take.Level())));
}

// ---- The recorder ----

void tst_recorder::endsPlaysAndKeeps_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("by itself") << "itself";
  QTest::newRow("by itself, on the audio thread") << "thread";
  QTest::newRow("by a press") << "press";
}

void tst_recorder::endsPlaysAndKeeps() {
  QFETCH(QString, how);
  const Samples sound = Script("quiet 1; tone 1; quiet 2", 30);
  Fixture f(how == "thread" ? sound : Samples{});
  // Counted where it is emitted: on the audio thread.
  std::atomic<int> first{0};
  QObject::connect(f.recorder.get(), &Recorder::FirstBlock, f.recorder.get(), [&] { ++first; },
                   Qt::DirectConnection);
  QVERIFY(f.Start());
  QVERIFY(f.recorder->Recording());
  QVERIFY(!f.recorder->Start(f.Path()));  // one attempt at a time
  if (how == "itself") f.microphone->Say(sound);
  if (how == "press") {
    f.microphone->Say(Script("quiet 1; tone 1; quiet 0.5", 30));
    f.recorder->Stop();
  }
  QTRY_COMPARE(f.ended->count(), 1);
  QVERIFY(!f.recorder->Recording());
  QTRY_COMPARE(f.state->closes.load(), 1);
  QCOMPARE(first.load(), 1);
  // Played at once: the speech with its margins.
  QCOMPARE(f.backend.log.size(), 2);
  QVERIFY(f.backend.log[0].startsWith("open recorder "));
  QVERIFY(f.backend.log[0].endsWith(" samples at 16000"));
  QCOMPARE(f.backend.log[1], QString("play recorder"));
  const Samples played = *f.backend.samples.at(0);
  const double seconds = double(played.size()) / kRate;
  QVERIFY2(std::abs(seconds - (1 + 2 * Take::kMargin)) < 0.05, qPrintable(QString::number(seconds)));
  QVERIFY(f.recorder->HasRecording(f.Path()));
  // Then written, and what is on the disk is what was played.
  QTRY_COMPARE(f.finished->count(), 1);
  QCOMPARE(f.Outcome(), Recorder::Outcome::Kept);
  QCOMPARE(sound::ReadRecording(f.Path()), played);
  QCOMPARE(FilesUnder(f.dir.path()), QStringList{f.Path()});
  QVERIFY(f.recorder->HasRecording(f.Path()));
}

void tst_recorder::cancelKeepsAndPlaysNothing() {
  Fixture f;
  QVERIFY(f.Start());
  f.microphone->Say(Script("quiet 0.5; tone 1; quiet 0.5", 30));
  f.recorder->Cancel();
  QVERIFY(!f.recorder->Recording());
  QTRY_COMPARE(f.state->closes.load(), 1);
  // The audio thread would have ended it by now; nothing comes of it.
  f.microphone->Say(Script("quiet 2", 30));
  QTest::qWait(200);
  QCOMPARE(f.ended->count(), 0);
  QCOMPARE(f.finished->count(), 0);
  QCOMPARE(f.backend.log, QStringList{});
  QVERIFY(!f.recorder->HasRecording(f.Path()));
  QCOMPARE(FilesUnder(f.dir.path()), QStringList{});
  // A new attempt starts afresh.
  QVERIFY(f.Start());
  f.recorder->Cancel();
}

void tst_recorder::nothingHeard_data() {
  QTest::addColumn<QString>("script");
  QTest::addColumn<int>("bed");
  QTest::addColumn<bool>("press");
  QTest::newRow("a muted microphone, pressed") << "quiet 3" << 0 << true;
  QTest::newRow("a muted microphone, by itself") << "quiet 16" << 0 << false;
  QTest::newRow("a hissing room, to the longest") << "quiet 16" << 3000 << false;
}

void tst_recorder::nothingHeard() {
  QFETCH(QString, script);
  QFETCH(int, bed);
  QFETCH(bool, press);
  Fixture f;
  QVERIFY(f.Start());
  f.microphone->Say(Script(script, bed));
  if (press) f.recorder->Stop();
  QTRY_COMPARE(f.finished->count(), 1);
  QCOMPARE(f.Outcome(), Recorder::Outcome::Silent);
  QCOMPARE(f.ended->count(), 1);
  QCOMPARE(f.backend.log, QStringList{});
  QVERIFY(!f.recorder->HasRecording(f.Path()));
  QCOMPARE(FilesUnder(f.dir.path()), QStringList{});
}

void tst_recorder::microphoneComesLater() {
  Fixture f;
  f.state->present = false;
  QVERIFY(!f.recorder->MicrophonePresent());
  QVERIFY(!f.recorder->Start(f.Path()));
  QVERIFY(!f.recorder->Recording());
  QCOMPARE(f.state->opens.load(), 0);
  f.state->present = true;
  QVERIFY(f.recorder->MicrophonePresent());
  QVERIFY(f.Start());
  QVERIFY(f.recorder->Recording());
  f.recorder->Cancel();
}

void tst_recorder::microphoneGoes_data() {
  QTest::addColumn<QString>("what");
  QTest::addColumn<int>("bed");
  QTest::addColumn<int>("most");  // ms from what happened to the end; 0: no end
  QTest::addColumn<Recorder::Outcome>("outcome");
  QTest::newRow("unplugged: it sends nothing more")
      << "hangs" << 30 << 2000 << Recorder::Outcome::Disconnected;
  QTest::newRow("lost: it reports itself stopped")
      << "stopped" << 30 << 600 << Recorder::Outcome::Disconnected;
  // At four times a microphone's pace: the zeros' 3 s take 0.75 s.
  QTest::newRow("nothing but zeros") << "" << 0 << 2000 << Recorder::Outcome::Silent;
  QTest::newRow("a quiet room goes on") << "" << 30 << 0 << Recorder::Outcome::Silent;
}

// A microphone that goes while recording ends the attempt at once, and one
// that gives only zeros within seconds; a quiet room is heard out.
void tst_recorder::microphoneGoes() {
  QFETCH(QString, what);
  QFETCH(int, bed);
  QFETCH(int, most);
  QFETCH(Recorder::Outcome, outcome);
  Fixture f(Script("quiet 30", bed));
  QVERIFY(f.Start());
  QTRY_VERIFY(f.levels->count() >= 3);
  QElapsedTimer since;
  since.start();
  if (what == "hangs") f.state->hangs = true;
  if (what == "stopped") f.state->stopped = true;
  if (most == 0) {
    // Six seconds of a quiet room: well past the zeros' three.
    QTest::qWait(1500);
    QVERIFY(f.recorder->Recording());
    QCOMPARE(f.ended->count(), 0);
    f.recorder->Cancel();
    return;
  }
  QTRY_COMPARE_WITH_TIMEOUT(f.finished->count(), 1, 5000);
  QVERIFY2(since.elapsed() <= most, qPrintable(QString("%1 ms").arg(since.elapsed())));
  QCOMPARE(f.Outcome(), outcome);
  QCOMPARE(f.ended->count(), 1);
  QVERIFY(!f.recorder->Recording());
  QTRY_COMPARE(f.state->closes.load(), 1);
  QCOMPARE(f.backend.log, QStringList{});
  QCOMPARE(FilesUnder(f.dir.path()), QStringList{});
}

// A microphone that is there but will not open (another program holds it,
// or the system refuses it) ends the attempt as soon as it fails.
void tst_recorder::microphoneWillNotOpen() {
  Fixture f;
  f.state->refuses = true;
  QVERIFY(f.recorder->MicrophonePresent());
  QVERIFY(f.recorder->Start(f.Path()));
  QTRY_COMPARE(f.finished->count(), 1);
  QCOMPARE(f.Outcome(), Recorder::Outcome::Unopened);
  QCOMPARE(f.finished->at(0).at(0).toString(), f.Path());
  QCOMPARE(f.ended->count(), 1);
  QVERIFY(!f.recorder->Recording());
  QCOMPARE(f.state->opens.load(), 0);
  // Once free, the next press records.
  f.state->refuses = false;
  QVERIFY(f.Start());
  f.recorder->Cancel();
}

void tst_recorder::levelWhileRecording() {
  Fixture f;
  QVERIFY(f.Start());
  f.microphone->Say(Script("tone 0.2", 0));
  QTRY_VERIFY(f.levels->count() >= 3);
  QVERIFY(f.levels->last().at(0).toFloat() > 0.6f);
  f.microphone->Say(Script("quiet 0.2", 0));
  const qsizetype seen = f.levels->count();
  QTRY_VERIFY(f.levels->count() > seen);
  QCOMPARE(f.levels->last().at(0).toFloat(), 0.0f);
  f.recorder->Cancel();
  // No level once it has ended.
  const qsizetype last = f.levels->count();
  QTest::qWait(150);
  QCOMPARE(f.levels->count(), last);
}

void tst_recorder::playsAKeptRecordingInALaterRun() {
  Fixture f;
  const Samples earlier = Script("tone 0.5", 0);
  QVERIFY(sound::WriteRecording(f.Path(), earlier));
  QVERIFY(f.recorder->HasRecording(f.Path()));
  QVERIFY(!f.recorder->HasRecording(f.Path("topic-01/phrase-002-00000000.wav")));
  f.recorder->Play(f.Path());
  QCOMPARE(f.backend.log, (QStringList{"open recorder 8000 samples at 16000", "play recorder"}));
  QCOMPARE(*f.backend.samples.at(0), earlier);
  f.recorder->StopPlaying();
  QCOMPARE(f.backend.log.last(), QString("close recorder"));
  // No recording: nothing plays.
  f.backend.log.clear();
  f.recorder->Play(f.Path("topic-01/phrase-002-00000000.wav"));
  QCOMPARE(f.backend.log, QStringList{});
}

void tst_recorder::recordingStopsThePlayback() {
  Fixture f;
  QVERIFY(sound::WriteRecording(f.Path(), Script("tone 0.5", 0)));
  f.recorder->Play(f.Path());
  QVERIFY(f.Start());
  QCOMPARE(f.backend.log.last(), QString("close recorder"));
  // And nothing plays while it records.
  f.recorder->Play(f.Path());
  QCOMPARE(f.backend.log.last(), QString("close recorder"));
  f.recorder->Cancel();
}

void tst_recorder::closingWhileWriting() {
  // Closing at once after the end: the take is on the disk whole.
  auto f = std::make_unique<Fixture>();
  QVERIFY(f->Start());
  f->microphone->Say(Script("quiet 0.5; tone 1", 30));
  f->recorder->Stop();
  const Samples played = *f->backend.samples.at(0);
  f->recorder.reset();
  QCOMPARE(sound::ReadRecording(f->Path()), played);
  QCOMPARE(FilesUnder(f->dir.path()), QStringList{f->Path()});
}

void tst_recorder::closingWhileRecording() {
  // At a microphone's own pace: the attempt is far from its end.
  auto f = std::make_unique<Fixture>(Script("quiet 0.5; syllables 20", 30), 27);
  QVERIFY(f->Start());
  QTRY_VERIFY(f->levels->count() > 0);
  const auto state = f->state;
  f->recorder.reset();
  QCOMPARE(state->closes.load(), 1);
  QCOMPARE(f->backend.log, QStringList{});
  QCOMPARE(FilesUnder(f->dir.path()), QStringList{});
}

// ---- Names and files ----

void tst_recorder::names_data() {
  QTest::addColumn<int>("topic");
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("english");
  QTest::addColumn<int>("otherTopic");
  QTest::addColumn<int>("otherLine");
  QTest::addColumn<QString>("otherEnglish");
  QTest::addColumn<bool>("same");
  QTest::newRow("the same phrase") << 3 << 12 << "a going concern" << 3 << 12
                                   << "a going concern" << true;
  QTest::newRow("spaces tidied") << 3 << 12 << "a going concern" << 3 << 12
                                 << " a  going concern " << true;
  QTest::newRow("the line changed") << 3 << 12 << "a going concern" << 3 << 12
                                    << "a growing concern" << false;
  QTest::newRow("the case changed") << 3 << 12 << "a going concern" << 3 << 12
                                    << "A going concern" << false;
  QTest::newRow("another line, same words") << 3 << 12 << "to sign" << 3 << 13 << "to sign"
                                            << false;
  QTest::newRow("another topic") << 3 << 12 << "to sign" << 4 << 12 << "to sign" << false;
}

void tst_recorder::names() {
  QFETCH(int, topic);
  QFETCH(int, line);
  QFETCH(QString, english);
  QFETCH(int, otherTopic);
  QFETCH(int, otherLine);
  QFETCH(QString, otherEnglish);
  QFETCH(bool, same);
  const QString folder = "/data/zarvo/recordings";
  const QString a = sound::RecordingPath(folder, topic, line, english);
  const QString b = sound::RecordingPath(folder, otherTopic, otherLine, otherEnglish);
  QCOMPARE(a == b, same);
  // A teacher finds them by topic, then by line.
  const std::tuple<QString, int, int> both[] = {{a, topic, line}, {b, otherTopic, otherLine}};
  for (const auto& [path, t, l] : both) {
    const QRegularExpression form(QString("^%1/topic-%2/phrase-%3-[0-9a-f]{8}\\.wav$")
                                      .arg(QRegularExpression::escape(folder))
                                      .arg(t, 2, 10, QChar('0'))
                                      .arg(l, 3, 10, QChar('0')));
    QVERIFY2(form.match(path).hasMatch(), qPrintable(path));
  }
  // In the learner's own data folder.
  QVERIFY(sound::RecordingsFolder().endsWith("/zarvo/recordings"));
  if (QSysInfo::kernelType() != "winnt") {
    qputenv("XDG_DATA_HOME", "/home/learner/data");
    QCOMPARE(sound::RecordingsFolder(), QString("/home/learner/data/zarvo/recordings"));
    qunsetenv("XDG_DATA_HOME");
  }
}

void tst_recorder::writtenWholeOrNotAtAll_data() {
  QTest::addColumn<QString>("obstacle");
  QTest::newRow("a file where the folder goes") << "file";
  QTest::newRow("a folder that cannot be written") << "read-only";
  QTest::newRow("a full disk") << "full";
  QTest::newRow("a disk full half way") << "half";
}

void tst_recorder::writtenWholeOrNotAtAll() {
  QFETCH(QString, obstacle);
  QTemporaryDir dir;
  const QString folder = dir.path() + "/topic-01";
  const QString path = folder + "/phrase-001-00000000.wav";
  const Samples earlier = Script("tone 0.3", 0), later = Script("quiet 0.2; tone 1", 30);
  std::unique_ptr<FileLimit> limit;
  if (obstacle == "file") {
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
  } else {
    QVERIFY(sound::WriteRecording(path, earlier));
    if (obstacle == "read-only") {
      QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
      if (CanMakeFileIn(folder)) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("Root writes anywhere, and Windows lets a read-only folder take new files");
      }
    } else {
      // A whole recording fits, the larger one does not; "half" lets half
      // of it in first.
      limit = std::make_unique<FileLimit>(obstacle == "full" ? 1024 : qint64(later.size()));
      if (!limit->Holds()) QSKIP("This system cannot limit the size of a file");
    }
  }
  QVERIFY(!sound::WriteRecording(path, later));
  limit.reset();
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Nothing half written beside it, and the earlier recording as it was.
  if (obstacle == "file") {
    QCOMPARE(FilesUnder(dir.path()), QStringList{folder});
  } else {
    QCOMPARE(FilesUnder(dir.path()), QStringList{path});
    QCOMPARE(sound::ReadRecording(path), earlier);
  }
  // Once the obstacle is gone it is written whole.
  if (obstacle == "file") QVERIFY(QFile::remove(folder));
  QVERIFY(sound::WriteRecording(path, later));
  QCOMPARE(sound::ReadRecording(path), later);
}

void tst_recorder::unkeptTakePlaysInThisRun() {
  Fixture f;
  QFile blocker(f.dir.path() + "/topic-01");
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  QVERIFY(f.Start());
  f.microphone->Say(Script("quiet 0.5; tone 1; quiet 2", 30));
  QTRY_COMPARE(f.finished->count(), 1);
  QCOMPARE(f.Outcome(), Recorder::Outcome::NotKept);
  QCOMPARE(f.backend.log.size(), 2);  // played back all the same
  QVERIFY(f.recorder->HasRecording(f.Path()));
  const Samples take = *f.backend.samples.at(0);
  f.recorder->Play(f.Path());
  QCOMPARE(f.backend.log.size(), 5);  // close, open, play
  QCOMPARE(f.backend.log[4], QString("play recorder"));
  QCOMPARE(*f.backend.samples.at(1), take);
  QCOMPARE(FilesUnder(f.dir.path()), QStringList{blocker.fileName()});
  // Another run knows nothing of it.
  Fixture later;
  QVERIFY(!later.recorder->HasRecording(f.Path()));
}

void tst_recorder::latestTakeWins() {
  Fixture f;
  for (const char* script : {"quiet 0.5; tone 1; quiet 0.3", "quiet 0.5; tone 0.5; quiet 0.3"}) {
    QVERIFY(f.Start());
    f.microphone->Say(Script(script, 30));
    f.recorder->Stop();
  }
  QTRY_COMPARE(f.finished->count(), 2);
  // Each outcome names its attempt.
  for (int i : {0, 1}) {
    QCOMPARE(f.finished->at(i).at(0).toString(), f.Path());
    QCOMPARE(f.finished->at(i).at(1).toInt(), i + 1);
  }
  QCOMPARE(f.recorder->Attempt(), 2);
  QCOMPARE(sound::ReadRecording(f.Path()), *f.backend.samples.at(1));
  f.recorder->Play(f.Path());
  QCOMPARE(*f.backend.samples.at(2), *f.backend.samples.at(1));
}

void tst_recorder::unkeptTakesAreBounded() {
  // A full disk for a whole run: the takes it could not keep stay playable,
  // but only so many of them.
  Fixture f;
  QFile blocker(f.dir.path() + "/topic-01");
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  const Samples phrase = Script("quiet 0.3; tone 0.5; quiet 0.3", 30);
  const int takes = 40;
  for (int line = 1; line <= takes; ++line) {
    QVERIFY(f.Start(f.Path(QString("topic-01/phrase-%1.wav").arg(line))));
    f.microphone->Say(phrase);
    f.recorder->Stop();
    QTRY_COMPARE(f.finished->count(), line);
  }
  int held = 0;
  for (int line = 1; line <= takes; ++line)
    held += f.recorder->HasRecording(f.Path(QString("topic-01/phrase-%1.wav").arg(line)));
  QVERIFY2(held >= 16 && held < takes, qPrintable(QString::number(held)));
  // The latest are the ones kept.
  QVERIFY(f.recorder->HasRecording(f.Path(QString("topic-01/phrase-%1.wav").arg(takes))));
  QVERIFY(!f.recorder->HasRecording(f.Path("topic-01/phrase-1.wav")));
}

void tst_recorder::readRefuses_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<qint64>("size");  // grown to this size (sparse), if more
  QTest::addColumn<int>("samples");  // read; 0: refused

  // A recording of three samples as WriteRecording writes it, to spoil.
  QTemporaryDir dir;
  QVERIFY(sound::WriteRecording(dir.path() + "/ok.wav", Samples{1, -2, 3}));
  QFile file(dir.path() + "/ok.wav");
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray ok = file.readAll();
  QCOMPARE(ok.size(), 44 + 6);
  auto with = [&](int at, QByteArray part) { return QByteArray(ok).replace(at, part.size(), part); };

  QTest::newRow("a recording") << ok << qint64(0) << 3;
  QTest::newRow("empty") << QByteArray() << qint64(0) << 0;
  QTest::newRow("garbage") << QByteArray(5000, '\x7f') << qint64(0) << 0;
  QTest::newRow("the header alone") << ok.left(40) << qint64(0) << 0;
  QTest::newRow("data claimed beyond the end") << with(40, QByteArray("\xff\xff\x00\x00", 4))
                                               << qint64(0) << 0;
  QTest::newRow("stereo") << with(22, QByteArray("\x02\x00", 2)) << qint64(0) << 0;
  QTest::newRow("another rate") << with(24, QByteArray("\x44\xac\x00\x00", 4)) << qint64(0) << 0;
  QTest::newRow("8-bit") << with(34, QByteArray("\x08\x00", 2)) << qint64(0) << 0;
  QTest::newRow("a recording of a gigabyte")
      << with(40, QByteArray("\x00\x00\x00\x40", 4)) << (qint64(1) << 30) << 0;
}

void tst_recorder::readRefuses() {
  QFETCH(QByteArray, bytes);
  QFETCH(qint64, size);
  QFETCH(int, samples);
  QTemporaryDir dir;
  QFile file(dir.path() + "/take.wav");
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  if (size) QVERIFY(file.resize(size));
  file.close();
  QCOMPARE(int(sound::ReadRecording(file.fileName()).size()), samples);
  // Neither a folder nor nothing at all is a recording.
  QVERIFY(sound::ReadRecording(dir.path()).empty());
  QVERIFY(sound::ReadRecording(dir.path() + "/none.wav").empty());
}

// ---- SDL's capture path ----

void tst_recorder::sdlMicrophone_data() {
  QTest::addColumn<QString>("driver");
  QTest::addColumn<bool>("present");
  QTest::addColumn<double>("kept");  // seconds; 0: nothing heard
  // The disk driver reads what it captures from a file: a phrase and then,
  // at the file's end, zeros.
  QTest::newRow("disk") << "disk" << true << 1 + 2 * Take::kMargin;
  // The dummy driver captures zeros.
  QTest::newRow("dummy") << "dummy" << true << 0.0;
  QTest::newRow("no driver") << "none-at-all" << false << 0.0;
}

void tst_recorder::sdlMicrophone() {
  QFETCH(QString, driver);
  QFETCH(bool, present);
  QFETCH(double, kept);
  support::RecordingBackend backend;
  QTemporaryDir dir;
  const Samples phrase = Script("quiet 0.5; tone 1", 30);
  QFile input(dir.path() + "/microphone.raw");
  QVERIFY(input.open(QIODevice::WriteOnly));
  input.write(reinterpret_cast<const char*>(phrase.data()), qint64(phrase.size() * 2));
  input.close();
  qputenv("SDL_AUDIODRIVER", driver.toUtf8());
  qputenv("SDL_DISKAUDIOFILEIN", QDir::toNativeSeparators(input.fileName()).toUtf8());
  // At its own pace, one block's time a block: SDL 2.26 on Windows reads
  // the delay's variable into the buffer that holds the input file's name.
  qunsetenv("SDL_DISKAUDIODELAY");
  Recorder recorder(sound::MakeSdlMicrophone());
  QSignalSpy finished(&recorder, &Recorder::Finished);
  std::atomic<int> first{0};
  QObject::connect(&recorder, &Recorder::FirstBlock, &recorder, [&] { ++first; },
                   Qt::DirectConnection);
  const QString path = dir.path() + "/take.wav";
  QCOMPARE(recorder.MicrophonePresent(), present);
  QCOMPARE(recorder.Start(path), present);
  if (!present) return;
  QTRY_COMPARE(first.load(), 1);
  if (kept == 0) {
    QTest::qWait(300);
    recorder.Stop();
  }
  QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
  if (kept == 0) {
    QCOMPARE(finished[0][2].value<Recorder::Outcome>(), Recorder::Outcome::Silent);
    return;
  }
  QCOMPARE(finished[0][2].value<Recorder::Outcome>(), Recorder::Outcome::Kept);
  const Samples written = sound::ReadRecording(path);
  QVERIFY2(std::abs(double(written.size()) / kRate - kept) < 0.05,
           qPrintable(QString::number(double(written.size()) / kRate)));
  QVERIFY(Offset(phrase, Samples(written.begin(), written.end() - qsizetype(At(Take::kMargin))),
                 At(0.5 - Take::kMargin)) >= 0);
  QCOMPARE(*backend.samples.at(0), written);
}

ZARVO_TEST_MAIN(tst_recorder)
#include "tst_recorder.moc"
