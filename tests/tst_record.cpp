// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// "Record" and "Play back" in Step 1's phrase view, on a fake microphone
// fed by the test and the recording sound backend: an attempt that ends by
// itself, by a second press or by "Play back" is played back and kept;
// what ends it unkept, before any cue or speech sounds; "Play back" on
// phrases with and without a recording, in this run and the next; no
// microphone; a microphone that hears nothing, and a folder where nothing
// can be kept; the keyboard and screen readers; the picture of the take
// beside a made-up model, or alone where no voice makes one, after the take
// and after "Play back" in a new run, and gone with the phrase or a new
// recording, also while it is still being made. The recordings go to a
// data folder of the test's own.
#include <QAccessible>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <condition_variable>
#include <numbers>
#include <optional>

#include "Program.h"
#include "sound/Take.h"
#include "step1/MicrophoneHelp.h"
#include "Accessible.h"
#include "sound/Take.h"
#include "step1/MelodyMaker.h"
#include "step1/PhraseFile.h"

using support::Click;
using support::ClickOn;
using support::Program;

namespace {

// Gives Step 1 a recorder on a fake microphone, and logs the capture with
// the sounds (a backend made before the program, which closes its players
// as it ends).
struct Microphone {
  std::shared_ptr<support::MicrophoneState> state = std::make_shared<support::MicrophoneState>();
  support::RecordingBackend& sounds;
  int made = 0;
  explicit Microphone(support::RecordingBackend& backend, bool present = true,
                      sound::Recorder::Save save = sound::WriteRecording)
      : sounds(backend) {
    state->present = present;
    state->log = &sounds.log;
    step1->MakeRecorder = [this, save] {
      ++made;
      return std::make_unique<sound::Recorder>(std::make_unique<support::FakeMicrophone>(state),
                                               save);
    };
  }
  void Appear() {
    std::lock_guard lock(state->mutex);
    state->present = true;
  }
  // Sets what the fake microphone does, under its lock.
  template <class F>
  void Change(F change) {
    std::lock_guard lock(state->mutex);
    change(*state);
  }
  // Waits until the recorder's thread has opened the microphone for the
  // latest attempt.
  void WaitOpen() {
    QTRY_VERIFY(state->Opened(step1->Recorder()->Attempt()));
  }
  // Speech after a breath of the room's quiet, against which it is told;
  // then more than the quiet that ends an attempt by itself.
  void Say(double seconds = 1.0) {
    WaitOpen();
    state->Send(0.5, 0);
    state->Send(seconds, 8000);
  }
  void Quiet(double seconds = sound::Take::kQuietAfterSpeech + 0.5) { state->Send(seconds, 0); }
  // What the backend heard since a mark.
  QStringList Since(qsizetype mark) const { return sounds.log.mid(mark); }
};

void ChooseTopic(int topic) {
  step1->Show();
  QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(step1)));
  Click(step1, step1->HotSpot(topic)->BoundsRect().center());
  QVERIFY(step1->BitBtn2->Visible() && step1->BitBtn3->Visible());
  QTRY_VERIFY(step1->Recorder());
}

void Record() { ClickOn(step1, step1->BitBtn2); }
void PlayBack() { ClickOn(step1, step1->BitBtn3); }

const QPoint kLeftArrow(70, 255), kRightArrow(720, 255);
void Next() {
  support::Move(step1, kRightArrow);
  Click(step1, kRightArrow);
}
void Previous() {
  support::Move(step1, kLeftArrow);
  Click(step1, kLeftArrow);
}

// Every file under the recordings folder.
QStringList Kept() {
  QStringList files;
  QDirIterator it(sound::RecordingsFolder(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  return files;
}

// The backend's lines for the cue FILE, and for the learner's recordings,
// which play from memory ("open recorder N samples at RATE").
QStringList Cues(const QStringList& log, const QString& file) {
  return log.filter(QRegularExpression("^open \\S+ " + QRegularExpression::escape(file) + "$"));
}
QStringList Playbacks(const QStringList& log) {
  return log.filter(QRegularExpression("^open recorder \\d+ samples at 16000$"));
}
// Writes recordings once let through, the first failing: a disk that
// hangs, then fails, then works again. Its state lives as long as the
// recorder's writer, which may outlive the test.
class SlowDisk {
 public:
  ~SlowDisk() { LetThrough(); }
  sound::Recorder::Save Save() {
    return [state = state_](const QString& path, const sound::Samples& samples) {
      std::unique_lock lock(state->mutex);
      state->open.wait(lock, [&] { return state->through; });
      const bool kept = state->failures-- <= 0 && sound::WriteRecording(path, samples);
      ++state->written;
      return kept;
    };
  }
  void LetThrough() {
    std::lock_guard lock(state_->mutex);
    state_->through = true;
    state_->open.notify_all();
  }
  int Written() {
    std::lock_guard lock(state_->mutex);
    return state_->written;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable open;
    bool through = false;
    int failures = 1;
    int written = 0;  // writes over, failed or not
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A voice that answers each stop late, or never (its speech service hung).
class LateVoice : public voice::Speaker {
 public:
  explicit LateVoice(int ms) : ms_(ms) {}
  bool Available() const override { return true; }
  void Say(const QString&, double) override {}
  void Stop() override {
    if (ms_ >= 0) QTimer::singleShot(ms_, this, &Speaker::Stopped);
  }

 private:
  int ms_;
};

// How long a playback lasts, in seconds.
double Seconds(const QString& playback) {
  return playback.section(QLatin1Char(' '), 2, 2).toDouble() / sound::kRecordRate;
}

// The model of every phrase: a 220 Hz tone of 0.6 s between short pauses,
// said as one word; or none, as where no voice makes one.
voice::Model ToneModel(bool made) {
  voice::Model model;
  if (!made) return model;
  model.rate = sound::kRecordRate;
  model.samples.assign(std::size_t(1.0 * model.rate), 0);
  for (std::size_t i = std::size_t(0.2 * model.rate); i < std::size_t(0.8 * model.rate); ++i)
    model.samples[i] = std::int16_t(8000 * std::sin(2 * std::numbers::pi * 220 * double(i) / model.rate));
  model.words.push_back({QStringLiteral("tone"), 0.2, 0.8});
  return model;
}

// Gives Step 1 its model maker on ToneModel, and the melody maker, whose
// pictures wait while held.
struct Pictures {
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int waiting = 0;
  };
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();

  explicit Pictures(bool model = true) {
    step1->MakeModels = [model] {
      return std::make_unique<voice::ModelMaker>([model](const QString&) { return ToneModel(model); });
    };
    step1->MakeMelody = [gate = gate] {
      return std::make_unique<melody::MelodyMaker>(
          melody::PrepareModel, [gate](const melody::ModelVoice* model, const sound::Samples& take) {
            std::unique_lock lock(gate->mutex);
            ++gate->waiting;
            gate->changed.notify_all();
            gate->changed.wait(lock, [&] { return !gate->held; });
            --gate->waiting;
            return melody::MakeView(model, take, sound::kRecordRate);
          });
    };
  }
  ~Pictures() { Hold(false); }
  void Hold(bool held) {
    const std::lock_guard lock(gate->mutex);
    gate->held = held;
    gate->changed.notify_all();
  }
  // Whether a picture is being made.
  bool Making() {
    const std::lock_guard lock(gate->mutex);
    return gate->waiting > 0;
  }
};

// What readers hear of the picture: its description, or none where it is
// not on show.
std::optional<QString> PictureDescription() {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(step1->Widget());
  for (int i = 0; i < window->childCount(); ++i)
    if (window->child(i)->text(QAccessible::Name) == "Melody and pace")
      return window->child(i)->text(QAccessible::Description);
  return std::nullopt;
}

}  // namespace

class tst_record : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void recordedPlayedBackAndKept_data();
  void recordedPlayedBackAndKept();
  void endsUnkept_data();
  void endsUnkept();
  void playBackPerPhrase();
  void noMicrophone();
  void notes_data();
  void notes();
  void noteOfTheLatestAttempt_data();
  void noteOfTheLatestAttempt();
  void microphoneGoes_data();
  void microphoneGoes();
  void microphoneWillNotOpen();
  void voiceIsNotTheLearner_data();
  void voiceIsNotTheLearner();
  void noteFits_data();
  void noteFits();
  void keyboardAndReaders();
  void pictureOfTheTake_data();
  void pictureOfTheTake();
  void pictureGoes_data();
  void pictureGoes();
  void pictureInANewRun();

 private:
  QTemporaryDir data_;
};

// Recordings go to the test's own data folder, never the user's.
void tst_record::initTestCase() {
  QVERIFY(data_.isValid());
  qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
  if (!sound::RecordingsFolder().startsWith(data_.path())) QStandardPaths::setTestModeEnabled(true);
  const QString folder = sound::RecordingsFolder();
  QVERIFY2(folder.startsWith(data_.path()) || folder.contains(QLatin1String("qttest")),
           qPrintable(folder));
}

// The folder that holds the recordings folder: a file in its place makes
// it impossible to keep anything, even for root.
QString Holder() { return QFileInfo(sound::RecordingsFolder()).absolutePath(); }

void tst_record::init() {
  QFile::remove(Holder());
  QDir(sound::RecordingsFolder()).removeRecursively();
}

void tst_record::recordedPlayedBackAndKept_data() {
  QTest::addColumn<QString>("end");
  QTest::newRow("quiet after speech") << "quiet";
  QTest::newRow("second press") << "record";
  QTest::newRow("play back pressed") << "play back";
}

// Record → speech → the end → played back once and kept, "Play back"
// un-muted; all the while no cue and no speech.
void tst_record::recordedPlayedBackAndKept() {
  QFETCH(QString, end);
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  ChooseTopic(3);
  QVERIFY(!step1->BitBtn2->Muted());
  QVERIFY(step1->BitBtn3->Muted());
  const QString path = step1->PhraseRecording();
  QVERIFY(path.contains(QLatin1String("topic-03")));
  const qsizetype mark = microphone.sounds.log.size();
  Record();
  QVERIFY(step1->Recorder()->Recording());
  QVERIFY(step1->BitBtn2->Active());
  QCOMPARE(step1->BitBtn2->Shown().Path(), QString("step1/BitBtn2Active.jpg"));
  microphone.Say();
  // The level shows while the voice is heard: a tone at -12 dB.
  QTRY_VERIFY(step1->BitBtn2->Level() > 0.5f);
  if (end == "quiet")
    microphone.Quiet();
  else if (end == "record")
    Record();
  else
    PlayBack();
  QTRY_VERIFY(!step1->BitBtn2->Active());
  QVERIFY(!step1->Recorder()->Recording());
  QTRY_VERIFY(!microphone.state->Open());
  QTRY_VERIFY(QFile::exists(path));
  QVERIFY(!step1->BitBtn3->Muted());
  QCOMPARE(Kept(), QStringList{path});
  // Played back once: the second of speech with its margins, the quiet
  // after it trimmed. The microphone closes on the recorder's thread; the
  // take was sealed as the attempt ended, so the playback is not in it.
  QTRY_VERIFY(microphone.Since(mark).contains("microphone closed"));
  const QStringList heard = microphone.Since(mark);
  QCOMPARE(heard.first(), QString("microphone open"));
  const QStringList played = Playbacks(heard);
  QCOMPARE(played.size(), 1);
  QVERIFY2(Seconds(played.first()) > 0.9 && Seconds(played.first()) < 1.7,
           qPrintable(played.first()));
  QCOMPARE(heard.filter(QRegularExpression("^open ")), played);  // and no cue
  QVERIFY(!step1->Label25->Visible());
  QVERIFY(program.reports.texts.isEmpty());
  // "Play back" plays the file again.
  const qsizetype again = microphone.sounds.log.size();
  PlayBack();
  QCOMPARE(Playbacks(microphone.Since(again)), played);
}

void tst_record::endsUnkept_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("cue");  // whether the action plays a cue
  QTest::newRow("next") << "next" << true;
  QTest::newRow("previous") << "previous" << true;
  QTest::newRow("back") << "back" << true;
  QTest::newRow("listen") << "listen" << false;
  QTest::newRow("close") << "close" << false;
}

// A page turn, "Back", "Listen" or closing the window ends the attempt
// without keeping or playing it, before the action's cue.
void tst_record::endsUnkept() {
  QFETCH(QString, action);
  QFETCH(bool, cue);
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  ChooseTopic(3);
  Record();
  microphone.Say();
  QVERIFY(step1->Recorder()->Recording());
  const qsizetype mark = microphone.sounds.log.size();
  if (action == "next") {
    Next();
  } else if (action == "previous") {
    Previous();
  } else if (action == "back") {
    ClickOn(step1, step1->Panel2);
  } else if (action == "listen") {
    ClickOn(step1, step1->BitBtn1);
  } else {
    step1->Close();
    QVERIFY(!step1->Visible());
  }
  QVERIFY(!step1->Recorder()->Recording());
  QVERIFY(!step1->BitBtn2->Active());
  QTRY_VERIFY(!microphone.state->Open());
  QTRY_VERIFY(microphone.Since(mark).contains("microphone closed"));
  const QStringList heard = microphone.Since(mark);
  QCOMPARE(Cues(heard, "1.wav").size(), cue ? 1 : 0);
  // Whatever comes later, nothing was kept or played.
  microphone.Quiet();
  QTest::qWait(200);
  QVERIFY2(Kept().isEmpty(), qPrintable(Kept().join(' ')));
  QCOMPARE(Playbacks(microphone.Since(mark)), QStringList());
  QVERIFY(!step1->Label25->Visible());
  QVERIFY(program.reports.texts.isEmpty());
}

// "Play back" is there only for a phrase with a recording: after paging
// away and back, and in a new run of the program.
void tst_record::playBackPerPhrase() {
  QString first;
  {
    support::RecordingBackend sounds;
    Program program;
    Microphone microphone(sounds);
    ChooseTopic(4);
    QVERIFY(step1->BitBtn3->Muted());
    // A press on the muted button plays nothing.
    const qsizetype mark = microphone.sounds.log.size();
    PlayBack();
    QCOMPARE(microphone.Since(mark), QStringList());
    first = step1->PhraseRecording();
    Record();
    microphone.Say();
    microphone.Quiet();
    QTRY_VERIFY(QFile::exists(first));
    QVERIFY(!step1->BitBtn3->Muted());
    Next();
    QVERIFY(step1->BitBtn3->Muted());
    QVERIFY(step1->PhraseRecording() != first);
    Previous();
    QVERIFY(!step1->BitBtn3->Muted());
    ClickOn(step1, step1->Panel2);
    ChooseTopic(5);  // the same line of another topic
    QVERIFY(step1->BitBtn3->Muted());
  }
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  ChooseTopic(4);
  QCOMPARE(step1->PhraseRecording(), first);
  QTRY_VERIFY(!step1->BitBtn3->Muted());
  const qsizetype mark = microphone.sounds.log.size();
  PlayBack();
  QCOMPARE(Playbacks(microphone.Since(mark)).size(), 1);
}

// No microphone: the muted look, and why, to the pointer and to readers; a
// press records nothing and the lessons go on; the first press after one
// appears records.
void tst_record::noMicrophone() {
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds, false);
  ChooseTopic(3);
  QTRY_VERIFY(step1->BitBtn2->Muted());
  const QString why("No microphone was found");
  QCOMPARE(step1->BitBtn2->Widget()->toolTip(), why);
  QCOMPARE(step1->BitBtn2->Widget()->accessibleDescription(), why);
  QCOMPARE(step1->BitBtn2->Shown().Path(), QString("step1/BitBtn2Muted.jpg"));
  Record();
  QVERIFY(!step1->Recorder()->Recording());
  QVERIFY(!step1->BitBtn2->Active());
  QVERIFY(program.reports.texts.isEmpty());
  Next();
  QCOMPARE(step1->CurrentPhrase, 2);
  microphone.Appear();
  Record();
  QVERIFY(step1->Recorder()->Recording());
  QVERIFY(!step1->BitBtn2->Muted());
  QCOMPARE(step1->BitBtn2->Widget()->toolTip(), QString("Recording. Press again to stop."));
  Record();
  QTRY_VERIFY(!step1->BitBtn2->Active());
  QCOMPARE(step1->BitBtn2->Widget()->toolTip(), QString());
  QCOMPARE(microphone.made, 1);
}

void tst_record::notes_data() {
  QTest::addColumn<QString>("cause");
  QTest::addColumn<QString>("note");
  QTest::newRow("silent microphone") << "silent" << SilentMicrophoneNote();
  QTest::newRow("folder cannot be made") << "unwritable"
                                         << "This recording could not be saved.";
}

// What became of an attempt that was not kept is a short note beside the
// buttons, gone at the next page turn; nothing modal, nothing in the way.
// Screen readers meet it as a notification, which they announce as it
// shows (e2e_record.sh hears that through AT-SPI), and as the description
// of "Record".
void tst_record::notes() {
  QFETCH(QString, cause);
  QFETCH(QString, note);
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  ChooseTopic(3);
  if (cause == "unwritable") {
    QDir(Holder()).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(Holder()).absolutePath()));
    QFile blocker(Holder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
  }
  const qsizetype mark = microphone.sounds.log.size();
  const QStringList windows = program.VisibleWindows();
  Record();
  if (cause == "silent") {
    microphone.WaitOpen();
    microphone.Quiet(1.0);
    Record();
  } else {
    microphone.Say();
    microphone.Quiet();
  }
  QTRY_VERIFY(step1->Label25->Visible());
  QCOMPARE(step1->Label25->Caption(), note);
  QAccessibleInterface* reader = screens::AccessibleOf(step1->Label25);
  QCOMPARE(reader->role(), QAccessible::Notification);
  QCOMPARE(reader->text(QAccessible::Name), note);
  QCOMPARE(step1->BitBtn2->Widget()->accessibleDescription(), note);
  QVERIFY(Kept().isEmpty());
  // Not kept, but heard: played back, and "Play back" plays it again in
  // this run. Silence is neither played nor kept.
  const bool heard = cause != "silent";
  QCOMPARE(Playbacks(microphone.Since(mark)).size(), heard ? 1 : 0);
  QCOMPARE(step1->BitBtn3->Muted(), !heard);
  PlayBack();
  QCOMPARE(Playbacks(microphone.Since(mark)).size(), heard ? 2 : 0);
  QVERIFY(program.reports.texts.isEmpty());
  QCOMPARE(program.VisibleWindows(), windows);
  Next();
  QVERIFY(!step1->Label25->Visible());
  QVERIFY(step1->BitBtn2->Widget()->accessibleDescription().isEmpty());
  // The note takes its own place: it covers no phrase and no button.
  for (screens::TControl* other : std::initializer_list<screens::TControl*>{
           step1->Label14, step1->Label20, step1->Label21, step1->BitBtn3, step1->Image4})
    QVERIFY2(!step1->Label25->BoundsRect().intersects(other->BoundsRect()),
             other->Name().c_str());
}

void tst_record::noteOfTheLatestAttempt_data() {
  QTest::addColumn<bool>("recording");  // whether the next attempt is under way
  QTest::newRow("the earlier fails while the next records") << true;
  QTest::newRow("the earlier fails after the next ended") << false;
}

// A slow write of an earlier take of the phrase that fails tells nothing
// of the newer one, which is kept.
void tst_record::noteOfTheLatestAttempt() {
  QFETCH(bool, recording);
  support::RecordingBackend sounds;
  Program program;
  SlowDisk disk;
  Microphone microphone(sounds, true, disk.Save());
  ChooseTopic(3);
  Record();
  microphone.Say();
  microphone.Quiet();
  QTRY_VERIFY(!step1->Recorder()->Recording());
  Record();
  microphone.Say();
  if (!recording) {
    microphone.Quiet();
    QTRY_VERIFY(!step1->Recorder()->Recording());
  }
  disk.LetThrough();
  QTRY_VERIFY(disk.Written() >= 1);
  QTest::qWait(100);  // its outcome comes through the event loop
  QVERIFY2(!step1->Label25->Visible(), qPrintable(step1->Label25->Caption()));
  if (recording) microphone.Quiet();
  QTRY_COMPARE(disk.Written(), 2);
  QTRY_VERIFY(QFile::exists(step1->PhraseRecording()));
  QTest::qWait(100);
  QVERIFY2(!step1->Label25->Visible(), qPrintable(step1->Label25->Caption()));
  QVERIFY(!step1->BitBtn3->Muted());
}

void tst_record::microphoneGoes_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("most");  // ms from what happened to the note
  QTest::addColumn<QString>("note");
  QTest::addColumn<bool>("muted");
  QTest::newRow("unplugged: nothing more comes")
      << "unplugged" << 2000 << "The microphone was disconnected." << true;
  QTest::newRow("lost: it reports itself stopped")
      << "stopped" << 1000 << "The microphone was disconnected." << true;
  QTest::newRow("denied: nothing but zeros") << "zeros" << 4500 << SilentMicrophoneNote() << false;
}

// A microphone that goes while recording ends the attempt at once, with a
// note, and "Record" is muted until one is there again; one that gives
// only zeros ends it within seconds, with the note of a silent microphone.
void tst_record::microphoneGoes() {
  QFETCH(QString, how);
  QFETCH(int, most);
  QFETCH(QString, note);
  QFETCH(bool, muted);
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  ChooseTopic(3);
  Record();
  microphone.WaitOpen();
  // A room heard below the speech, then what the test does to the device.
  QElapsedTimer since;
  if (how == "unplugged") {
    microphone.state->Play({{0.3, 100}});
    QTRY_VERIFY(!microphone.state->playing);
    microphone.Change([](support::MicrophoneState& s) { s.present = false; });
  } else {
    microphone.state->Play({{20, how == "zeros" ? 0 : 100}});
    if (how == "stopped") {
      QTest::qWait(300);
      microphone.Change([](support::MicrophoneState& s) { s.stopped = true; });
    }
  }
  since.start();
  QTRY_VERIFY_WITH_TIMEOUT(step1->Label25->Visible(), 20000);
  QVERIFY2(since.elapsed() <= most, qPrintable(QString("%1 ms").arg(since.elapsed())));
  QCOMPARE(step1->Label25->Caption(), note);
  QVERIFY(!step1->Recorder()->Recording());
  QVERIFY(!step1->BitBtn2->Active());
  QCOMPARE(step1->BitBtn2->Muted(), muted);
  if (muted) {
    QCOMPARE(step1->BitBtn2->Shown().Path(), QString("step1/BitBtn2Muted.jpg"));
    QCOMPARE(step1->BitBtn2->Widget()->toolTip(), note);
  }
  QCOMPARE(Playbacks(sounds.log), QStringList());
  QVERIFY(Kept().isEmpty());
  // A microphone there again: "Record" is itself again, by its own look.
  microphone.Change([](support::MicrophoneState& s) {
    s.present = true;
    s.stopped = false;
  });
  QTRY_VERIFY(!step1->BitBtn2->Muted());
  QVERIFY(program.reports.texts.isEmpty());
}

// A microphone that is there but will not open (another program holds it,
// or the system refuses it) is not said to be missing.
void tst_record::microphoneWillNotOpen() {
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  ChooseTopic(3);
  microphone.Change([](support::MicrophoneState& s) { s.refuses = true; });
  Record();
  QTRY_VERIFY(step1->BitBtn2->Muted());
  QVERIFY(!step1->BitBtn2->Active());
  QVERIFY(!step1->Recorder()->Recording());
  const QString why("The microphone could not be opened");
  QCOMPARE(step1->BitBtn2->Widget()->toolTip(), why);
  QCOMPARE(step1->BitBtn2->Widget()->accessibleDescription(), why);
  // It stays so until a press finds it free.
  QTest::qWait(1200);
  QVERIFY(step1->BitBtn2->Muted());
  microphone.Change([](support::MicrophoneState& s) { s.refuses = false; });
  Record();
  QVERIFY(step1->Recorder()->Recording());
  QVERIFY(!step1->BitBtn2->Muted());
  Record();
  QVERIFY(program.reports.texts.isEmpty());
}

void tst_record::voiceIsNotTheLearner_data() {
  QTest::addColumn<int>("answer");  // ms from a stop to Stopped; -1: never
  QTest::addColumn<bool>("speaks");  // whether the learner speaks after the tail
  QTest::newRow("the tail, then nothing") << 400 << false;
  QTest::newRow("the tail, then the learner") << 400 << true;
  QTest::newRow("a voice that never answers, then the learner") << -1 << true;
}

// "Record" pressed while the voice speaks: what the voice still says until
// it has stopped (400 ms here) is not the learner's. The learner's earlier
// take stays, or the new one holds only what the learner said.
void tst_record::voiceIsNotTheLearner() {
  QFETCH(int, answer);
  QFETCH(bool, speaks);
  support::RecordingBackend sounds;
  Program program;
  step1->MakeSpeaker = [answer] { return std::make_unique<LateVoice>(answer); };
  Microphone microphone(sounds);
  ChooseTopic(3);
  const QString path = step1->PhraseRecording();
  Record();
  microphone.Say();
  microphone.Quiet();
  QTRY_VERIFY(QFile::exists(path));
  const sound::Samples earlier = sound::ReadRecording(path);
  QVERIFY(!earlier.empty());
  ClickOn(step1, step1->BitBtn1);  // "Listen"
  const qsizetype mark = sounds.log.size();
  Record();
  microphone.WaitOpen();
  // The voice's tail at the microphone, quiet, then the learner or not.
  std::vector<std::pair<double, int>> heard{{0.4, 8000}, {0.8, 0}};
  if (speaks) heard.insert(heard.end(), {{1.0, 6000}, {2.0, 0}});
  else heard.push_back({4.0, 0});
  microphone.state->Play(heard);
  QTRY_VERIFY_WITH_TIMEOUT(!step1->Recorder()->Recording(), 10000);
  if (!speaks) {
    QCOMPARE(step1->Label25->Caption(), SilentMicrophoneNote());
    QVERIFY(step1->Label25->Visible());
    QCOMPARE(sound::ReadRecording(path), earlier);
    QCOMPARE(Playbacks(microphone.Since(mark)), QStringList());
    return;
  }
  const QStringList played = Playbacks(microphone.Since(mark));
  QCOMPARE(played.size(), 1);
  // The second of speech with its margins; with the tail it would be 2 s.
  QVERIFY2(Seconds(played.first()) > 0.9 && Seconds(played.first()) < 1.7,
           qPrintable(played.first()));
  QTRY_VERIFY(sound::ReadRecording(path) != earlier);
}

void tst_record::noteFits_data() {
  QTest::addColumn<QString>("note");
  QTest::newRow("silent, this system") << SilentMicrophoneNote();
  QTest::newRow("silent, Windows, the longest")
      << QString::fromUtf8("Nothing was heard. Allow desktop apps to use the microphone in "
                           "Settings \u2192 Privacy \u2192 Microphone.");
  QTest::newRow("not saved") << "This recording could not be saved.";
}

// Each note fits its place beside the buttons, above the phrase.
void tst_record::noteFits() {
  QFETCH(QString, note);
  Program program;
  ChooseTopic(3);
  step1->Label25->SetCaption(note);
  step1->Label25->Show();
  QVERIFY2(step1->Label25->Layout().height <= step1->Label25->Height(),
           qPrintable(step1->Label25->Layout().lines.join('|')));
  QVERIFY(step1->Label25->BoundsRect().bottom() < step1->Label14->Top());
}

// Tab goes Listen → Record → Play back; Space presses; readers hear the
// names, and whether it records.
void tst_record::keyboardAndReaders() {
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  ChooseTopic(3);
  QCOMPARE(step1->BitBtn2->AccessibleName(), QString("Record"));
  QCOMPARE(step1->BitBtn3->AccessibleName(), QString("Play back"));
  step1->Widget()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(support::WindowOf(step1)));
  QTest::keyClick(step1->Widget(), Qt::Key_Tab);
  QTRY_VERIFY(step1->BitBtn1->Widget()->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTRY_VERIFY(step1->BitBtn2->Widget()->hasFocus());
  QVERIFY(step1->BitBtn2->Hot());
  QCOMPARE(step1->BitBtn2->Shown().Path(), QString("step1/BitBtn2Hot.jpg"));
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(step1->BitBtn2->Widget());
  QVERIFY(reader);
  QCOMPARE(reader->text(QAccessible::Name), QString("Record"));
  QCOMPARE(reader->role(), QAccessible::Button);
  QVERIFY(reader->state().checkable);
  QVERIFY(!reader->state().checked);
  QTest::keyClick(step1->BitBtn2->Widget(), Qt::Key_Space);
  QVERIFY(step1->Recorder()->Recording());
  QVERIFY(reader->state().checked);
  QVERIFY(!reader->text(QAccessible::Description).isEmpty());
  QTest::keyClick(step1->BitBtn2->Widget(), Qt::Key_Return);
  QVERIFY(!step1->Recorder()->Recording());
  QVERIFY(!reader->state().checked);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTRY_VERIFY(step1->BitBtn3->Widget()->hasFocus());
  QAccessibleInterface* playBack = QAccessible::queryAccessibleInterface(step1->BitBtn3->Widget());
  QCOMPARE(playBack->text(QAccessible::Name), QString("Play back"));
  QVERIFY(!playBack->state().checkable);
}

void tst_record::pictureOfTheTake_data() {
  QTest::addColumn<bool>("model");
  QTest::addColumn<QString>("line");  // how it starts
  QTest::newRow("beside the model") << true << "Slower than the model: 1.";
  QTest::newRow("no model voice") << false << melody::NoModelLine();
}

// After the take its picture shows, beside the model where a voice made
// one: the take measured against it, its line what readers hear.
void tst_record::pictureOfTheTake() {
  QFETCH(bool, model);
  QFETCH(QString, line);
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  Pictures pictures(model);
  ChooseTopic(3);
  QVERIFY(!step1->Melody1->Visible());
  QCOMPARE(PictureDescription(), std::nullopt);
  Record();
  microphone.Say();
  microphone.Quiet();
  QTRY_VERIFY(step1->Melody1->Visible());
  const screens::MelodyView& view = step1->Melody1->View();
  QVERIFY2(view.line.startsWith(line), qPrintable(view.line));
  QCOMPARE(PictureDescription(), view.line);
  QCOMPARE(view.model.has_value(), model);
  // The second of tone with its margins.
  QVERIFY2(view.learner.Seconds() > 1.0 && view.learner.Seconds() < 1.5,
           qPrintable(QString::number(view.learner.Seconds())));
  if (model) {
    QCOMPARE(view.model->words.size(), size_t(1));
    QCOMPARE(view.learner.words.size(), size_t(1));
    QCOMPARE(view.learner.words[0].text, QString("tone"));
  }
  QVERIFY(program.reports.texts.isEmpty());
}

void tst_record::pictureGoes_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("making");  // the picture still being made
  for (const char* action : {"next", "previous", "back", "topic", "record"}) {
    QTest::addRow("%s, shown", action) << action << false;
    QTest::addRow("%s, being made", action) << action << true;
  }
}

// A page turn, Back, the same topic chosen again or a new recording hides
// the picture, and a picture still being made then never shows.
void tst_record::pictureGoes() {
  QFETCH(QString, action);
  QFETCH(bool, making);
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  Pictures pictures;
  ChooseTopic(3);
  pictures.Hold(making);
  Record();
  microphone.Say();
  microphone.Quiet();
  if (making)
    QTRY_VERIFY(pictures.Making());
  else
    QTRY_VERIFY(step1->Melody1->Visible());
  if (action == "next") {
    Next();
  } else if (action == "previous") {
    Previous();
  } else if (action == "back") {
    ClickOn(step1, step1->Panel2);
  } else if (action == "topic") {
    ClickOn(step1, step1->Panel2);
    ChooseTopic(3);
  } else {
    QTRY_VERIFY(!step1->BitBtn2->Active());
    Record();
    QVERIFY(step1->Recorder()->Recording());
  }
  QVERIFY(!step1->Melody1->Visible());
  QCOMPARE(PictureDescription(), std::nullopt);
  pictures.Hold(false);
  QTest::qWait(300);
  QVERIFY(!step1->Melody1->Visible());
}

// "Play back" shows the picture of the take kept, also in a new run.
void tst_record::pictureInANewRun() {
  QString path;
  {
    support::RecordingBackend sounds;
    Program program;
    Microphone microphone(sounds);
    Pictures pictures;
    ChooseTopic(4);
    path = step1->PhraseRecording();
    Record();
    microphone.Say();
    microphone.Quiet();
    QTRY_VERIFY(QFile::exists(path));
  }
  support::RecordingBackend sounds;
  Program program;
  Microphone microphone(sounds);
  Pictures pictures;
  ChooseTopic(4);
  QTRY_VERIFY(!step1->BitBtn3->Muted());
  QVERIFY(!step1->Melody1->Visible());
  PlayBack();
  QTRY_VERIFY(step1->Melody1->Visible());
  QVERIFY2(step1->Melody1->View().line.startsWith("Slower than the model: 1."),
           qPrintable(step1->Melody1->View().line));
  QCOMPARE(PictureDescription(), step1->Melody1->View().line);
  // Turning away and back hides it until "Play back" is pressed again.
  Next();
  Previous();
  QVERIFY(!step1->Melody1->Visible());
  PlayBack();
  QTRY_VERIFY(step1->Melody1->Visible());
}

ZARVO_TEST_MAIN(tst_record)
#include "tst_record.moc"
