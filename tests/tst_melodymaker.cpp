// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The picture of a take beside the model: the model made by the system's
// voice and takes said by the espeak-ng command at other paces, at the
// recorder's 16 kHz, turned into the two tracks and the line; the
// loudness envelope; and the maker on its worker, on fakes: only the
// newest take answered, nothing after a drop, each model analysed once,
// and an end that does not wait for a take being analysed.
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>

#include "SpokenTake.h"
#include "step1/MelodyMaker.h"

using melody::MelodyMaker;
using melody::ModelVoice;

namespace {

const QString kPhrase = QStringLiteral("We need to sign the agreement before the end of the month.");

// A voice-like sound at 16 kHz: syllables of a vowel at a moving pitch,
// seconds long, with quiet before and after.
sound::Samples Syllables(double seconds) {
  const int rate = sound::kRecordRate;
  sound::Samples samples(std::size_t(0.3 * rate), 0);
  double phase = 0;
  for (std::size_t i = 0; i < std::size_t(seconds * rate); ++i) {
    const double t = double(i) / rate;
    const double pitch = 140 * (1 + 0.15 * std::sin(2 * std::numbers::pi * 0.8 * t));
    phase += 2 * std::numbers::pi * pitch / rate;
    const double syllable = 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 4 * t);
    double x = 0;
    for (int k = 1; k * pitch < 4000; ++k)
      x += std::sin(k * phase) / (1 + std::pow((k * pitch - 700) / 300, 2));
    samples.push_back(std::int16_t(std::lround(3000 * syllable * x)));
  }
  samples.resize(samples.size() + std::size_t(0.3 * rate), 0);
  return samples;
}

// A short beep and then quiet: too little voice to compare.
sound::Samples Beep() {
  sound::Samples samples = Syllables(0.15);
  samples.resize(samples.size() + sound::kRecordRate, 0);
  return samples;
}

QStringList Texts(const std::vector<screens::VoiceTrack::Word>& words) {
  QStringList texts;
  for (const auto& word : words) texts << word.text;
  return texts;
}

// What every track holds whatever the voice: a frame of melody for each of
// loudness, loudness from 0 to 1 reaching 1, some frames voiced and some
// not, and words in order inside the track.
void CheckTrack(const screens::VoiceTrack& track, const char* voice) {
  QVERIFY2(!track.loudness.empty(), voice);
  QCOMPARE(track.semitones.size(), track.loudness.size());
  QCOMPARE(track.frameSeconds, 0.01);
  QCOMPARE(*std::max_element(track.loudness.begin(), track.loudness.end()), 1.0f);
  QVERIFY(*std::min_element(track.loudness.begin(), track.loudness.end()) >= 0.0f);
  const auto voiced = std::count_if(track.semitones.begin(), track.semitones.end(),
                                    [](float s) { return !std::isnan(s); });
  QVERIFY2(voiced > 10 && voiced < qsizetype(track.semitones.size()), voice);
  double before = 0;
  for (const auto& word : track.words) {
    QVERIFY2(word.start >= before && word.end >= word.start && word.end <= track.Seconds() + 1e-9,
             qPrintable(QStringLiteral("%1: %2 %3 to %4 s").arg(voice, word.text).arg(word.start).arg(word.end)));
    before = word.start;
  }
  QVERIFY(track.prominent >= -1 && track.prominent < int(track.words.size()));
}

// Stands in for the analysis: records each take (by its size) and the
// model it came with, and holds each take until released where asked to.
struct FakeAnalysis {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::size_t> takes;
  std::vector<const ModelVoice*> models;
  int prepared = 0;
  bool hold = false;
  bool busy = false;

  std::shared_ptr<const ModelVoice> Prepare(const voice::Model& model) {
    const std::lock_guard lock(mutex);
    ++prepared;
    auto voice = std::make_shared<ModelVoice>();
    voice->model = model;
    return voice;
  }
  screens::MelodyView View(const ModelVoice* model, const sound::Samples& take) {
    std::unique_lock lock(mutex);
    takes.push_back(take.size());
    models.push_back(model);
    busy = true;
    changed.notify_all();
    changed.wait(lock, [this] { return !hold; });
    busy = false;
    changed.notify_all();
    screens::MelodyView view;
    view.line = QString::number(take.size());
    return view;
  }
  void Release() {
    const std::lock_guard lock(mutex);
    hold = false;
    changed.notify_all();
  }
  bool WaitBusy() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [this] { return busy; });
  }
};

// A maker on the fake, with the answers it gave.
struct FakeMaker {
  std::shared_ptr<FakeAnalysis> analysis = std::make_shared<FakeAnalysis>();
  std::unique_ptr<MelodyMaker> maker;
  QList<std::uint64_t> answered;
  QStringList lines;

  explicit FakeMaker(bool hold) {
    analysis->hold = hold;
    auto a = analysis;
    maker = std::make_unique<MelodyMaker>(
        [a](const voice::Model& model) { return a->Prepare(model); },
        [a](const ModelVoice* model, const sound::Samples& take) { return a->View(model, take); });
    QObject::connect(maker.get(), &MelodyMaker::Ready,
                     [this](std::uint64_t token, const screens::MelodyView& view) {
                       answered << token;
                       lines << view.line;
                     });
  }
  ~FakeMaker() { analysis->Release(); }
};

std::shared_ptr<const sound::Samples> Take(std::size_t size) {
  return std::make_shared<const sound::Samples>(size, std::int16_t(0));
}

std::shared_ptr<const voice::Model> SomeModel() {
  auto model = std::make_shared<voice::Model>();
  model->rate = 16000;
  model->samples.assign(1600, std::int16_t(1000));
  return model;
}

}  // namespace

class TestMelodyMaker : public QObject {
  Q_OBJECT

 private slots:
  void envelope_data();
  void envelope();
  void view_data();
  void view();
  void systemModelThroughMaker();
  void makerAnswersTheNewestOnly();
  void makerDrop();
  void makerPreparesEachModelOnce();
  void makerEndsWhileAnalysing();
};

void TestMelodyMaker::envelope_data() {
  QTest::addColumn<QList<double>>("db");
  QTest::addColumn<QList<float>>("expected");
  QTest::newRow("a voice") << QList<double>{-20, -45, -70, -100, -30}
                           << QList<float>{1, 0.5f, 0, 0, 0.8f};
  QTest::newRow("quiet but steady") << QList<double>{-60, -60} << QList<float>{1, 1};
  QTest::newRow("silence") << QList<double>{-100, -100} << QList<float>{0, 0};
  QTest::newRow("nothing") << QList<double>{} << QList<float>{};
}

void TestMelodyMaker::envelope() {
  QFETCH(QList<double>, db);
  QFETCH(QList<float>, expected);
  const std::vector<float> envelope = melody::Envelope({db.begin(), db.end()});
  QCOMPARE(envelope.size(), size_t(expected.size()));
  for (qsizetype i = 0; i < expected.size(); ++i)
    QVERIFY2(std::abs(envelope[size_t(i)] - expected[i]) < 1e-6,
             qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(envelope[size_t(i)])));
}

// A take beside the model the system's voice made of the phrase: said
// slower, at the same pace, far longer, hardly at all; and with no model.
void TestMelodyMaker::view_data() {
  QTest::addColumn<bool>("withModel");
  QTest::addColumn<QString>("take");  // "slower", "same", "longer", "beep", "syllables"
  QTest::addColumn<QString>("line");  // how the line starts
  QTest::newRow("slower") << true << "slower" << "Slower than the model: ";
  QTest::newRow("the same pace") << true << "same" << "About as fast as the model.";
  QTest::newRow("much longer") << true << "longer"
                               << "This attempt is much longer than the model, so they are not compared.";
  QTest::newRow("too little voice") << true << "beep" << "Too little voice was heard to compare.";
  QTest::newRow("no model") << false << "syllables" << melody::NoModelLine();
  QTest::newRow("no model, little voice") << false << "beep" << melody::NoModelLine();
}

void TestMelodyMaker::view() {
  QFETCH(bool, withModel);
  QFETCH(QString, take);
  QFETCH(QString, line);
  std::shared_ptr<const ModelVoice> model;
  if (withModel) {
    model = melody::PrepareModel(voice::MakeModel(kPhrase));
    if (!model) QSKIP("no voice makes a model here");
  }
  std::optional<sound::Samples> samples;
  if (take == "slower") samples = support::SayAsTake(kPhrase, 110);
  if (take == "same") samples = support::SayAsTake(kPhrase, 175);
  if (take == "longer") samples = support::SayAsTake(QStringList(4, kPhrase).join(QLatin1Char(' ')), 175);
  if (take == "beep") samples = Beep();
  if (take == "syllables") samples = Syllables(2.5);
  if (!samples) QSKIP("the espeak-ng command is not here");
  // A learner starts a moment after the press.
  samples->insert(samples->begin(), sound::kRecordRate / 2, std::int16_t(0));

  const screens::MelodyView view = melody::MakeView(model.get(), *samples, sound::kRecordRate);
  QVERIFY2(view.line.startsWith(line), qPrintable(view.line));
  const bool compared = take == "slower" || take == "same";
  QCOMPARE(view.model.has_value(), compared);
  if (take != "beep") CheckTrack(view.learner, "learner");
  if (!compared) {
    QVERIFY(view.learner.words.empty());
    QCOMPARE(view.learner.prominent, -1);
    return;
  }
  CheckTrack(*view.model, "model");
  QStringList words;
  for (const voice::ModelWord& word : model->model.words) words << word.text;
  QCOMPARE(Texts(view.model->words), words);
  QCOMPARE(Texts(view.learner.words), words);
  QVERIFY(view.model->prominent >= 0);
  QVERIFY(view.learner.prominent >= 0);
  // Each track starts shortly before its speech, so the first words meet
  // whatever quiet came before;
  // the last word is said later in the slower take, and about as late at
  // the same pace.
  QVERIFY2(std::abs(view.model->words.front().start - view.learner.words.front().start) < 0.15,
           qPrintable(QStringLiteral("%1 s against %2 s")
                          .arg(view.learner.words.front().start)
                          .arg(view.model->words.front().start)));
  const double ratio = view.learner.words.back().start / view.model->words.back().start;
  if (take == "slower")
    QVERIFY2(ratio > 1.35 && ratio < 1.85, qPrintable(QString::number(ratio)));
  else
    QVERIFY2(ratio > 0.9 && ratio < 1.1, qPrintable(QString::number(ratio)));
}

// The model the system's voice makes, through the maker on its worker: on
// Linux beside the take; where no voice makes one (Wine's SAPI), the take
// alone with the line that says so, and no wait.
void TestMelodyMaker::systemModelThroughMaker() {
  auto model = std::make_shared<const voice::Model>(voice::MakeModel(kPhrase));
  MelodyMaker maker;
  QList<std::uint64_t> tokens;
  std::optional<screens::MelodyView> view;
  std::atomic<bool> onThread = true;
  connect(&maker, &MelodyMaker::Ready, this,
          [&](std::uint64_t token, const screens::MelodyView& v) {
            onThread = onThread && QThread::currentThread() == thread();
            tokens << token;
            view = v;
          });
  maker.Prepare(model);
  maker.Analyse(7, model, std::make_shared<const sound::Samples>(Syllables(2.5)));
  QTRY_COMPARE_WITH_TIMEOUT(tokens.size(), 1, 20000);
  QCOMPARE(tokens[0], std::uint64_t(7));
  QVERIFY(onThread);
  CheckTrack(view->learner, "learner");
  if (model->Empty()) {
    QVERIFY(!view->model);
    QCOMPARE(view->line, melody::NoModelLine());
  } else {
    QVERIFY2(view->model, qPrintable(view->line));
    QCOMPARE(view->model->words.size(), model->words.size());
  }
}

// Takes asked for while one is analysed: only the newest is analysed
// next, and only it is answered; the one under way goes nowhere.
void TestMelodyMaker::makerAnswersTheNewestOnly() {
  FakeMaker maker(true);
  maker.maker->Analyse(1, nullptr, Take(100));
  QVERIFY(maker.analysis->WaitBusy());
  maker.maker->Analyse(2, nullptr, Take(200));
  maker.maker->Analyse(3, nullptr, Take(300));
  maker.analysis->Release();
  QTRY_COMPARE(maker.answered, (QList<std::uint64_t>{3}));
  QCOMPARE(maker.lines, QStringList{"300"});
  QTest::qWait(50);
  QCOMPARE(maker.answered.size(), 1);
  const std::lock_guard lock(maker.analysis->mutex);
  QCOMPARE(maker.analysis->takes, (std::vector<std::size_t>{100, 300}));
}

// After a drop nothing asked before is answered, whether it was under way
// or waiting; a take asked for after it is.
void TestMelodyMaker::makerDrop() {
  FakeMaker maker(true);
  maker.maker->Analyse(1, nullptr, Take(100));
  QVERIFY(maker.analysis->WaitBusy());
  maker.maker->Analyse(2, nullptr, Take(200));
  maker.maker->Drop();
  maker.analysis->Release();
  QTest::qWait(100);
  QVERIFY(maker.answered.isEmpty());
  maker.maker->Analyse(4, nullptr, Take(400));
  QTRY_COMPARE(maker.answered, (QList<std::uint64_t>{4}));
  const std::lock_guard lock(maker.analysis->mutex);
  QCOMPARE(maker.analysis->takes, (std::vector<std::size_t>{100, 400}));
}

// A model prepared ahead is analysed once for all its takes; one asked for
// with a take alone is analysed then and kept; an empty model is none.
void TestMelodyMaker::makerPreparesEachModelOnce() {
  FakeMaker maker(false);
  const auto first = SomeModel(), second = SomeModel();
  maker.maker->Prepare(first);
  maker.maker->Analyse(1, first, Take(100));
  QTRY_COMPARE(maker.answered.size(), 1);
  maker.maker->Analyse(2, first, Take(200));
  QTRY_COMPARE(maker.answered.size(), 2);
  maker.maker->Analyse(3, second, Take(300));
  QTRY_COMPARE(maker.answered.size(), 3);
  maker.maker->Prepare(second);
  maker.maker->Analyse(4, std::make_shared<const voice::Model>(), Take(400));
  QTRY_COMPARE(maker.answered.size(), 4);
  QTest::qWait(50);
  const std::lock_guard lock(maker.analysis->mutex);
  QCOMPARE(maker.analysis->prepared, 2);
  const auto& models = maker.analysis->models;
  QCOMPARE(models.size(), size_t(4));
  QVERIFY(models[0] && models[0] == models[1]);
  QVERIFY(models[2] && models[2] != models[0]);
  QVERIFY(!models[3]);
}

// Deleting the maker while a take is analysed returns without waiting for
// it (the fake holds it until after the deletion, or for 3 s where the
// deletion waits), and its picture goes nowhere.
void TestMelodyMaker::makerEndsWhileAnalysing() {
  auto maker = std::make_unique<FakeMaker>(true);
  auto analysis = maker->analysis;
  maker->maker->Analyse(1, nullptr, Take(100));
  QVERIFY(analysis->WaitBusy());
  std::thread watchdog([analysis] {
    std::unique_lock lock(analysis->mutex);
    analysis->changed.wait_for(lock, std::chrono::seconds(3), [&] { return !analysis->hold; });
    analysis->hold = false;
    analysis->changed.notify_all();
  });
  QElapsedTimer timer;
  timer.start();
  maker->maker.reset();
  const qint64 ended = timer.elapsed();
  analysis->Release();
  watchdog.join();
  {
    std::unique_lock lock(analysis->mutex);
    QVERIFY(analysis->changed.wait_for(lock, std::chrono::seconds(10), [&] { return !analysis->busy; }));
  }
  QTest::qWait(50);
  QVERIFY(maker->answered.isEmpty());
  QVERIFY2(ended < 1000, qPrintable(QStringLiteral("the end took %1 ms").arg(ended)));
}

QTEST_MAIN(TestMelodyMaker)
#include "tst_melodymaker.moc"
