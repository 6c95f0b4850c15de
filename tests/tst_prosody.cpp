// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The measuring of a learner's voice against the model's.
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "SpokenPhrase.h"
#include "prosody/Alignment.h"
#include "prosody/Comparison.h"
#include "prosody/Feedback.h"
#include "prosody/Loudness.h"
#include "prosody/Mfcc.h"
#include "prosody/Pitch.h"
#include "prosody/Speech.h"
#include "prosody/Voice.h"

using namespace prosody;

namespace {

// Times handed to pitchAt start after this lead, so pitch() subtracts it from a frame's time. It
// has to stay longer than the 0.03 s margin used there, or no frame of the silence would be
// tested.
constexpr double kLead = 0.2;     // silence before and after a made sound
constexpr double kSeconds = 1.0;  // the made sound itself

// Made sounds with a known pitch at every moment (0: none), between kLead
// seconds of silence.
struct Made {
  // Holds the silence at both ends as well, so a moment t of pitchAt lies kLead + t seconds into
  // these samples.
  Sound sound;
  std::function<double(double)> pitchAt;  // Hz at a time within the sound
};

// A voice-like sound: the harmonics of the pitch under three formants, the
// fundamental weaker than the first formant's harmonics.
double Vowel(double phase, double pitch) {
  double sum = 0;
  // The pitch must be above zero, for only then does k * pitch reach the bound. Stopping at 4000
  // Hz keeps the harmonics below half of either sample rate used here, so none folds back as a
  // false tone.
  for (int k = 1; k * pitch < 4000; ++k) {
    const double hz = k * pitch;
    // Each formant adds 1 at its centre and half of that one width away. At 120 Hz the fundamental
    // gets about 0.13 with the 0.05 floor, and the sixth harmonic, at 720 Hz, about 1.13. A
    // tracker that simply takes the strongest partial would therefore answer wrongly.
    double gain = 0;
    for (const auto& [formant, width] : {std::pair(700.0, 130.0), {1200.0, 150.0}, {2600.0, 250.0}})
      gain += 1 / (1 + std::pow((hz - formant) / width, 2));
    // Multiples of one running phase keep the harmonics locked together while the pitch glides.
    sum += (0.05 + gain) * std::sin(k * phase);
  }
  return sum / 3;
}

// The sound and pitchAt are built from the same kind and pitch, which makes pitchAt the expected
// answer for the samples. A kind that no branch below names gives zeros, yet pitchAt would still
// report the pitch for it, so a new kind needs a branch in the loop.
Made MakeSound(const QString& kind, double pitch, int rate) {
  const double glideTo = pitch * 2.5;
  Made made;
  // Captures by value, because the function is called after MakeSound has returned and its
  // arguments are gone.
  made.pitchAt = [=](double t) {
    if (kind == "silence" || kind == "noise") return 0.0;
    // The glide rises by equal semitones in equal times: from 90 Hz it passes about 142 Hz halfway
    // and reaches 225 Hz at the end.
    return kind == "glide" ? pitch * std::pow(glideTo / pitch, t / kSeconds) : pitch;
  };
  made.sound.rate = rate;
  const auto lead = std::size_t(kLead * rate), body = std::size_t(kSeconds * rate);
  made.sound.samples.assign(lead, 0.0f);
  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  double phase = 0;
  for (std::size_t i = 0; i < body; ++i) {
    const double t = double(i) / rate;
    // The phase is summed sample by sample. Taking the sine of pitch times time instead would give
    // a wrong frequency as soon as the pitch changes, as it does in the glide.
    phase += 2 * std::numbers::pi * made.pitchAt(t) / rate;
    double x = 0;
    // The clipped voice is driven to four times the Vowel level and cut at full scale, which
    // flattens its peaks. The quiet one is about 44 dB below the plain vowel.
    if (kind == "tone") x = 0.5 * std::sin(phase);
    else if (kind == "vowel" || kind == "glide") x = 0.5 * Vowel(phase, made.pitchAt(t));
    else if (kind == "clipped") x = std::clamp(4 * Vowel(phase, pitch), -1.0, 1.0);
    else if (kind == "quiet") x = 0.003 * Vowel(phase, pitch);
    else if (kind == "noise") {
      // Unsigned arithmetic wraps at 2^32 by definition, and the next line maps the result to
      // between -0.5 and 0.5.
      seed = seed * 1664525u + 1013904223u;
      x = 0.5 * (double(seed) / 4294967296.0 * 2 - 1);
    }
    made.sound.samples.push_back(float(x));
  }
  made.sound.samples.resize(made.sound.samples.size() + lead, 0.0f);
  return made;
}

// Sorts its own copy, so the caller's word order survives. The values must not be empty: with
// none, the even branch would read outside the vector. An even count gives the mean of the middle
// two, so 10, 20, 40 and 80 give 30.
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
  // The empty result is caught by the caller, which compares the number of errors with the number
  // of words.
  if (!fromSpeech || !toSpeech) return {};
  const Alignment alignment =
      Align(TrackMfcc(from.sound), *fromSpeech, TrackMfcc(to.sound), *toSpeech);
  std::vector<double> errors;
  // Both phrases must have the same words in the same order, since one index serves both;
  // alignment() checks the counts first.
  for (std::size_t w = 0; w < from.wordStarts.size(); ++w)
    errors.push_back(std::abs(alignment.MapTime(from.wordStarts[w]) - to.wordStarts[w]));
  return errors;
}

// The spans of the words of a phrase: each to the next one's start, the
// last to the end of speech.
std::vector<WordSpan> Spans(const support::SpokenPhrase& phrase, const Voice& voice) {
  std::vector<WordSpan> spans;
  // The last frame of speech, turned into seconds, leaves the trailing silence out of the last
  // word. Without any speech the whole sound's length stands in.
  const double end = voice.speech ? double(voice.speech->last) * kHop : phrase.sound.Seconds();
  // Starts at 0.1 and 0.4 s with an end at 0.9 s give the spans 0.1 to 0.4 and 0.4 to 0.9, with no
  // gap between words.
  for (std::size_t w = 0; w < phrase.wordStarts.size(); ++w)
    spans.push_back({phrase.wordStarts[w],
                     w + 1 < phrase.wordStarts.size() ? phrase.wordStarts[w + 1] : end});
  return spans;
}

}  // namespace

// Qt Test pairs a slot with its rows by name: pitch_data fills the table and pitch then runs once
// for each row. Both names must change together, and the column names and types must match what
// QFETCH asks for. A failed check returns from the slot, ending that row only.
class TestProsody : public QObject {
  Q_OBJECT

 private slots:
  void pitch_data();
  void pitch();
  void alignment_data();
  void alignment();
  void prominence_data();
  void prominence();
  void line_data();
  void line();
  void comparison_data();
  void comparison();
  void nothing_to_measure_data();
  void nothing_to_measure();
};

void TestProsody::pitch_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<double>("hz");
  QTest::addColumn<int>("rate");
  for (int rate : {16000, 22050})
    for (double hz : {90.0, 120.0, 220.0, 330.0}) {
      QTest::addRow("tone %g Hz at %d", hz, rate) << "tone" << hz << rate;
      QTest::addRow("vowel %g Hz at %d", hz, rate) << "vowel" << hz << rate;
    }
  // For a glide, hz is the starting pitch; MakeSound ends it 2.5 times higher.
  QTest::newRow("glide 90 to 225 Hz") << "glide" << 90.0 << 16000;
  QTest::newRow("glide 180 to 450 Hz") << "glide" << 180.0 << 22050;
  QTest::newRow("clipped 150 Hz") << "clipped" << 150.0 << 16000;
  QTest::newRow("quiet 200 Hz") << "quiet" << 200.0 << 16000;
  QTest::newRow("silence") << "silence" << 0.0 << 16000;
  QTest::newRow("white noise") << "noise" << 0.0 << 16000;
}

// Every frame well inside a voiced sound has its pitch within a quarter of
// a semitone; no frame has a pitch in silence or noise.
void TestProsody::pitch() {
  QFETCH(QString, kind);
  QFETCH(double, hz);
  QFETCH(int, rate);
  const Made made = MakeSound(kind, hz, rate);
  const Contour pitch = TrackPitch(made.sound);
  // One entry for each frame, voiced or not, so an index can be turned into a time below.
  QCOMPARE(pitch.size(), FrameCount(made.sound.samples.size(), rate));
  double worst = 0;
  for (std::size_t i = 0; i < pitch.size(); ++i) {
    const double t = double(i) * kHop - kLead;
    // Frames less than 30 ms from either edge of the sound are in neither group: they may have a
    // pitch or not. This leaves the tracker room where voice and silence meet.
    const bool inside = t >= 0.03 && t <= kSeconds - 0.03;
    const bool outside = t <= -0.03 || t >= kSeconds + 0.03;
    // Clamped because the glide's formula would go on rising or falling outside the sound.
    const double expected = made.pitchAt(std::clamp(t, 0.0, kSeconds));
    if (outside || expected == 0) {
      QVERIFY2(!pitch[i], qPrintable(QStringLiteral("a pitch at %1 s").arg(t)));
    } else if (inside) {
      QVERIFY2(pitch[i], qPrintable(QStringLiteral("no pitch at %1 s").arg(t)));
      // Twelve semitones make an octave, so a tracker that picks half or double the pitch is off
      // by 12. At 120 Hz the limit of 0.25 allows up to about 121.7 Hz.
      const double error = std::abs(12 * std::log2(*pitch[i] / expected));
      worst = std::max(worst, error);
      QVERIFY2(error <= 0.25, qPrintable(QStringLiteral("%1 Hz at %2 s").arg(*pitch[i]).arg(t)));
    }
  }
  qInfo("largest error %.3f semitones", worst);
}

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
  // Must live until the Festival voice has been made, since its destructor deletes the folder.
  QTemporaryDir folder;
  const auto espeak = support::SayWithEspeak(phrase);
  const auto second = other == "festival" ? support::SayWithFestival(phrase, folder.path())
                                          : support::SayWithEspeak(phrase, other.toInt());
  QVERIFY(espeak && second);
  // Splitting at each space counts words, so the phrases in the table need single spaces.
  const auto words = std::size_t(phrase.split(' ').size());
  QCOMPARE(espeak->wordStarts.size(), words);
  QCOMPARE(second->wordStarts.size(), words);
  // The entries refer to the two phrases without copying them, so both must outlive the loop.
  const struct {
    const char* direction;
    const support::SpokenPhrase& from;
    const support::SpokenPhrase& to;
  } ways[] = {{"onto the other voice", *espeak, *second}, {"onto espeak-ng", *second, *espeak}};
  for (const auto& [direction, from, to] : ways) {
    const std::vector<double> errors = WordErrors(from, to);
    // Has to come before Median, which cannot take an empty list.
    QCOMPARE(errors.size(), words);
    const auto near = std::count_if(errors.begin(), errors.end(), [](double e) { return e <= 0.1; });
    qInfo("%s: median %.0f ms, %lld of %zu words within 100 ms", direction,
          Median(errors) * 1000, static_cast<long long>(near), words);
    // The two limits work together: the median bounds the typical error, while the count below
    // bounds how many words may stray. Of seven words at least five must land within 100 ms, as 3
    // * 5 = 15 reaches 14 and 3 * 4 = 12 does not.
    QVERIFY2(Median(errors) <= 0.060, qPrintable(QString::number(Median(errors))));
    QVERIFY(3 * near >= 2 * std::ptrdiff_t(words));
  }
}

void TestProsody::prominence_data() {
  QTest::addColumn<QString>("phrase");
  QTest::addColumn<int>("raised");
  const QString trade = "to establish trade relations with a country";
  const QString launch = "to launch a new product";
  // Words count from zero, so 1, 2, 3 and 6 are "establish", "trade", "relations" and "country".
  // The short words between them are not raised in any row.
  for (int word : {1, 2, 3, 6}) QTest::addRow("%s: %d", qPrintable(trade), word) << trade << word;
  for (int word : {1, 3, 4}) QTest::addRow("%s: %d", qPrintable(launch), word) << launch << word;
}

// One word said higher and louder than espeak-ng would say it is the one
// marked.
void TestProsody::prominence() {
  QFETCH(QString, phrase);
  QFETCH(int, raised);
  QStringList words = phrase.split(' ');
  // The markup holds a space of its own, so the words are counted from this list and not by
  // splitting the finished text again.
  words[raised] = "<prosody pitch=\"+40%\" volume=\"+60%\">" + words[raised] + "</prosody>";
  const auto said = support::SayWithEspeak("<speak>" + words.join(' ') + "</speak>", 175, true);
  QVERIFY(said);
  QCOMPARE(said->wordStarts.size(), std::size_t(words.size()));
  const Voice voice = Analyse(said->sound);
  const auto marked = MostProminent(Spans(*said, voice), voice.semitones, voice.loudness);
  QVERIFY(marked);
  QCOMPARE(int(*marked), raised);
}

void TestProsody::line_data() {
  QTest::addColumn<double>("modelSeconds");
  QTest::addColumn<double>("modelVariation");
  QTest::addColumn<double>("attemptSeconds");
  QTest::addColumn<double>("attemptVoiced");
  QTest::addColumn<double>("attemptVariation");
  QTest::addColumn<QString>("expected");
  const QString lively = " Your melody is lively like the model's.";
  const QString flatter = " Your melody is flatter than the model's.";
  // The rows fix where the wording changes. An attempt of 2.15 s against 1.9 s, 13 % longer, is
  // still as fast, while 2.6 s, 37 % longer, is slower. A variation of 2.2 against 3.0 is still
  // lively, but 1.2 is flatter.
  QTest::newRow("alike") << 1.9 << 3.0 << 2.0 << 1.2 << 2.8 << "About as fast as the model." + lively;
  QTest::newRow("slower and flatter")
      << 1.9 << 3.0 << 2.6 << 1.5 << 1.2 << "Slower than the model: 2.6 s against 1.9 s." + flatter;
  QTest::newRow("faster") << 1.9 << 3.0 << 1.4 << 1.0 << 2.5
                          << "Faster than the model: 1.4 s against 1.9 s." + lively;
  QTest::newRow("a little slower") << 1.9 << 3.0 << 2.15 << 1.2 << 3.0 << "About as fast as the model." + lively;
  // A fifth longer, but only by a tenth of a second, so a ratio alone cannot decide the wording.
  QTest::newRow("short, a tenth apart") << 0.5 << 3.0 << 0.6 << 0.4 << 3.0 << "About as fast as the model." + lively;
  QTest::newRow("livelier than the model") << 1.9 << 2.0 << 1.9 << 1.2 << 5.0 << "About as fast as the model." + lively;
  // The attempt varies a third as much as the model, yet is not called flatter, because the model
  // itself hardly moves.
  QTest::newRow("both flat") << 1.9 << 0.6 << 1.9 << 1.2 << 0.2 << "About as fast as the model." + lively;
  QTest::newRow("a little flatter") << 1.9 << 3.0 << 1.9 << 1.2 << 2.2 << "About as fast as the model." + lively;
  // Three times as long is still compared; the 6.0 s row below, about 3.2 times its model, is not.
  QTest::newRow("three times as long") << 1.0 << 3.0 << 3.0 << 1.2 << 3.0
                                       << "Slower than the model: 3.0 s against 1.0 s." + lively;
  QTest::newRow("too little voice") << 1.9 << 3.0 << 1.9 << 0.2 << 3.0 << "Too little voice was heard to compare.";
  QTest::newRow("much longer") << 1.9 << 3.0 << 6.0 << 3.0 << 3.0
                               << "This attempt is much longer than the model, so they are not compared.";
  // Voiced for 0.4 s, twice the row with too little voice, so that the answer comes from the
  // length.
  QTest::newRow("much shorter") << 1.9 << 3.0 << 0.6 << 0.4 << 3.0
                                << "This attempt is much shorter than the model, so they are not compared.";
  QTest::newRow("no model") << -1.0 << 0.0 << 1.9 << 1.2 << 3.0 << "";
}

// The line under the picture, from the measurements alone; it compares
// nothing where there is too little to compare.
void TestProsody::line() {
  QFETCH(double, modelSeconds);
  QFETCH(double, modelVariation);
  QFETCH(double, attemptSeconds);
  QFETCH(double, attemptVoiced);
  QFETCH(double, attemptVariation);
  QFETCH(QString, expected);
  Measurements measurements;
  // A model length of zero or less leaves the model unset. Otherwise 0.6 of its length counts as
  // voiced, 1.14 s for a model of 1.9 s.
  if (modelSeconds > 0) measurements.model = VoiceMeasures{modelSeconds, modelSeconds * 0.6, modelVariation};
  measurements.attempt = {attemptSeconds, attemptVoiced, attemptVariation};
  QCOMPARE(QString::fromStdString(FeedbackLine(measurements)), expected);
}

void TestProsody::comparison_data() {
  QTest::addColumn<QString>("attempt");
  QTest::addColumn<int>("outcome");
  QTest::newRow("festival") << "festival" << int(Outcome::Compared);
  QTest::newRow("no model") << "no model" << int(Outcome::NoModel);
  QTest::newRow("silence") << "silence" << int(Outcome::TooLittleVoice);
  QTest::newRow("said four times") << "four times" << int(Outcome::MuchLonger);
  QTest::newRow("a hum") << "hum" << int(Outcome::MuchShorter);
}

// The learner's words and the marked word come only with a comparison
// that was made; the model's marked word comes whenever there is a model.
void TestProsody::comparison() {
  QFETCH(QString, attempt);
  QFETCH(int, outcome);
  const QString phrase = "to look for new partners abroad";
  const auto model = support::SayWithEspeak(phrase);
  QVERIFY(model);
  Sound sound{{}, 16000};
  QTemporaryDir folder;
  // The row without a model uses the same voice as the comparable one, so only the missing model
  // can account for the different outcome.
  if (attempt == "festival" || attempt == "no model") {
    const auto said = support::SayWithFestival(phrase, folder.path());
    QVERIFY(said);
    sound = said->sound;
  } else if (attempt == "silence") {
    sound.samples.assign(32000, 0.0f);
  } else if (attempt == "four times") {
    // Three copies after the first make four, each with its own silences, at the model's rate.
    sound = model->sound;
    for (int i = 0; i < 3; ++i)
      sound.samples.insert(sound.samples.end(), model->sound.samples.begin(), model->sound.samples.end());
  } else {
    sound = MakeSound("vowel", 120, 16000).sound;
    // Drops the silence at the end and most of the vowel: 0.58 s less the 0.2 s lead leaves the
    // 0.38 s.
    sound.samples.resize(std::size_t(0.58 * 16000));  // 0.38 s of voice
  }
  const Voice modelVoice = Analyse(model->sound);
  const Voice attemptVoice = Analyse(sound);
  const auto modelWords = Spans(*model, modelVoice);
  const Comparison comparison =
      Compare(attempt == "no model" ? nullptr : &modelVoice, modelWords, attemptVoice);
  QCOMPARE(int(comparison.outcome), outcome);
  const bool compared = comparison.outcome == Outcome::Compared;
  QCOMPARE(comparison.attemptWords.size(), compared ? modelWords.size() : 0);
  QCOMPARE(comparison.attemptProminent.has_value(), compared);
  // Holds for silence and for attempts of the wrong length too, since the model's marked word does
  // not depend on the attempt.
  QCOMPARE(comparison.modelProminent.has_value(), attempt != "no model");
  // Equal starts are allowed, as two model words may be carried to the same moment; going
  // backwards is not. With no words the loop does nothing.
  for (std::size_t w = 1; w < comparison.attemptWords.size(); ++w)
    QVERIFY(comparison.attemptWords[w].start >= comparison.attemptWords[w - 1].start);
  QCOMPARE(comparison.line.empty(), comparison.outcome == Outcome::NoModel);
}

void TestProsody::nothing_to_measure_data() {
  QTest::addColumn<int>("samples");
  QTest::addColumn<int>("rate");
  QTest::newRow("empty") << 0 << 16000;
  QTest::newRow("one sample") << 1 << 16000;
  // Without a rate the samples have no duration, so code that divides by it must be guarded.
  QTest::newRow("no rate") << 16000 << 0;
  // A rate of 30 can carry nothing above 15 Hz, far below any voice.
  QTest::newRow("a rate too low for speech") << 16000 << 30;
}

// A sound with nothing to measure in it is an attempt with too little
// voice, not a fault.
void TestProsody::nothing_to_measure() {
  QFETCH(int, samples);
  QFETCH(int, rate);
  Sound sound{std::vector<float>(std::size_t(samples), 0.5f), rate};
  // Swinging between 0.5 and -0.5 makes the samples loud, so the outcome cannot be put down to
  // silence. Starting at 1 also suits the rows with no sample or just one.
  for (std::size_t i = 1; i < sound.samples.size(); i += 2) sound.samples[i] = -0.5f;
  const auto model = support::SayWithEspeak("to launch a new product");
  QVERIFY(model);
  const Voice modelVoice = Analyse(model->sound);
  const Voice attempt = Analyse(sound);
  const Comparison comparison = Compare(&modelVoice, Spans(*model, modelVoice), attempt);
  QCOMPARE(int(comparison.outcome), int(Outcome::TooLittleVoice));
  QVERIFY(comparison.attemptWords.empty());
}

// Runs without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestProsody)
#include "tst_prosody.moc"
