// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The picture of the learner's voice beside the model's in Step 1's phrase
// view: what a screen reader meets, what is drawn without a model, words
// that never run into each other, and its place clear of every other
// control at the longest phrases of topic 12. CTest runs it at scale 1 and
// again at scale 2.
#include <QAccessible>
#include <QPainter>
#include <cmath>
#include <limits>

#include "Program.h"
#include "TMelody.h"
#include "step1/MicrophoneHelp.h"
#include "step1/PhraseFile.h"

using screens::MelodyView;
using screens::TMelody;
using screens::VoiceTrack;
using support::Program;

namespace {

constexpr float kUnvoiced = std::numeric_limits<float>::quiet_NaN();

// A voice of the given length: a melody that rises and falls about its
// median, voiced but for a gap, and a loudness that swells in each word.
VoiceTrack Voice(double seconds, QStringList words, float swing) {
  VoiceTrack track;
  track.frameSeconds = 0.01;
  const int frames = int(std::lround(seconds / track.frameSeconds));
  for (int k = 0; k < frames; ++k) {
    const double t = double(k) / frames;
    const bool gap = t > 0.45 && t < 0.5;
    track.semitones.push_back(gap ? kUnvoiced : float(swing * std::sin(t * 6.28)));
    track.loudness.push_back(gap ? 0.05f : float(0.5 + 0.4 * std::sin(t * 31.4)));
  }
  for (qsizetype k = 0; k < words.size(); ++k)
    track.words.push_back({words[k], seconds * double(k) / double(words.size()),
                           seconds * double(k + 1) / double(words.size())});
  track.prominent = 1;
  return track;
}

MelodyView Attempt(bool withModel, const QString& line) {
  MelodyView view;
  const QStringList words{"sift", "through", "hundreds", "of", "résumés"};
  if (withModel) view.model = Voice(1.9, words, 5);
  view.learner = Voice(2.6, words, 2);
  view.line = line;
  return view;
}

// The pixels painted in a band of rows of the picture, at a ratio.
int PaintedIn(const QImage& image, QRectF rows) {
  const qreal ratio = image.devicePixelRatio();
  const int top = int(std::floor(rows.top() * ratio));
  const int bottom = std::min(image.height(), int(std::ceil(rows.bottom() * ratio)));
  int painted = 0;
  for (int y = std::max(0, top); y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) != 0;
  return painted;
}

// The factor CTest runs this at.
qreal Scale() {
  const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
  return factor.isEmpty() ? 1.0 : factor.toDouble();
}

}  // namespace

class tst_melody : public QObject {
  Q_OBJECT

 private slots:
  void readerMeetsAGraphic();
  void learnerAloneWithoutModel_data();
  void learnerAloneWithoutModel();
  void wordsApart_data();
  void wordsApart();
  void everyWordOfASpokenPhrase_data();
  void everyWordOfASpokenPhrase();
  void clearOfThePhraseView_data();
  void clearOfThePhraseView();
};

// A graphic named "Melody and pace", described by its line, which follows
// each new attempt; a hidden picture is not met at all.
void tst_melody::readerMeetsAGraphic() {
  Program program;
  step1->Show();
  QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(step1)));
  step1->HotSpot(12)->OnClick();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(step1->Widget());
  auto find = [window]() -> QAccessibleInterface* {
    for (int i = 0; i < window->childCount(); ++i)
      if (window->child(i)->text(QAccessible::Name) == "Melody and pace") return window->child(i);
    return nullptr;
  };
  QVERIFY(!find());
  const QString slower = "Slower than the model: 2.6 s against 1.9 s.";
  step1->Melody1->SetView(Attempt(true, slower));
  step1->Melody1->Show();
  QAccessibleInterface* picture = find();
  QVERIFY(picture);
  QCOMPARE(picture->role(), QAccessible::Graphic);
  QCOMPARE(picture->text(QAccessible::Description), slower);
  QVERIFY(!picture->state().invisible);
  const QString alone = "The model's voice could not be measured.";
  step1->Melody1->SetView(Attempt(false, alone));
  QCOMPARE(find()->text(QAccessible::Description), alone);
  step1->Melody1->Hide();
  QVERIFY(!find());
}

void tst_melody::learnerAloneWithoutModel_data() {
  QTest::addColumn<bool>("withModel");
  QTest::addColumn<qreal>("ratio");
  QTest::addColumn<QString>("line");
  const QString one = "Your melody is flatter than the model's.";
  const QString two = "Slower than the model: 4.1 s against 3.4 s. Your melody is flatter "
                      "than the model's, and you stressed another word.";
  QTest::newRow("model, 1x") << true << 1.0 << one;
  QTest::newRow("model, 2x") << true << 2.0 << one;
  QTest::newRow("no model, 1x") << false << 1.0 << one;
  QTest::newRow("no model, 2x") << false << 2.0 << one;
  QTest::newRow("model, a line of two") << true << 1.0 << two;
  QTest::newRow("no model, a line of two") << false << 2.0 << two;
}

// Without a model the rows of the model's track stay empty; the learner's
// track and the line, whole on one line or two at the foot, are drawn as
// ever.
void tst_melody::learnerAloneWithoutModel() {
  QFETCH(bool, withModel);
  QFETCH(qreal, ratio);
  QFETCH(QString, line);
  const QSize size(460, 86);
  TMelody melody("Melody", nullptr);
  melody.SetBounds(QRect(QPoint(0, 0), size));
  melody.SetView(Attempt(withModel, line));
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  melody.Paint(painter);
  painter.end();
  const QRectF model = melody.TrackArea(TMelody::Voice::Model)
                           .united(melody.WordArea(TMelody::Voice::Model));
  const QRectF learner = melody.TrackArea(TMelody::Voice::Learner)
                             .united(melody.WordArea(TMelody::Voice::Learner));
  QVERIFY(model.bottom() <= learner.top());
  QVERIFY(learner.bottom() <= melody.LineArea().top());
  QCOMPARE(melody.LineArea().bottom(), qreal(size.height()));
  QCOMPARE(melody.LineLines().join(' '), line);
  QCOMPARE(PaintedIn(image, model) > 0, withModel);
  QVERIFY(PaintedIn(image, learner) > 0);
  QVERIFY(PaintedIn(image, melody.LineArea()) > 0);
}

void tst_melody::wordsApart_data() {
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<QList<double>>("starts");
  QTest::addColumn<int>("prominent");
  QTest::addColumn<bool>("allWhole");
  const QStringList phrase{"We", "sifted", "through", "hundreds", "of", "résumés"};
  QTest::newRow("spread") << phrase << QList<double>{0, 0.3, 0.7, 1.1, 1.5, 1.7} << 3 << true;
  QTest::newRow("crowded") << phrase << QList<double>{0, 0.05, 0.1, 0.15, 0.2, 0.25} << -1
                           << false;
  QTest::newRow("crowded, prominent inside")
      << phrase << QList<double>{0, 0.02, 0.04, 0.06, 0.08, 0.1} << 2 << false;
  QTest::newRow("prominent last, at the edge")
      << phrase << QList<double>{0, 0.35, 0.7, 1.05, 1.4, 1.75} << 5 << false;
  QTest::newRow("same start") << phrase << QList<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0.5} << 0
                              << false;
  QTest::newRow("out of order") << phrase << QList<double>{1.5, 0.3, 1.2, 0.0, 0.9, 0.6} << 1
                                << false;
  QTest::newRow("past both ends")
      << phrase << QList<double>{-1, -0.5, 0.2, 2.5, 3, 1.0} << 2 << false;
  QTest::newRow("one long word")
      << QStringList{"Internationalisation", "of", "trade"} << QList<double>{0, 0.1, 0.2} << 0
      << false;
}

// Each word stands at its time or not at all, whole or with an ellipsis,
// within the row and apart from the others; the prominent word is kept.
void tst_melody::wordsApart() {
  QFETCH(QStringList, words);
  QFETCH(QList<double>, starts);
  QFETCH(int, prominent);
  QFETCH(bool, allWhole);
  VoiceTrack track;
  for (qsizetype k = 0; k < words.size(); ++k)
    track.words.push_back({words[k], starts[k], starts[k] + 0.2});
  track.prominent = prominent;
  const double left = 38, right = 460, perSecond = (right - left) / 2.0;
  const auto placed = screens::PlaceWords(track, left, right, perSecond);
  QVERIFY(!placed.empty());
  for (size_t i = 0; i < placed.size(); ++i) {
    const screens::PlacedWord& word = placed[i];
    const QString text = words[word.index];
    const QString ellipsis = QStringLiteral("\u2026");
    QVERIFY2(word.shown == text || (word.shown.endsWith(ellipsis) && word.shown.size() > 3 &&
                                    text.startsWith(word.shown.chopped(1))),
             qPrintable(word.shown));
    if (allWhole) QCOMPARE(word.shown, text);
    QVERIFY(word.box.left() >= left && word.box.right() <= right);
    // It starts while the word is said.
    auto at = [&](double seconds) { return std::clamp(left + seconds * perSecond, left, right); };
    QVERIFY(word.box.left() >= at(starts[word.index]) - 1e-9);
    QVERIFY(word.box.left() <= at(starts[word.index] + 0.2) + 1e-9);
    for (size_t j = 0; j < placed.size(); ++j)
      if (j != i)
        QVERIFY2(!word.box.intersects(placed[j].box),
                 qPrintable(word.shown + " over " + placed[j].shown));
  }
  if (allWhole) QCOMPARE(int(placed.size()), int(words.size()));
  if (prominent >= 0)
    QVERIFY(std::any_of(placed.begin(), placed.end(),
                        [&](const screens::PlacedWord& w) { return w.index == prominent; }));
}

using Timed = QList<VoiceTrack::Word>;
Q_DECLARE_METATYPE(Timed)

void tst_melody::everyWordOfASpokenPhrase_data() {
  QTest::addColumn<Timed>("model");
  QTest::addColumn<Timed>("learner");
  QTest::addColumn<QString>("line");
  // Word times as espeak-ng says two of topic 12's longest phrases, at its
  // pace and at 110 words a minute.
  const Timed meeting{{"set", 0.01, 0.29},      {"up", 0.29, 0.58},   {"Could", 0.92, 1.10},
                      {"you", 1.10, 1.19},      {"set", 1.20, 1.47},  {"up", 1.47, 1.62},
                      {"a", 1.62, 1.68},        {"meeting", 1.69, 2.00}, {"with the", 2.00, 2.26},
                      {"bank", 2.26, 2.61},     {"for", 2.62, 2.80},  {"Monday", 2.81, 3.25}};
  const Timed meetingSlowly{{"set", 0.01, 0.45},   {"up", 0.45, 0.86},   {"Could", 1.56, 1.78},
                            {"you", 1.78, 1.92},   {"set", 1.94, 2.37},  {"up", 2.37, 2.61},
                            {"a", 2.61, 2.70},     {"meeting", 2.72, 3.24},
                            {"with the", 3.24, 3.62}, {"bank", 3.62, 4.15},
                            {"for", 4.17, 4.46},   {"Monday", 4.47, 5.18}};
  const Timed rents{{"price", 0.05, 0.33}, {"out", 0.33, 0.63},    {"High", 0.97, 1.19},
                    {"rents", 1.19, 1.55}, {"have", 1.55, 1.77},   {"priced", 1.83, 2.17},
                    {"small", 2.18, 2.50}, {"stores", 2.51, 2.83}, {"out of", 2.83, 3.08},
                    {"the", 3.10, 3.20},   {"city", 3.20, 3.48},   {"center", 3.49, 3.96}};
  const Timed rentsSlowly{{"price", 0.07, 0.53}, {"out", 0.53, 1.01},    {"High", 1.65, 2.02},
                          {"rents", 2.02, 2.57}, {"have", 2.57, 2.89},   {"priced", 2.98, 3.52},
                          {"small", 3.53, 4.05}, {"stores", 4.07, 4.61}, {"out of", 4.61, 4.99},
                          {"the", 5.03, 5.17},   {"city", 5.18, 5.64},   {"center", 5.65, 6.39}};
  const QString slower = "Slower than the model: 5.2 s against 3.3 s. Your melody is lively like "
                         "the model's.";
  QTest::newRow("meeting, said slower") << meeting << meetingSlowly << slower;
  QTest::newRow("meeting, at the model's pace")
      << meeting << meeting << "About as fast as the model.";
  QTest::newRow("rents, said slower") << rents << rentsSlowly << slower;
  QTest::newRow("rents, faster than the model") << rentsSlowly << rents << slower;
}

// Every word of a long phrase said at a speaking pace stands under its
// track, each while it is said, clear of every other word, of the tracks
// and of the line, inside the picture; the tracks keep their height.
void tst_melody::everyWordOfASpokenPhrase() {
  QFETCH(Timed, model);
  QFETCH(Timed, learner);
  QFETCH(QString, line);
  MelodyView view;
  auto track = [](const Timed& words, int prominent) {
    VoiceTrack voice = Voice(words.back().end + 0.15, {}, 3);
    voice.words.assign(words.begin(), words.end());
    voice.prominent = prominent;
    return voice;
  };
  view.model = track(model, 10);
  view.learner = track(learner, 0);
  view.line = line;
  TMelody melody("Melody", nullptr);
  // Laid out first at another width: the words follow the control's size.
  melody.SetBounds(QRect(0, 0, 300, 86));
  melody.SetView(view);
  QVERIFY(!melody.Words(TMelody::Voice::Learner).empty());
  melody.SetBounds(QRect(0, 0, 460, 86));
  const double seconds = std::max(view.model->Seconds(), view.learner.Seconds());
  const QRectF track0 = melody.TrackArea(TMelody::Voice::Model);
  const double perSecond = track0.width() / seconds;
  QList<QRectF> boxes;
  for (TMelody::Voice voice : {TMelody::Voice::Model, TMelody::Voice::Learner}) {
    const Timed& said = voice == TMelody::Voice::Model ? model : learner;
    const auto placed = melody.Words(voice);
    QCOMPARE(int(placed.size()), int(said.size()));
    QVERIFY(melody.TrackArea(voice).height() >= TMelody::kLeastTrackHeight);
    for (const screens::PlacedWord& word : placed) {
      QCOMPARE(word.shown.endsWith(QStringLiteral("…")), word.shown != said[word.index].text);
      QVERIFY(QRectF(0, 0, 460, 86).contains(word.box));
      QVERIFY(word.box.left() >= track0.left() + said[word.index].start * perSecond - 1e-9);
      QVERIFY(word.box.left() <= track0.left() + said[word.index].end * perSecond + 1e-9);
      for (const QRectF& part :
           {melody.TrackArea(TMelody::Voice::Model), melody.TrackArea(TMelody::Voice::Learner),
            melody.LineArea()})
        QVERIFY2(!word.box.intersects(part), qPrintable(word.shown));
      for (const QRectF& other : boxes)
        QVERIFY2(!word.box.intersects(other), qPrintable(word.shown));
      boxes << word.box;
    }
  }
}

void tst_melody::clearOfThePhraseView_data() {
  QTest::addColumn<QString>("note");
  QTest::newRow("no note") << QString();
  QTest::newRow("not saved") << "This recording could not be saved.";
  QTest::newRow("silent microphone") << SilentMicrophoneNote();
}

// At every phrase of topic 12, after either arrow (two wrap widths), the
// picture lies over no other control of the view but the background: not
// the phrases, "In Uzbek:", the counter, the buttons, the arrows or the
// note beside the buttons.
void tst_melody::clearOfThePhraseView() {
  QFETCH(QString, note);
  Program program;
  step1->Show();
  QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(step1)));
  QCOMPARE(support::WindowOf(step1)->devicePixelRatio(), Scale());
  step1->HotSpot(12)->OnClick();
  step1->Melody1->SetView(Attempt(true, "Slower than the model."));
  step1->Melody1->Show();
  if (!note.isEmpty()) {
    step1->Label25->SetCaption(note);
    step1->Label25->Show();
  }
  const QRect picture = step1->Melody1->BoundsRect();
  QVERIFY(QRect(QPoint(0, 0), step1->BoundsRect().size()).contains(picture));
  int lowestEnglish = 0;
  const int count = Topics()[11].phraseCount;
  for (screens::TImage* arrow : {step1->Image6, step1->Image7}) {
    for (int k = 0; k < count; ++k) {
      arrow->OnClick();
      if (!note.isEmpty()) step1->Label25->Show();
      lowestEnglish = std::max(lowestEnglish, step1->Label14->BoundsRect().bottom());
      for (const auto& control : step1->Controls()) {
        if (!control->Visible() || control.get() == step1->Melody1 ||
            control.get() == step1->Image2)
          continue;
        QVERIFY2(!control->BoundsRect().intersects(picture),
                 qPrintable(QStringLiteral("%1 at phrase %2: (%3, %4, %5 x %6); the English "
                                           "phrase reaches down to %7")
                                .arg(QString::fromStdString(control->Name()))
                                .arg(step1->CurrentPhrase)
                                .arg(control->Left())
                                .arg(control->Top())
                                .arg(control->Width())
                                .arg(control->Height())
                                .arg(lowestEnglish)));
      }
    }
  }
  QVERIFY(program.reports.texts.isEmpty());
}

ZARVO_TEST_MAIN(tst_melody)
#include "tst_melody.moc"
