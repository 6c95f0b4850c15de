// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Step 1 through real pointer input: hover labels, topic selection, the
// ring of phrases with its two wrap widths, Back, closing and reopening,
// and a missing phrase file.
#include "Program.h"
#include "step1/PhraseFile.h"

using support::Click;
using support::Move;
using support::Program;

namespace {

// Topics count from 1 to 12. The centre comes from the control's current bounds, so the tests
// follow a hot spot that is moved in the layout.
QPoint HotSpotCentre(int topic) {
  return step1->HotSpot(topic)->BoundsRect().center();
}
// kListBackground has to miss all twelve hot spots: the hover test rests the pointer there and
// expects no label to be visible.
const QPoint kListBackground(760, 480), kViewBackground(400, 110);
// The arrows are pressed by position and not by name, so a change of the phrase view's layout has
// to be followed here.
const QPoint kLeftArrow(70, 255), kRightArrow(720, 255);

// The argument is not read; it makes each caller hold a live Program before step1 is shown.
void Open(Program&) {
  step1->Show();
  QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(step1)));
}

void Next() {
  Move(step1, kRightArrow);
  Click(step1, kRightArrow);
}
void Previous() {
  Move(step1, kLeftArrow);
  Click(step1, kLeftArrow);
}

}  // namespace

class tst_step1 : public QObject {
  Q_OBJECT

 private slots:
  void hoverLabelsDownTheColumn();
  // Qt Test calls this first to fill the table, then runs topicSelection once for each row.
  void topicSelection_data();
  void topicSelection();
  void ringAndWrapWidths();
  void backAndReselect();
  void closeAndReopenKeepsPhrase();
  void missingUzbekFile();
  void fileChangesBetweenChoices();
};

void tst_step1::hoverLabelsDownTheColumn() {
  Program program;
  Open(program);
  for (int topic = 1; topic <= 12; ++topic) {
    Move(step1, HotSpotCentre(topic));
    // All twelve labels are checked at each stop, 144 checks in all, so a label left over from the
    // previous hot spot fails too.
    for (int k = 1; k <= 12; ++k) QCOMPARE(step1->HoverLabel(k)->Visible(), k == topic);
  }
  Move(step1, kListBackground);
  for (int k = 1; k <= 12; ++k) QVERIFY(!step1->HoverLabel(k)->Visible());
  // A press on a hot spot hides its label, so none is left behind a click.
  Move(step1, HotSpotCentre(5));
  // Press and release are sent separately so that the label can be checked while the button is
  // still down.
  QTest::mousePress(support::WindowOf(step1), Qt::LeftButton, {}, HotSpotCentre(5));
  QVERIFY(!step1->HoverLabel(5)->Visible());
  QTest::mouseRelease(support::WindowOf(step1), Qt::LeftButton, {}, HotSpotCentre(5));
}

void tst_step1::topicSelection_data() {
  QTest::addColumn<int>("topic");
  QTest::addColumn<QString>("total");
  QTest::addColumn<int>("counterLeft");
  QTest::addColumn<int>("titleHeight");
  QTest::newRow("topic 3") << 3 << "/ 53" << 328 << -21;
  QTest::newRow("topic 4") << 4 << "/ 32" << 328 << -16;
  QTest::newRow("topic 5") << 5 << "/ 42" << 328 << -19;
  // The three-digit total needs more room: the counter starts at 310, 18 to the left of its place
  // for two-digit totals.
  QTest::newRow("topic 12") << 12 << "/ 485" << 310 << -21;
}

void tst_step1::topicSelection() {
  QFETCH(int, topic);
  QFETCH(QString, total);
  QFETCH(int, counterLeft);
  QFETCH(int, titleHeight);
  Program program;
  Open(program);
  Move(step1, HotSpotCentre(topic));
  Click(step1, HotSpotCentre(topic));
  // This comes first because a missing phrase file ends up in these reports, which explains a
  // failure better than a wrong caption does.
  QVERIFY(program.reports.texts.isEmpty());
  QCOMPARE(int(step1->CurrentTopic), topic);
  QCOMPARE(step1->CurrentPhrase, 1);
  QVERIFY(!step1->Image1->Visible() && step1->Image2->Visible());
  QCOMPARE(step1->Label23->Caption(), QString("1"));
  QCOMPARE(step1->Label24->Caption(), total);
  QCOMPARE(step1->Label23->Left(), counterLeft);
  QCOMPARE(step1->Label20->Font().Height, titleHeight);
  QVERIFY(step1->Label20->Width() <= 647);
  // Phrases count from 1. The expected text is taken from the loaded arrays, so this compares the
  // display with what was loaded, not with fixed wording.
  QCOMPARE(step1->Label14->Caption(), PhraseText(EnglishPhrases[1]));
  QCOMPARE(step1->Label15->Caption(), PhraseText(UzbekPhrases[1]));
  // Without this, the two comparisons above would also pass if nothing had been loaded and both
  // sides were empty.
  QVERIFY(!step1->Label14->Caption().isEmpty());
}

void tst_step1::ringAndWrapWidths() {
  Program program;
  Open(program);
  Click(step1, HotSpotCentre(1));
  // Topic 1 has 41 phrases, so going back from phrase 1 wraps round to 41, and the next step
  // forward returns to 1.
  Previous();
  QCOMPARE(step1->CurrentPhrase, 41);
  QCOMPARE(step1->Label23->Caption(), QString("41"));
  QCOMPARE(step1->Label14->Caption(), PhraseText(EnglishPhrases[41]));
  Next();
  QCOMPARE(step1->CurrentPhrase, 1);
  // A full turn: the 40th step reaches phrase 41 and the 41st wraps to 1.
  for (int i = 0; i < 41; ++i) Next();
  QCOMPARE(step1->CurrentPhrase, 1);
  QCOMPARE(step1->Label24->Caption(), QString("/ 41"));
  // One long phrase wraps at 457 after "next" and at 535 after "previous".
  std::string phrase;
  // 30 times 6 characters gives 180, too long for one line at either width. The text goes straight
  // into the loaded array, at the phrase that the next step forward shows.
  for (int i = 0; i < 30; ++i) phrase += "trade ";
  EnglishPhrases[2] = phrase;
  Next();
  const int nextLines = step1->Label14->Layout().lines.size();
  QVERIFY(step1->Label14->Width() <= 457);
  // On to phrase 3 and back to 2, so the same text is laid out again, this time after "previous".
  Next();
  Previous();
  // A width above 457 proves that the wider limit was used and not merely respected.
  QVERIFY(step1->Label14->Width() > 457 && step1->Label14->Width() <= 535);
  QVERIFY(step1->Label14->Layout().lines.size() < nextLines);
  QVERIFY(program.reports.texts.isEmpty());
}

void tst_step1::backAndReselect() {
  Program program;
  Open(program);
  Click(step1, HotSpotCentre(12));
  Next();
  Next();
  Click(step1, step1->Panel2->BoundsRect().center());
  QVERIFY(step1->Image1->Visible() && step1->GroupBox12->Visible());
  QVERIFY(!step1->Image2->Visible() && !step1->Label23->Visible());
  // Topic 12 had moved the counter to 310; Back itself restores 328, before another topic is
  // chosen.
  QCOMPARE(step1->Label23->Left(), 328);
  QCOMPARE(step1->CurrentPhrase, 3);  // kept, not shown
  Click(step1, HotSpotCentre(1));
  // Choosing a topic starts at its first phrase, whatever number Back had kept.
  QCOMPARE(step1->CurrentPhrase, 1);
  QCOMPARE(step1->Label23->Left(), 328);
  QCOMPARE(step1->Label24->Caption(), QString("/ 41"));
  // A wider total after a narrower one stays on one line.
  Click(step1, step1->Panel2->BoundsRect().center());
  Click(step1, HotSpotCentre(10));
  QCOMPARE(step1->Label24->Caption(), QString("/ 20"));
  QCOMPARE(step1->Label24->Layout().lines.size(), 1);
}

void tst_step1::closeAndReopenKeepsPhrase() {
  Program program;
  Open(program);
  Click(step1, HotSpotCentre(3));
  // Six steps from phrase 1 lead to phrase 7, the one expected after reopening.
  for (int i = 0; i < 6; ++i) Next();
  step1->Close();
  QVERIFY(!step1->Visible() && Zarvo->Visible());
  Zarvo->Hide();
  Open(program);
  QCOMPARE(step1->CurrentPhrase, 7);
  QCOMPARE(step1->Label23->Caption(), QString("7"));
  QCOMPARE(step1->Label24->Caption(), QString("/ 53"));
  QVERIFY(step1->Label14->Visible());
}

void tst_step1::missingUzbekFile() {
  Program program(false);
  // The cue is supplied by hand so that the one report expected below is about the phrase file and
  // not about a missing sound.
  program.AddCue("1.wav");
  Open(program);
  Click(step1, HotSpotCentre(2));
  QCOMPARE(program.reports.texts, QStringList{"File not found."});
  // The choice stops partway: the topic is set and the list hidden, but the phrase view is not
  // shown.
  QCOMPARE(int(step1->CurrentTopic), 2);
  QVERIFY(!step1->Image1->Visible() && !step1->Image2->Visible());
  QVERIFY(!step1->GroupBox2->Visible() && !step1->Panel2->Visible());
}

// Nothing is cached: a file changed between two choices of its topic shows
// its new lines at the second choice.
void tst_step1::fileChangesBetweenChoices() {
  Program program(false);
  program.AddCue("1.wav");
  // Truncate makes the second write replace the old content completely; the names are relative to
  // the working directory.
  auto write = [](const char* name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  };
  write("1111111111.txt", "birinchi\n");
  write("2222222222.txt", "first\n");
  Open(program);
  Click(step1, HotSpotCentre(10));
  QCOMPARE(step1->Label14->Caption(), QString("first"));
  // The hot spots belong to the list, so the test goes back to it before choosing the topic again.
  Click(step1, step1->Panel2->BoundsRect().center());
  // This line ends in CR LF where the first ended in LF; the caption must come out without either.
  write("2222222222.txt", "changed\r\n");
  Click(step1, HotSpotCentre(10));
  QCOMPARE(step1->Label14->Caption(), QString("changed"));
  QCOMPARE(step1->Label15->Caption(), QString("birinchi"));
  QVERIFY(program.reports.texts.isEmpty());
}

ZARVO_TEST_MAIN(tst_step1)
#include "tst_step1.moc"
