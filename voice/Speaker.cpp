// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Speaker.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace voice {

namespace {

// A language id's primary language: its low ten bits.
constexpr unsigned kPrimaryMask = 0x3ff;
constexpr unsigned kEnglish = 0x09;
constexpr unsigned kUsEnglish = 0x409;

}  // namespace

int ChooseVoice(const QStringList& languages) {
  int english = -1;
  for (int i = 0; i < languages.size(); ++i) {
    for (const QString& id : languages[i].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      bool ok = false;
      const unsigned value = id.trimmed().toUInt(&ok, 16);
      if (!ok) continue;
      if (value == kUsEnglish) return i;
      if ((value & kPrimaryMask) == kEnglish && english < 0) english = i;
    }
  }
  return english;
}

VoiceChoice ChooseVoice(const QStringList& classic, const QStringList& oneCore) {
  // One list, classic first: US English is looked for in both before any
  // English in either.
  const int chosen = ChooseVoice(classic + oneCore);
  if (chosen < 0) return {};
  if (chosen < classic.size()) return {VoiceChoice::kClassic, chosen};
  return {VoiceChoice::kOneCore, chosen - static_cast<int>(classic.size())};
}

QString ChooseSpeechModule(const QString& current, const QStringList& modules,
                           const std::function<bool(const QString&)>& listsEnglish) {
  static const QStringList kEnglish{QStringLiteral("espeak-ng"), QStringLiteral("espeak"),
                                    QStringLiteral("festival"), QStringLiteral("flite"),
                                    QStringLiteral("pico")};
  auto english = [&](const QString& module) {
    if (kEnglish.contains(module)) return true;
    return module != QLatin1String("dummy") && listsEnglish(module);
  };
  if (modules.contains(current) && english(current)) return current;
  for (const QString& module : modules)
    if (module != current && english(module)) return module;
  return {};
}

int SapiRate(double rate) {
  if (rate <= 0) return -10;
  const long steps = std::lround(10.0 * std::log(rate) / std::log(3.0));
  return static_cast<int>(std::clamp(steps, -10L, 10L));
}

QString SpokenText(const QString& line) {
  // Topic 12's "verb — example": the verb, a full stop for a pause, then
  // the example. Only the verb carries marks; other lines' brackets (an
  // abbreviation such as "(FOB)") are read.
  static const QString kDash = QStringLiteral(" \u2014 ");
  static const QRegularExpression kMarks(QStringLiteral("\\([^)]*\\)"));
  const qsizetype at = line.indexOf(kDash);
  if (at < 0) return line.simplified();
  QString verb = line.left(at);
  verb.remove(kMarks);
  return verb.simplified() + QStringLiteral(". ") + line.mid(at + kDash.size()).simplified();
}

}  // namespace voice
