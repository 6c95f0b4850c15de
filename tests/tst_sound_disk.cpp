// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A real cue through SDL's disk driver, which writes what the device plays
// into a file: the shipped 1.wav must come out as sound, not silence.
#include <QFile>
#include <QTemporaryDir>

#include "Support.h"

class tst_sound_disk : public QObject {
  Q_OBJECT

 private slots:
  void cueReachesTheDevice();
};

void tst_sound_disk::cueReachesTheDevice() {
  QTemporaryDir dir;
  const QString output = dir.path() + "/out.raw";
  qputenv("SDL_AUDIODRIVER", "disk");
  qputenv("SDL_DISKAUDIOFILE", output.toLocal8Bit());
  qputenv("SDL_DISKAUDIODELAY", "1");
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

ZARVO_TEST_MAIN(tst_sound_disk)
#include "tst_sound_disk.moc"
