// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The model of a phrase: its words placed on the voice's marks and moved
// in over quiet; what SAPI writes into a memory stream as a model; the
// model the system's voice makes (on Linux beside what the espeak-ng
// command writes for the same text); and the maker on its worker thread:
// each text once, answered from those kept, newest first, and an end that
// never waits for a model being made.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "voice/ModelMaker.h"
#include "voice/Speaker.h"

using voice::Model;
using voice::ModelWord;

using Marks = QList<QPair<qsizetype, double>>;
// Each word as "text start end", times in ms.
using Words = QStringList;

namespace {

std::vector<voice::WordMark> ToMarks(const Marks& marks) {
  std::vector<voice::WordMark> out;
  for (const auto& [at, time] : marks) out.push_back({at, time});
  return out;
}

Words Describe(const std::vector<ModelWord>& words) {
  Words out;
  for (const ModelWord& word : words)
    out << QStringLiteral("%1 %2 %3").arg(word.text).arg(std::lround(word.start * 1000)).arg(
               std::lround(word.end * 1000));
  return out;
}

// The root mean square of the samples [from, from + count), against full
// scale.
double Rms(const std::vector<std::int16_t>& samples, size_t from, size_t count) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = from; i < std::min(samples.size(), from + count); ++i, ++n)
    sum += double(samples[i]) * samples[i];
  return n ? std::sqrt(sum / n) / 32768.0 : 0.0;
}

// The number of seconds of sound in a WAV file, or -1.
[[maybe_unused]] double WavSeconds(const QString& file) {
  QFile wav(file);
  if (!wav.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = wav.readAll();
  auto number = [&](qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | quint8(bytes[at + i]);
    return value;
  };
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return -1;
  quint32 rate = 0, block = 0;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray kind = bytes.mid(at, 4);
    const qsizetype size = number(at + 4, 4);
    if (kind == "fmt " && at + 24 <= bytes.size()) {
      rate = number(at + 12, 4);
      block = number(at + 20, 2);
    } else if (kind == "data") {
      // The command may leave the size of a stream it could not go back in.
      const qsizetype data = std::min<qsizetype>(size, bytes.size() - at - 8);
      return rate && block ? double(data / block) / rate : -1;
    }
    at += 8 + size + (size & 1);
  }
  return -1;
}

// A model maker's stand-in for the voice: counts what it is asked, and
// holds each text until released where asked to.
struct FakeVoice {
  std::mutex mutex;
  std::condition_variable changed;
  QStringList made;
  bool hold = false;
  bool busy = false;

  Model Make(const QString& text) {
    std::unique_lock lock(mutex);
    made << text;
    busy = true;
    changed.notify_all();
    changed.wait(lock, [this] { return !hold; });
    busy = false;
    changed.notify_all();
    Model model;
    model.rate = 8000;
    model.samples.assign(800, std::int16_t(1000));
    model.words.push_back({text, 0.0, 0.1});
    return model;
  }
  void Release() {
    const std::lock_guard lock(mutex);
    hold = false;
    changed.notify_all();
  }
  // Waits until a text is being made.
  bool WaitBusy() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [this] { return busy; });
  }
};

// A maker on a fake voice, and what it answered.
struct Maker {
  std::shared_ptr<FakeVoice> voice = std::make_shared<FakeVoice>();
  std::unique_ptr<voice::ModelMaker> maker;
  QStringList answered;

  explicit Maker(bool hold = false) {
    voice->hold = hold;
    maker = std::make_unique<voice::ModelMaker>(
        [voice = voice](const QString& text) { return voice->Make(text); });
    QObject::connect(maker.get(), &voice::ModelMaker::Ready,
                     [this](const QString& text, const Model& model) {
                       QCOMPARE(model.words.size(), size_t(1));
                       QCOMPARE(model.words[0].text, text);
                       answered << text;
                     });
  }
};

}  // namespace

class TestModel : public QObject {
  Q_OBJECT

 private slots:
  void placeWords_data();
  void placeWords();
  void quietEnds();
  void utf16Places_data();
  void utf16Places();
  void sapi_data();
  void sapi();
  void systemModel_data();
  void systemModel();
  void makerAnswersOnceFromKept();
  void makerNewestFirstAndBounded();
  void makerEndsWhileMaking();
  void makerWithTheSystemVoice();
};

// On a sound loud throughout: each word starts at its mark and ends where
// the next starts or the sound ends (1 s).
void TestModel::placeWords_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<Marks>("marks");
  QTest::addColumn<Words>("words");
  QTest::newRow("plain") << QStringLiteral("to sign an agreement")
                         << Marks{{0, 0.0}, {3, 0.1}, {8, 0.3}, {11, 0.4}}
                         << Words{"to 0 100", "sign 100 300", "an 300 400", "agreement 400 1000"};
  // The voice reads 51 as two words, 1,500 as three.
  QTest::newRow("numbers") << QStringLiteral("hold 51 or 1,500 now")
                           << Marks{{0, 0.0}, {5, 0.1}, {6, 0.2}, {8, 0.3}, {11, 0.4}, {12, 0.5},
                                    {13, 0.6}, {17, 0.8}}
                           << Words{"hold 0 100", "51 100 300", "or 300 400", "1,500 400 800",
                                    "now 800 1000"};
  QTest::newRow("punctuation")
      << QStringLiteral("up. The index (CPI) in the U.K., \"R&D\"")
      << Marks{{0, 0.0}, {4, 0.1}, {8, 0.2}, {14, 0.3}, {20, 0.4}, {23, 0.5}, {27, 0.6}, {33, 0.7}}
      << Words{"up 0 100", "The 100 200", "index 200 300", "CPI 300 400", "in 400 500",
               "the 500 600", "U.K. 600 700", "R&D 700 1000"};
  // A sign the voice reads as two words, the second marked on the space
  // after it; a character outside the BMP takes two UTF-16 units.
  QTest::newRow("marks on a space") << QStringLiteral("Ship \U0001F600 today")
                                    << Marks{{0, 0.0}, {5, 0.2}, {7, 0.4}, {8, 0.6}}
                                    << Words{"Ship 0 200", "\U0001F600 200 600", "today 600 1000"};
  QTest::newRow("a word without a mark") << QStringLiteral("in spite of the fact")
                                         << Marks{{0, 0.0}, {3, 0.1}, {9, 0.3}, {16, 0.6}}
                                         << Words{"in 0 100", "spite 100 300", "of the 300 600",
                                                  "fact 600 1000"};
  QTest::newRow("signs not read") << QStringLiteral("\u2014 set up \u2014 they")
                                  << Marks{{2, 0.0}, {6, 0.2}, {11, 0.5}}
                                  << Words{"set 0 200", "up 200 500", "they 500 1000"};
  // espeak-ng marks the second word of a phrase it knows just after the
  // first word's start; not so within a number or a sign, nor where the
  // next word has a mark of its own.
  QTest::newRow("a phrase read as one") << QStringLiteral("wind up. The company was wound up in 2020.")
                                        << Marks{{0, 0.0}, {1, 0.1}, {9, 0.3}, {13, 0.4}, {21, 0.5},
                                                 {25, 0.6}, {26, 0.7}, {34, 0.8}, {37, 0.85}, {38, 0.9}}
                                        << Words{"wind 0 100", "up 100 300", "The 300 400",
                                                 "company 400 500", "was 500 600", "wound 600 700",
                                                 "up 700 800", "in 800 850", "2020 850 1000"};
  QTest::newRow("a second mark where the next word has its own")
      << QStringLiteral("UN aid") << Marks{{0, 0.0}, {1, 0.2}, {3, 0.4}} << Words{"UN 0 400", "aid 400 1000"};
  QTest::newRow("punctuation alone") << QStringLiteral("A & B") << Marks{{0, 0.0}, {2, 0.3}, {4, 0.6}}
                                     << Words{"A 0 300", "& 300 600", "B 600 1000"};
  QTest::newRow("marks out of place")
      << QStringLiteral("one two three four")
      << Marks{{-1, 0.0}, {0, 0.0}, {99, 0.1}, {4, 0.2}, {8, 0.1}, {14, 1.5}, {14, 0.5}, {0, 0.7}}
      << Words{"one 0 200", "two three 200 500", "four 500 1000"};
  QTest::newRow("no marks") << QStringLiteral("nothing said") << Marks{} << Words{};
  QTest::newRow("spaces around") << QStringLiteral("  go\tnow  ") << Marks{{0, 0.0}, {2, 0.1}, {5, 0.5}}
                                 << Words{"go 0 500", "now 500 1000"};
}

void TestModel::placeWords() {
  QFETCH(QString, text);
  QFETCH(Marks, marks);
  QFETCH(Words, words);
  const std::vector<std::int16_t> loud(8000, 8000);
  QCOMPARE(Describe(voice::PlaceWords(text, ToMarks(marks), loud, 8000)), words);
}

// Silence 0.1 s, a tone 0.2 s, silence 0.1 s, a tone 0.2 s, silence
// 0.3 s: words marked at 0 and at 0.3 s are moved in to the tones; a word
// marked in the last silence, quiet throughout, stays as it is.
void TestModel::quietEnds() {
  const int rate = 8000;
  std::vector<std::int16_t> sound(size_t(0.9 * rate), 0);
  for (size_t i = 0; i < sound.size(); ++i) {
    const double t = double(i) / rate;
    if ((t >= 0.1 && t < 0.3) || (t >= 0.4 && t < 0.6))
      sound[i] = std::int16_t(10000 * std::sin(2 * M_PI * 200 * t));
  }
  // A faint hiss, well under the floor, does not count as sound.
  for (size_t i = 0; i < sound.size(); i += 2) sound[i] = std::int16_t(sound[i] + 20);
  const auto words =
      voice::PlaceWords(QStringLiteral("go now then"), ToMarks({{0, 0.0}, {3, 0.3}, {7, 0.65}}), sound, rate);
  QCOMPARE(Describe(words), (Words{"go 100 300", "now 400 600", "then 650 900"}));
}

// Each character's UTF-16 index, then the end.
void TestModel::utf16Places_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QList<qsizetype>>("places");
  QTest::newRow("ASCII") << QStringLiteral("abc") << QList<qsizetype>{0, 1, 2, 3};
  QTest::newRow("accents") << QStringLiteral("caf\u00e9 \u00efs") << QList<qsizetype>{0, 1, 2, 3, 4, 5, 6, 7};
  QTest::newRow("outside the BMP") << QStringLiteral("\U0001F600b") << QList<qsizetype>{0, 2, 3};
  QTest::newRow("mixed") << QStringLiteral("\u00e9\U0001F600x\U0001F600y") << QList<qsizetype>{0, 1, 3, 4, 6, 7};
  QTest::newRow("empty") << QString() << QList<qsizetype>{0};
}

void TestModel::utf16Places() {
  QFETCH(QString, text);
  QFETCH(QList<qsizetype>, places);
  const std::vector<qsizetype> found = voice::Utf16Places(text);
  QCOMPARE(QList<qsizetype>(found.begin(), found.end()), places);
}

// A made stream: its format, its bytes (frames of one value per channel,
// given as signed values, 8-bit ones as stored), the words' byte offsets
// and places; the samples, rate and word starts (ms) of the model, or an
// empty model where the format is refused.
void TestModel::sapi_data() {
  QTest::addColumn<QList<int>>("format");  // tag, channels, rate, bits, block
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QList<qint64>>("offsets");
  QTest::addColumn<int>("samples");
  QTest::addColumn<int>("value");  // every sample's
  QTest::addColumn<QList<int>>("starts");

  auto frames = [](int count, QList<int> channels, int bits) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
      for (int value : channels) {
        bytes.append(char(value & 0xff));
        if (bits == 16) bytes.append(char((value >> 8) & 0xff));
      }
    return bytes;
  };
  QTest::newRow("22,050 Hz, 16-bit mono")
      << QList<int>{1, 1, 22050, 16, 2} << frames(22050, {-1234}, 16) << QList<qint64>{0, 11025, 33075}
      << 22050 << -1234 << QList<int>{0, 250, 750};
  QTest::newRow("8 kHz, 16-bit stereo, mixed") << QList<int>{1, 2, 8000, 16, 4}
                                               << frames(8000, {1000, 3001}, 16)
                                               << QList<qint64>{0, 8000} << 8000 << 2000
                                               << QList<int>{0, 250};
  QTest::newRow("11,025 Hz, 8-bit mono") << QList<int>{1, 1, 11025, 8, 1} << frames(11025, {200}, 8)
                                         << QList<qint64>{0, 5513} << 11025 << (200 - 128) * 256
                                         << QList<int>{0, 500};
  QTest::newRow("a bit of a frame at the end") << QList<int>{1, 2, 8000, 16, 4}
                                               << frames(4000, {-500, -500}, 16) + "\x01\x02"
                                               << QList<qint64>{0} << 4000 << -500 << QList<int>{0};
  QTest::newRow("a word past the end") << QList<int>{1, 1, 8000, 16, 2} << frames(8000, {300}, 16)
                                       << QList<qint64>{0, 16002} << 8000 << 300 << QList<int>{0};
  QTest::newRow("no sound") << QList<int>{1, 1, 22050, 16, 2} << QByteArray() << QList<qint64>{0}
                            << 0 << 0 << QList<int>{};
  QTest::newRow("floating point refused")
      << QList<int>{3, 1, 22050, 32, 4} << QByteArray(4000, '\1') << QList<qint64>{0} << 0 << 0 << QList<int>{};
  QTest::newRow("24-bit refused") << QList<int>{1, 1, 22050, 24, 3} << QByteArray(3000, '\1')
                                  << QList<qint64>{0} << 0 << 0 << QList<int>{};
  QTest::newRow("three channels refused") << QList<int>{1, 3, 22050, 16, 6} << QByteArray(6000, '\1')
                                          << QList<qint64>{0} << 0 << 0 << QList<int>{};
  QTest::newRow("a block that does not fit") << QList<int>{1, 2, 22050, 16, 2} << QByteArray(4000, '\1')
                                             << QList<qint64>{0} << 0 << 0 << QList<int>{};
  QTest::newRow("no rate") << QList<int>{1, 1, 0, 16, 2} << QByteArray(4000, '\1') << QList<qint64>{0}
                           << 0 << 0 << QList<int>{};
}

void TestModel::sapi() {
  QFETCH(QList<int>, format);
  QFETCH(QByteArray, bytes);
  QFETCH(QList<qint64>, offsets);
  QFETCH(int, samples);
  QFETCH(int, value);
  QFETCH(QList<int>, starts);
  const QString text = QStringLiteral("one two three");
  const qsizetype places[] = {0, 4, 8};
  std::vector<voice::SapiWord> words;
  for (qsizetype i = 0; i < offsets.size(); ++i) words.push_back({quint64(offsets[i]), places[i]});
  const Model model = voice::ModelFromSapi(
      text, {format[0], format[1], format[2], format[3], format[4]}, bytes, words);
  QCOMPARE(model.samples.size(), size_t(samples));
  if (samples == 0) {
    QVERIFY(model.Empty());
    QVERIFY(model.words.empty());
    return;
  }
  QCOMPARE(model.rate, format[2]);
  QCOMPARE(model.samples.front(), std::int16_t(value));
  QCOMPARE(model.samples.back(), std::int16_t(value));
  QList<int> placed;
  for (const ModelWord& word : model.words) placed << int(std::lround(word.start * 1000));
  QCOMPARE(placed, starts);
  QCOMPARE(model.words.back().end, model.Seconds());
}

// Phrases of the lessons as "Listen" reads them, and the words of each
// that the model must time: every run between spaces, without its
// punctuation (a number the voice reads as several words is one, and
// espeak-ng's "wind up", one word to it, is two).
void TestModel::systemModel_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("words");
  QTest::newRow("plain") << QStringLiteral("to sign an agreement")
                         << QStringList{"to", "sign", "an", "agreement"};
  QTest::newRow("a number") << QStringLiteral("to hold a 51 percent share in a company")
                            << QStringList{"to", "hold", "a", "51", "percent", "share", "in", "a", "company"};
  QTest::newRow("an abbreviation") << QStringLiteral("the consumer price index (CPI)")
                                   << QStringList{"the", "consumer", "price", "index", "CPI"};
  QTest::newRow("a sign") << QStringLiteral("research and development (R&D)")
                          << QStringList{"research", "and", "development", "R&D"};
  // Places in characters, not bytes nor UTF-16 units.
  QTest::newRow("beyond ASCII") << QStringLiteral("Zo\u00eb sent a r\u00e9sum\u00e9 \U0001F4E7 to the caf\u00e9")
                                << QStringList{"Zo\u00eb", "sent", "a", "r\u00e9sum\u00e9", "\U0001F4E7",
                                               "to", "the", "caf\u00e9"};
  QTest::newRow("topic 12") << voice::SpokenText(
                                   QStringLiteral("wind up \u2014 The company was wound up in 2020."))
                            << QStringList{"wind", "up", "The", "company", "was", "wound", "up", "in", "2020"};
}

void TestModel::systemModel() {
  QFETCH(QString, text);
  QFETCH(QStringList, words);
  const Model model = voice::MakeModel(text);
#ifdef Q_OS_WIN
  // Wine's SAPI has no engine: no model, and no wait for one.
  if (model.Empty()) QSKIP("no Windows voice makes a model here");
#else
  QCOMPARE(model.rate, 22050);
  // As long as what the espeak-ng command writes for the same text; the
  // pause at the end of a phrase after others differs by up to 50 ms from
  // that of the first in a process, as the command's is.
  QTemporaryDir dir;
  QProcess espeak;
  espeak.start(QStringLiteral("espeak-ng"),
               {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"),
                dir.filePath(QStringLiteral("model.wav")), text});
  QVERIFY2(espeak.waitForFinished(30000) && espeak.exitCode() == 0, "espeak-ng -w failed");
  const double written = WavSeconds(dir.filePath(QStringLiteral("model.wav")));
  QVERIFY(written > 0.5);
  QVERIFY2(std::abs(model.Seconds() - written) <= 0.06 + 0.02 * written,
           qPrintable(QStringLiteral("%1 s in memory, %2 s written").arg(model.Seconds()).arg(written)));
#endif
  QVERIFY(!model.Empty());
  QStringList said;
  for (const ModelWord& word : model.words) said << word.text;
  QCOMPARE(said, words);
  // The loudest 50 ms of the sound, for what counts as loud.
  const size_t span = size_t(model.rate) / 20;
  double loudest = 0;
  for (size_t i = 0; i + span <= model.samples.size(); i += span / 5)
    loudest = std::max(loudest, Rms(model.samples, i, span));
  double before = -1;
  for (const ModelWord& word : model.words) {
    QVERIFY2(word.start > before && word.start < word.end && word.end <= model.Seconds(),
             qPrintable(QStringLiteral("%1: %2 to %3 s").arg(word.text).arg(word.start).arg(word.end)));
    const double rms = Rms(model.samples, size_t(word.start * model.rate), span);
    QVERIFY2(rms > loudest / 30,  // about 30 dB
             qPrintable(QStringLiteral("%1 starts at %2 s in quiet: %3 dB under the loudest")
                            .arg(word.text)
                            .arg(word.start)
                            .arg(20 * std::log10(loudest / rms))));
    before = word.end - 1e-9;
  }
  // The pause at the end is no word's.
  QVERIFY(model.words.back().end < model.Seconds() - 0.1);
}

// A request is answered once, never from inside Request; the same text
// again is answered from the models kept, without making it again; a text
// asked for twice while it waits is made and answered once.
void TestModel::makerAnswersOnceFromKept() {
  Maker maker(true);
  maker.maker->Request(QStringLiteral("one"));
  QVERIFY(maker.voice->WaitBusy());
  maker.maker->Request(QStringLiteral("two"));
  maker.maker->Request(QStringLiteral("two"));
  maker.maker->Request(QStringLiteral("one"));
  maker.voice->Release();
  QTRY_COMPARE(maker.answered, (QStringList{"one", "two"}));
  QTest::qWait(50);
  QCOMPARE(maker.answered, (QStringList{"one", "two"}));
  maker.maker->Request(QStringLiteral("one"));
  QCOMPARE(maker.answered.size(), 2);
  QTRY_COMPARE(maker.answered.size(), 3);
  QCOMPARE(maker.answered.last(), QStringLiteral("one"));
  const std::lock_guard lock(maker.voice->mutex);
  QCOMPARE(maker.voice->made, (QStringList{"one", "two"}));
}

// The newest request is made first; where more than kKept wait, the oldest
// is dropped; the models kept are the last kKept made.
void TestModel::makerNewestFirstAndBounded() {
  Maker maker(true);
  maker.maker->Request(QStringLiteral("first"));
  QVERIFY(maker.voice->WaitBusy());
  QStringList asked;
  for (size_t i = 0; i <= voice::ModelMaker::kKept; ++i) asked << QStringLiteral("text %1").arg(i);
  for (const QString& text : asked) maker.maker->Request(text);
  // Asked again while it waits: made next.
  maker.maker->Request(asked[3]);
  maker.voice->Release();
  QStringList expected{"first", asked[3]};
  for (qsizetype i = asked.size() - 1; i >= 1; --i)
    if (i != 3) expected << asked[i];
  QTRY_COMPARE(maker.answered, expected);
  QTest::qWait(50);
  QCOMPARE(maker.answered, expected);
  // "first" was made before the last kKept, so it is made again; the
  // newest is answered from those kept.
  maker.maker->Request(asked.last());
  maker.maker->Request(QStringLiteral("first"));
  QTRY_COMPARE(maker.answered.size(), expected.size() + 2);
  const std::lock_guard lock(maker.voice->mutex);
  QCOMPARE(maker.voice->made.count(asked.last()), 1);
  QCOMPARE(maker.voice->made.count(QStringLiteral("first")), 2);
  QVERIFY(!maker.voice->made.contains(asked[0]));
}

// Deleting the maker while a model is being made returns without waiting
// for it (the fake holds it until after the deletion, or for 3 s where
// the deletion waits), and the model made afterwards goes nowhere.
void TestModel::makerEndsWhileMaking() {
  auto maker = std::make_unique<Maker>(true);
  auto voice = maker->voice;
  maker->maker->Request(QStringLiteral("long"));
  QVERIFY(voice->WaitBusy());
  std::thread watchdog([voice] {
    std::unique_lock lock(voice->mutex);
    voice->changed.wait_for(lock, std::chrono::seconds(3), [&] { return !voice->hold; });
    voice->hold = false;
    voice->changed.notify_all();
  });
  QElapsedTimer timer;
  timer.start();
  maker.reset();
  const qint64 ended = timer.elapsed();
  voice->Release();
  watchdog.join();
  {
    std::unique_lock lock(voice->mutex);
    QVERIFY(voice->changed.wait_for(lock, std::chrono::seconds(10), [&] { return !voice->busy; }));
  }
  QTest::qWait(50);
  QVERIFY2(ended < 1000, qPrintable(QStringLiteral("the end took %1 ms").arg(ended)));
}

// The system's voice on the worker: a model with its words, on the
// maker's thread.
void TestModel::makerWithTheSystemVoice() {
  voice::ModelMaker maker;
  QSignalSpy ready(&maker, &voice::ModelMaker::Ready);
  std::atomic<bool> onThread = true;
  connect(&maker, &voice::ModelMaker::Ready,
          [&] { onThread = onThread && QThread::currentThread() == thread(); });
  maker.Request(QStringLiteral("to sign an agreement"));
  QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 20000);
  QVERIFY(onThread);
  QCOMPARE(ready[0][0].toString(), QStringLiteral("to sign an agreement"));
  const Model model = ready[0][1].value<Model>();
#ifdef Q_OS_WIN
  if (model.Empty()) QSKIP("no Windows voice makes a model here");
#endif
  QVERIFY(!model.Empty());
  QCOMPARE(model.words.size(), size_t(4));
}

QTEST_MAIN(TestModel)
#include "tst_model.moc"
