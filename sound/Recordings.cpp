// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Where the learner's recordings are kept, their names, and their files:
// plain 16-bit mono WAV, which any player opens.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>

#include "Recordings.h"
#include "Take.h"

namespace sound {

namespace {

constexpr qint64 kHeaderBytes = 44;
// A recording lasts kLongest at most; a file larger than that with its
// header is not one of ours, and is refused before a byte of it is read.
constexpr qint64 kMaxDataBytes = qint64(Take::kLongest * kRecordRate) * 2;
constexpr qint64 kMaxFileBytes = kMaxDataBytes + 4096;

void Put16(char* at, quint16 value) { qToLittleEndian(value, at); }
void Put32(char* at, quint32 value) { qToLittleEndian(value, at); }
quint16 Get16(const char* at) { return qFromLittleEndian<quint16>(at); }
quint32 Get32(const char* at) { return qFromLittleEndian<quint32>(at); }

QByteArray WavFile(const Samples& samples) {
  const auto dataBytes = static_cast<quint32>(samples.size() * 2);
  QByteArray file(kHeaderBytes + dataBytes, Qt::Uninitialized);
  char* h = file.data();
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, 1);  // mono
  Put32(h + 24, kRecordRate);
  Put32(h + 28, kRecordRate * 2);
  Put16(h + 32, 2);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
  for (std::size_t i = 0; i < samples.size(); ++i)
    Put16(h + kHeaderBytes + 2 * i, static_cast<quint16>(samples[i]));
  return file;
}

}  // namespace

QString RecordingsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         "/zarvo/recordings";
}

QString RecordingPath(const QString& folder, int topic, int line, const QString& english) {
  // The digest is of the phrase as spoken: spaces that a teacher tidies
  // leave it the phrase it was.
  const QByteArray text =
      english.normalized(QString::NormalizationForm_C).simplified().toUtf8();
  const QString digest = QString::fromLatin1(
      QCryptographicHash::hash(text, QCryptographicHash::Sha256).left(4).toHex());
  return QStringLiteral("%1/topic-%2/phrase-%3-%4.wav")
      .arg(folder)
      .arg(topic, 2, 10, QLatin1Char('0'))
      .arg(line, 3, 10, QLatin1Char('0'))
      .arg(digest);
}

bool WriteRecording(const QString& path, const Samples& samples) {
  if (qint64(samples.size()) * 2 > kMaxDataBytes) return false;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  // Written to a file beside it and renamed over it once whole (and
  // flushed to the disk): a full disk or an end half way leaves the last
  // recording as it was, or none, never half of one.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = WavFile(samples);
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

Samples ReadRecording(const QString& path) {
  // Only a regular file of a recording's size is read: a FIFO, a device or
  // a file of gigabytes beside the program costs nothing.
  const QFileInfo info(path);
  if (!info.isFile() || info.size() < kHeaderBytes || info.size() > kMaxFileBytes) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.read(kMaxFileBytes);
  if (bytes.size() < kHeaderBytes) return {};
  const char* h = bytes.constData();
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) return {};
  // The chunks in turn, to the data; the format must be ours.
  bool format = false;
  for (qint64 at = 12; at + 8 <= bytes.size();) {
    const quint32 size = Get32(h + at + 4);
    const qint64 body = at + 8;
    if (size > bytes.size() - body) return {};
    if (std::memcmp(h + at, "fmt ", 4) == 0) {
      format = size >= 16 && Get16(h + body) == 1 && Get16(h + body + 2) == 1 &&
               Get32(h + body + 4) == quint32(kRecordRate) && Get16(h + body + 14) == 16;
      if (!format) return {};
    } else if (std::memcmp(h + at, "data", 4) == 0) {
      if (!format) return {};
      Samples samples(size / 2);
      for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(Get16(h + body + 2 * qint64(i)));
      return samples;
    }
    at = body + size + (size & 1);
  }
  return {};
}

}  // namespace sound
