// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The measuring of a learner's voice against the model's.
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "SpokenPhrase.h"
#include "prosody/Alignment.h"
#include "prosody/Loudness.h"
#include "prosody/Mfcc.h"
#include "prosody/Speech.h"

using namespace prosody;

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each word start of `from` carried onto `to` through their alignment,
// against where `to` really starts it: the errors in seconds.
std::vector<double> WordErrors(const support::SpokenPhrase& from, const support::SpokenPhrase& to) {
  const auto fromSpeech = FindSpeech(TrackLoudness(from.sound));
  const auto toSpeech = FindSpeech(TrackLoudness(to.sound));
  if (!fromSpeech || !toSpeech) return {};
  const Alignment alignment =
      Align(TrackMfcc(from.sound), *fromSpeech, TrackMfcc(to.sound), *toSpeech);
  std::vector<double> errors;
  for (std::size_t w = 0; w < from.wordStarts.size(); ++w)
    errors.push_back(std::abs(alignment.MapTime(from.wordStarts[w]) - to.wordStarts[w]));
  return errors;
}

}  // namespace

class TestProsody : public QObject {
  Q_OBJECT

 private slots:
  void alignment_data();
  void alignment();
};

void TestProsody::alignment_data() {
  QTest::addColumn<QString>("phrase");
  QTest::addColumn<QString>("other");  // "festival", or espeak-ng's words a minute
  QTest::newRow("trade relations") << "to establish trade relations with a country" << "festival";
  QTest::newRow("into account") << "to take into account the interests of both parties" << "festival";
  QTest::newRow("joint venture") << "to set up a joint venture with a foreign partner" << "festival";
  QTest::newRow("new partners") << "to look for new partners abroad" << "festival";
  QTest::newRow("divert resources") << "to divert resources to other purposes" << "festival";
  QTest::newRow("pressure") << "to put pressure on competitors" << "festival";
  QTest::newRow("index") << "the index rose by two points" << "festival";
  QTest::newRow("slower espeak-ng") << "to launch a new product" << "120";
}

// The word starts of one voice, carried through the alignment onto the
// other voice, land where that voice starts the same words: both ways.
void TestProsody::alignment() {
  QFETCH(QString, phrase);
  QFETCH(QString, other);
  QTemporaryDir folder;
  const auto espeak = support::SayWithEspeak(phrase);
  const auto second = other == "festival" ? support::SayWithFestival(phrase, folder.path())
                                          : support::SayWithEspeak(phrase, other.toInt());
  QVERIFY(espeak && second);
  const auto words = std::size_t(phrase.split(' ').size());
  QCOMPARE(espeak->wordStarts.size(), words);
  QCOMPARE(second->wordStarts.size(), words);
  const struct {
    const char* direction;
    const support::SpokenPhrase& from;
    const support::SpokenPhrase& to;
  } ways[] = {{"onto the other voice", *espeak, *second}, {"onto espeak-ng", *second, *espeak}};
  for (const auto& [direction, from, to] : ways) {
    const std::vector<double> errors = WordErrors(from, to);
    QCOMPARE(errors.size(), words);
    const auto near = std::count_if(errors.begin(), errors.end(), [](double e) { return e <= 0.1; });
    qInfo("%s: median %.0f ms, %lld of %zu words within 100 ms", direction,
          Median(errors) * 1000, static_cast<long long>(near), words);
    QVERIFY2(Median(errors) <= 0.060, qPrintable(QString::number(Median(errors))));
    QVERIFY(3 * near >= 2 * std::ptrdiff_t(words));
  }
}

QTEST_GUILESS_MAIN(TestProsody)
#include "tst_prosody.moc"
