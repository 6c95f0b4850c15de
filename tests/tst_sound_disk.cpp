// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A real cue through SDL's disk driver, which writes what the device plays
// into a file: the shipped 1.wav must come out as sound, not silence; and a
// recording held in memory at its own rate, converted as it plays, must
// come out whole at the device's.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "Support.h"
#include "sound/SdlBackend.h"

class tst_sound_disk : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cueReachesTheDevice();
  void samplesReachTheDevice();

 private:
  QTemporaryDir dir_;
  QString output_;
};

void tst_sound_disk::initTestCase() {
  output_ = dir_.path() + "/out.raw";
  qputenv("SDL_AUDIODRIVER", "disk");
  qputenv("SDL_DISKAUDIOFILE", output_.toLocal8Bit());
  qputenv("SDL_DISKAUDIODELAY", "1");
}

void tst_sound_disk::cueReachesTheDevice() {
  const QString output = output_;
  sound::Player player("test");
  player.SetFileName((support::LessonsDir() + "/1.wav").toStdString());
  player.Open();
  player.Play();
  // The loudest sample written so far; silence is all zeros.
  auto peak = [&] {
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = file.readAll();
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    int loudest = 0;
    for (qsizetype i = 0; i < bytes.size() / 2; ++i)
      loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest;
  };
  QTRY_VERIFY_WITH_TIMEOUT(peak() > 3000, 10000);
  player.Close();
}

void tst_sound_disk::samplesReachTheDevice() {
  // Half a second of a 440 Hz tone at 16 kHz.
  auto tone = std::make_shared<std::vector<std::int16_t>>(8000);
  for (std::size_t i = 0; i < tone->size(); ++i)
    (*tone)[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / 16000.0));
  auto device = sound::CurrentBackend().OpenSamples("test", tone, 16000);
  const qint64 from = QFileInfo(output_).size();
  device->Play();
  // The device's format, as the backend opens it: 16-bit stereo at 44.1 kHz.
  constexpr int kRate = 44100;
  auto written = [&] {
    QFile file(output_);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from)) return QByteArray();
    return file.readAll();
  };
  QTRY_VERIFY_WITH_TIMEOUT(written().size() > 4 * kRate, 10000);
  const QByteArray bytes = written();
  const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
  const qsizetype count = bytes.size() / 2;
  qsizetype first = -1, last = -1;
  int loudest = 0;
  for (qsizetype i = 0; i < count; ++i) {
    loudest = std::max(loudest, std::abs(int(samples[i])));
    if (std::abs(samples[i]) > 1000) {
      if (first < 0) first = i;
      last = i;
    }
  }
  QVERIFY2(loudest > 7000 && loudest < 9000, qPrintable(QString::number(loudest)));
  const double seconds = double(last - first) / 2 / kRate;
  QVERIFY2(std::abs(seconds - 0.5) < 0.01, qPrintable(QString::number(seconds)));
}

ZARVO_TEST_MAIN(tst_sound_disk)
#include "tst_sound_disk.moc"
