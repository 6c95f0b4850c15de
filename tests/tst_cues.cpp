// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The cue operation and the table of cues, with a recording backend; and
// real cue files through SDL: broken ones raise the error, a good one
// opens and plays.
#include <QDir>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Support.h"
#include "Wav.h"
#include "sound/SdlBackend.h"
#include "sound/Cues.h"

using support::RecordingBackend;

namespace {

// One player per window, registered as the windows' players are.
struct Players {
  std::vector<std::unique_ptr<sound::Player>> players;
  Players() {
    for (const char* window : {"Form1", "Zarvo", "step1", "step2", "step3"}) {
      players.push_back(std::make_unique<sound::Player>(window));
      sound::RegisterPlayer(window, players.back().get());
    }
  }
  ~Players() {
    for (auto& player : players) sound::UnregisterPlayer(player->Name(), player.get());
  }
  void OpenAll() {
    for (auto& player : players) {
      player->SetFileName("x.wav");
      player->Open();
    }
  }
  bool AllClosedBut(const std::string& open) const {
    for (auto& player : players)
      if (player->IsOpen() != (player->Name() == open)) return false;
    return true;
  }
};

}  // namespace

class tst_cues : public QObject {
  Q_OBJECT

 private slots:
  void cueOrder_data();
  void cueOrder();
  void failedCueLeavesPlayersClosed();
  void brokenCueFiles_data();
  void brokenCueFiles();
  void realCueOpensAndPlays();
  void emptySoundOpens();
  void longCuesPlayTheirFirstSeconds_data();
  void longCuesPlayTheirFirstSeconds();
  void changedCueFileIsReadAgain();
  void chunksBeforeTheSound_data();
  void chunksBeforeTheSound();
  void sameSizeSameTimeRewrite();
};

void tst_cues::cueOrder_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QStringList>("closes");
  QTest::addColumn<QString>("file");
  QTest::newRow("entry") << "Form1" << QStringList{"Form1"} << "2.wav";
  QTest::newRow("menu") << "Zarvo" << QStringList{"Form1", "Zarvo", "step1", "step3"} << "1.wav";
  QTest::newRow("step 1") << "step1" << QStringList{"step1", "Zarvo", "Form1", "step3"} << "1.wav";
  QTest::newRow("step 2") << "step2" << QStringList{"step2"} << "11.wav";
  QTest::newRow("step 3") << "step3" << QStringList{"step3", "Zarvo", "Form1", "step1"} << "1.wav";
}

void tst_cues::cueOrder() {
  QFETCH(QString, window);
  QFETCH(QStringList, closes);
  QFETCH(QString, file);
  RecordingBackend backend;
  Players players;
  players.OpenAll();
  backend.log.clear();
  sound::PlayCue(window.toStdString());
  QStringList expected;
  for (const QString& closed : closes) expected << "close " + closed;
  expected << "open " + window + " " + file << "play " + window;
  QCOMPARE(backend.log, expected);
  // Players outside the stop list sound on.
  for (auto& player : players.players) {
    const bool stopped = closes.contains(QString::fromStdString(player->Name()));
    QCOMPARE(player->IsOpen(), !stopped || player->Name() == window.toStdString());
  }
}

void tst_cues::failedCueLeavesPlayersClosed() {
  RecordingBackend backend;
  backend.missing << "1.wav";
  Players players;
  players.OpenAll();
  QVERIFY_THROWS_EXCEPTION(sound::DeviceError, sound::PlayCue("Zarvo"));
  QVERIFY(!sound::PlayerOf("Zarvo")->IsOpen());
  QCOMPARE(sound::PlayerOf("Zarvo")->FileName(), std::string("1.wav"));
  QVERIFY(players.AllClosedBut("step2"));
}

void tst_cues::brokenCueFiles_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("missing") << QByteArray() << "cannot be found";
  QTest::newRow("empty") << QByteArray("") << "cannot be played";
  QTest::newRow("garbage") << QByteArray("not a sound at all, just text\n") << "cannot be played";
  QTest::newRow("truncated") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) << "cannot be played";
  QTest::newRow("directory") << QByteArray("<dir>") << "cannot be played";
}

void tst_cues::brokenCueFiles() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  if (bytes == "<dir>") {
    QDir().mkdir("2.wav");
  } else if (!bytes.isNull()) {
    QFile file("2.wav");
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }
  Players players;
  QString error;
  try {
    sound::PlayCue("Form1");
  } catch (const sound::DeviceError& e) {
    error = e.what();
  }
  QDir::setCurrent(previous);
  QVERIFY2(error.contains(text), qPrintable(error));
  QVERIFY(!sound::PlayerOf("Form1")->IsOpen());
}

void tst_cues::realCueOpensAndPlays() {
  const QString previous = QDir::currentPath();
  QDir::setCurrent(support::LessonsDir());
  Players players;
  for (const char* window : {"Form1", "step1", "step2"}) {
    sound::PlayCue(window);
    QVERIFY(sound::PlayerOf(window)->IsOpen());
  }
  // Two players sound together: Step 2's cue silenced nobody.
  QVERIFY(sound::PlayerOf("step1")->IsOpen());
  sound::CloseAllPlayers();
  QVERIFY(players.AllClosedBut(""));
  QDir::setCurrent(previous);
}

// A WAV whose data is cut to nothing opens and plays silence (the fuzzer
// found the empty buffer once handed to memcpy).
void tst_cues::emptySoundOpens() {
  QTemporaryDir dir;
  QFile file(dir.path() + "/empty.wav");
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromBase64("UklGRi6bAABXQVZFZm10IBAAAAABAAEARKwAAIhYAQACABAAZGF0YQYACQA="));
  file.close();
  sound::Player player("empty");
  player.SetFileName(file.fileName().toStdString());
  player.Open();
  player.Play();
  QVERIFY(player.IsOpen());
}

void tst_cues::longCuesPlayTheirFirstSeconds_data() {
  QTest::addColumn<int>("rate");
  QTest::addColumn<int>("bits");
  QTest::addColumn<int>("channels");
  QTest::addColumn<bool>("floating");
  QTest::addColumn<double>("seconds");
  QTest::addColumn<double>("played");
  const double limit = sound::SdlBackend::kMaxSeconds;
  QTest::newRow("short cue whole") << 44100 << 16 << 1 << false << 2.0 << 2.0;
  QTest::newRow("8 kHz, 30 s") << 8000 << 8 << 1 << false << 30.0 << limit;
  QTest::newRow("8 kHz, an hour") << 8000 << 8 << 1 << false << 3600.0 << limit;
  QTest::newRow("44.1 kHz stereo, an hour") << 44100 << 16 << 2 << false << 3600.0 << limit;
  // 2 MiB hold less than ten seconds of this: it plays what they hold.
  const double held = double(sound::SdlBackend::kMaxFileBytes - 44) / (96000 * 8);
  QTest::newRow("96 kHz float stereo, a minute") << 96000 << 32 << 2 << true << 60.0 << held;
}

// A cue file of any length opens in bounded time and memory and plays its
// first seconds.
void tst_cues::longCuesPlayTheirFirstSeconds() {
  QFETCH(int, rate);
  QFETCH(int, bits);
  QFETCH(int, channels);
  QFETCH(bool, floating);
  QFETCH(double, seconds);
  QFETCH(double, played);
  QTemporaryDir dir;
  const std::string file = (dir.path() + "/long.wav").toStdString();
  QVERIFY(support::WriteSilentWav(file, {rate, bits, channels, floating}, seconds));
  auto& backend = dynamic_cast<sound::SdlBackend&>(sound::CurrentBackend());
  auto device = backend.Open("test", file);
  QVERIFY(std::abs(backend.Seconds(*device) - played) < 0.02);
}

void tst_cues::changedCueFileIsReadAgain() {
  QTemporaryDir dir;
  const std::string file = (dir.path() + "/cue.wav").toStdString();
  auto& backend = dynamic_cast<sound::SdlBackend&>(sound::CurrentBackend());
  QVERIFY(support::WriteSilentWav(file, {44100, 16, 1}, 1.0));
  QCOMPARE(qRound(backend.Seconds(*backend.Open("test", file)) * 10), 10);
  QVERIFY(support::WriteSilentWav(file, {44100, 16, 1}, 3.0));
  QCOMPARE(qRound(backend.Seconds(*backend.Open("test", file)) * 10), 30);
  QFile::remove(QString::fromStdString(file));
  QVERIFY_THROWS_EXCEPTION(sound::DeviceError, backend.Open("test", file));
}

void tst_cues::chunksBeforeTheSound_data() {
  QTest::addColumn<uint32_t>("beforeFormat");
  QTest::addColumn<uint32_t>("beforeData");
  // Tags of a few megabytes, as some editors write, before either chunk.
  QTest::newRow("3 MB before the format") << (3u << 20) << 0u;
  QTest::newRow("5 MB before the data") << 0u << (5u << 20);
  QTest::newRow("odd sizes before both") << 1234567u << 2345677u;
  // The format's chunk starting on every byte around the end of the chunks
  // that are kept in memory, and past it.
  constexpr uint32_t kept = 64 << 10;
  for (uint32_t size = kept - 60; size <= kept - 20; size += 2)
    QTest::addRow("format at %u", size + 20) << size << 0u;
}

// A cue whose sound lies after other chunks, however large, plays its
// sound: the chunks before it are skipped, not read.
void tst_cues::chunksBeforeTheSound() {
  QFETCH(uint32_t, beforeFormat);
  QFETCH(uint32_t, beforeData);
  QTemporaryDir dir;
  const std::string file = (dir.path() + "/tagged.wav").toStdString();
  QVERIFY(support::WriteSilentWav(file, {22050, 16, 2}, 1.5, {beforeFormat, beforeData}));
  auto& backend = dynamic_cast<sound::SdlBackend&>(sound::CurrentBackend());
  auto device = backend.Open("test", file);
  QVERIFY(std::abs(backend.Seconds(*device) - 1.5) < 0.02);
}

// A cue rewritten with another sound of the same size within the file
// system's time resolution is read again, not played from memory.
void tst_cues::sameSizeSameTimeRewrite() {
  QTemporaryDir dir;
  const QString name = dir.path() + "/cue.wav";
  const std::string file = name.toStdString();
  auto& backend = dynamic_cast<sound::SdlBackend&>(sound::CurrentBackend());
  // Both versions get the same time, in whole milliseconds, which every
  // file system keeps exactly.
  const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
  auto stamp = [&] {
    QFile cue(name);
    return cue.open(QIODevice::ReadWrite) &&
           cue.setFileTime(when, QFileDevice::FileModificationTime);
  };
  QVERIFY(support::WriteSilentWav(file, {8000, 16, 1}, 1.0));  // 16,000 bytes of sound
  QVERIFY(stamp());
  QCOMPARE(qRound(backend.Seconds(*backend.Open("test", file)) * 10), 10);
  QVERIFY(support::WriteSilentWav(file, {16000, 16, 1}, 0.5));  // as many bytes
  QVERIFY(stamp());
  QCOMPARE(QFileInfo(name).size(), 44 + 16000);
  QCOMPARE(QFileInfo(name).lastModified(), when);
  QCOMPARE(qRound(backend.Seconds(*backend.Open("test", file)) * 10), 5);
}

ZARVO_TEST_MAIN(tst_cues)
#include "tst_cues.moc"
