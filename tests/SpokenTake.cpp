// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "SpokenTake.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <cmath>
#include <cstring>

namespace support {

// Runs the espeak-ng command, takes the WAV from its standard output and brings the samples to the
// recorder's rate. SayAsTake walks the chunks for the rate and then the data, and hands both to
// Resample, which derives the output length from the ratio of the rates and blends neighbouring
// input samples. Empty input or a rate of zero or less gives an empty result.
sound::Samples Resample(const sound::Samples& in, int from, int to) {
  sound::Samples out;
  if (in.empty() || from <= 0 || to <= 0) return out;
  const auto n = std::size_t(double(in.size()) * to / from);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double at = double(i) * from / to;
    const auto k = std::min(std::size_t(at), in.size() - 1);
    // Past the last sample its value is held: 0 and 100 taken from 8000 to 16000 become 0, 50,
    // 100, 100.
    const double next = k + 1 < in.size() ? in[k + 1] : in[k];
    out.push_back(std::int16_t(std::lround(in[k] + (next - in[k]) * (at - double(k)))));
  }
  return out;
}

std::optional<sound::Samples> SayAsTake(const QString& text, int wordsPerMinute) {
  QProcess espeak;
  espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"),
                                             QStringLiteral("-s"), QString::number(wordsPerMinute),
                                             QStringLiteral("--stdout"), text});
  // A command that cannot start also ends here, since the wait then returns false.
  if (!espeak.waitForFinished(30000) || espeak.exitStatus() != QProcess::NormalExit ||
      espeak.exitCode() != 0)
    return std::nullopt;
  const QByteArray bytes = espeak.readAllStandardOutput();
  auto number = [&](qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | quint8(bytes[at + i]);
    return value;
  };
  // 44 bytes is the plain header: 12 for RIFF, 24 for the format chunk, 8 for the data's header.
  if (bytes.size() < 44 || !bytes.startsWith("RIFF")) return std::nullopt;
  int rate = 0;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray kind = bytes.mid(at, 4);
    const qsizetype size = number(at + 4, 4);
    if (kind == "fmt " && at + 16 <= bytes.size()) {
      rate = int(number(at + 12, 4));
    } else if (kind == "data" && rate > 0) {
      // On a pipe the command cannot go back to write the data's size:
      // the data runs to the end.
      sound::Samples samples(std::size_t(bytes.size() - at - 8) / 2);
      std::memcpy(samples.data(), bytes.constData() + at + 8, samples.size() * 2);
      return Resample(samples, rate, sound::kRecordRate);
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace support
