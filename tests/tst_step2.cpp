// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Step 2 through real clicks and typed keys: the sections, the walkthrough
// with its letter preview, "Finish!", the window-level "Back", reopening,
// and a missing cue; and the task line of each practice page.
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <utility>

#include "Program.h"

using screens::TMemo;
using support::ClickOn;
using support::Program;

namespace {

void Open() {
  step2->Show();
  QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(step2)));
}

void Type(TMemo* memo, const QStringList& lines) {
  memo->Editor()->setFocus();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(memo->Editor(), Qt::Key_Return);
    QTest::keyClicks(memo->Editor(), lines[i]);
  }
}

int VisiblePage() {
  int shown = 0, page = 0;
  for (auto* panel : step2->Pages()) {
    ++page;
    if (panel->Visible()) shown = shown ? -1 : page;
  }
  return shown;
}

QStringList VisiblePreview() {
  QStringList names;
  for (TMemo* memo : {step2->Memo1, step2->Memo4, step2->Memo6, step2->Memo8,
                      step2->Memo11, step2->Memo12})
    if (memo->Visible()) names << QString::fromStdString(memo->Name());
  return names;
}

}  // namespace

class tst_step2 : public QObject {
  Q_OBJECT

 private slots:
  void introductionAndReadings();
  void readingTextsKeepTheirLines();
  void walkthroughToFinish();
  void backAndChangedPractice();
  void windowBackResetsLetters();
  void previewBlackOnWhite();
  void missingCueBlocksButtons();
  void practiceTasks_data();
  void practiceTasks();
};

void tst_step2::introductionAndReadings() {
  Program program;
  Open();
  QVERIFY(step2->Image1->Visible() && step2->Panel1->Visible() &&
          step2->Panel2->Visible() && step2->Panel3->Visible());
  QVERIFY(!step2->Memo13->Visible() && !step2->Memo14->Visible() &&
          !step2->Panel4->Visible() && !step2->Label1->Visible() && VisiblePage() == 0);
  ClickOn(step2, step2->Panel2);
  QVERIFY(step2->Memo13->Visible() && !step2->Memo14->Visible());
  ClickOn(step2, step2->Panel3);
  QVERIFY(!step2->Memo13->Visible() && step2->Memo14->Visible());
  Type(step2->Memo14, {"my note"});
  ClickOn(step2, step2->Panel1);  // the letters tab from a reading view
  QVERIFY(!step2->Memo14->Visible() && step2->Image2->Visible());
  QVERIFY(!step2->Panel1->Visible() && step2->Panel4->Visible() && step2->Label1->Visible());
  QCOMPARE(VisiblePage(), 1);
  ClickOn(step2, step2->Panel4);
  ClickOn(step2, step2->Panel3);
  QVERIFY(step2->Memo14->Text().contains("my note"));  // reading memos keep text
  QVERIFY(program.reports.texts.isEmpty());
}

// The reading texts show the lines they are stored with: none wraps in its
// memo, and a point of the memo list hangs from its bullet. Each point's
// first line opens with a middle dot and a tab, nothing before them, so its
// text starts at the first tab stop; every further line of the point opens
// with a tab, so the point's lines share one left edge. The memo on memos
// has five such points, the one on requests and complaints none.
void tst_step2::readingTextsKeepTheirLines() {
  Program program;
  Open();
  const QString bullet = QStringLiteral("\u00b7\t");
  for (auto [memo, points] : {std::pair{step2->Memo13, 5}, std::pair{step2->Memo14, 0}}) {
    memo->Show();
    QApplication::processEvents();
    QPlainTextEdit* editor = memo->Editor();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(editor->document()->documentLayout());
    QVERIFY(layout);
    bool inPoint = false;
    int found = 0;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
      const QString text = block.text();
      const QString where = QStringLiteral("%1 line %2 \"%3\"")
                                .arg(QString::fromStdString(memo->Name()))
                                .arg(block.blockNumber() + 1)
                                .arg(text);
      layout->ensureBlockLayout(block);
      QVERIFY2(block.layout()->lineCount() == 1, qPrintable(where + ": wraps"));
      const qsizetype tab = text.indexOf(QLatin1Char('\t'));
      if (text.trimmed().isEmpty()) {
        inPoint = false;
      } else if (text.startsWith(bullet)) {
        ++found;
        inPoint = true;
      } else if (tab > 0 && !text.left(tab).trimmed().isEmpty()) {
        QFAIL(qPrintable(where + ": a point opens with something other than a middle dot and a tab"));
      } else if (inPoint) {
        QVERIFY2(text.startsWith(QLatin1Char('\t')), qPrintable(where + ": not under its point"));
      }
    }
    QCOMPARE(found, points);
    memo->Hide();
  }
}

void tst_step2::walkthroughToFinish() {
  Program program;
  Open();
  ClickOn(step2, step2->Panel1);
  Type(step2->Memo2, {"12 Park Road", "Tashkent"});
  ClickOn(step2, step2->Panel6);
  QCOMPARE(VisiblePage(), 2);
  QCOMPARE(step2->Memo1->Text(), QString("12 Park Road\r\nTashkent"));
  QCOMPARE(VisiblePreview(), QStringList{"Memo1"});
  ClickOn(step2, step2->Panel9);  // copies nothing
  QCOMPARE(VisiblePage(), 3);
  QCOMPARE(VisiblePreview(), QStringList{"Memo1"});
  ClickOn(step2, step2->Panel12);  // empty practice: "Nothing!"
  QCOMPARE(step2->Memo4->Text(), QString("Nothing!"));
  Type(step2->Memo5, {" "});  // a blank is text, copied as such
  ClickOn(step2, step2->Panel15);
  QCOMPARE(step2->Memo6->Text(), QString(" "));
  ClickOn(step2, step2->Panel18);
  Type(step2->Memo7, {"Dear Sir,", ""});  // ends in a line break
  ClickOn(step2, step2->Panel21);
  QCOMPARE(step2->Memo8->Text(), QString("Dear Sir,\r\n"));
  QCOMPARE(VisiblePage(), 7);
  // Close on page 7 and open again: all as it was.
  step2->Close();
  Zarvo->Hide();
  Open();
  QCOMPARE(VisiblePage(), 7);
  QCOMPARE(step2->Memo7->Text(), QString("Dear Sir,\r\n"));
  ClickOn(step2, step2->Panel24);
  QCOMPARE(VisiblePage(), 8);
  Type(step2->Memo10, {"Enc. 2"});
  ClickOn(step2, step2->Panel26);
  QCOMPARE(VisiblePage(), 0);
  QVERIFY(!step2->Label1->Visible() && step2->Label30->Visible());
  QCOMPARE(step2->Memo11->Text(), QString("Nothing!"));
  QCOMPARE(step2->Memo12->Text(), QString("Enc. 2"));
  QCOMPARE(VisiblePreview(), (QStringList{"Memo1", "Memo4", "Memo6", "Memo8", "Memo11", "Memo12"}));
  step2->Close();
  Zarvo->Hide();
  Open();
  QCOMPARE(VisiblePreview().size(), 6);  // finished, and still so
  QVERIFY(program.reports.texts.isEmpty());
}

void tst_step2::backAndChangedPractice() {
  Program program;
  Open();
  ClickOn(step2, step2->Panel1);
  Type(step2->Memo2, {"first"});
  ClickOn(step2, step2->Panel6);
  ClickOn(step2, step2->Panel7);  // Back from page 2
  QCOMPARE(VisiblePage(), 1);
  QVERIFY(step2->Memo1->Visible());
  QCOMPARE(step2->Memo1->Text(), QString("first"));
  Type(step2->Memo2, {" and second"});
  // The background click copies without showing or sounding.
  ClickOn(step2, step2->Image2);
  QCOMPARE(step2->Memo1->Text(), QString("first and second"));
  step2->Memo2->SetText(QString());
  ClickOn(step2, step2->Image2);
  QCOMPARE(step2->Memo1->Text(), QString());  // no "Nothing!" here
  Type(step2->Memo2, {"third"});
  ClickOn(step2, step2->Panel6);
  QCOMPARE(step2->Memo1->Text(), QString("third"));
}

void tst_step2::windowBackResetsLetters() {
  Program program;
  Open();
  ClickOn(step2, step2->Panel1);
  Type(step2->Memo2, {"x"});
  ClickOn(step2, step2->Panel6);
  ClickOn(step2, step2->Panel9);
  Type(step2->Memo3, {"y"});
  ClickOn(step2, step2->Panel4);
  for (TMemo* memo : {step2->Memo1, step2->Memo2, step2->Memo3, step2->Memo4})
    QVERIFY(memo->Text().isEmpty());
  QVERIFY(VisiblePreview().isEmpty() && VisiblePage() == 0);
  QVERIFY(step2->Panel1->Visible() && !step2->Panel4->Visible() && !step2->Image2->Visible());
  ClickOn(step2, step2->Panel1);
  QCOMPARE(VisiblePage(), 1);
}

// The letter preview shows the learner's letter as black text on white,
// although the learner cannot change it: no greyed text of a disabled or
// read-only field, and strokes that reach black.
void tst_step2::previewBlackOnWhite() {
  Program program;
  Open();
  ClickOn(step2, step2->Panel1);
  Type(step2->Memo2, {"Hill Mill Ltd", "Tashkent"});
  ClickOn(step2, step2->Panel6);
  QPlainTextEdit* preview = step2->Memo1->Editor();
  QVERIFY(preview->isEnabled() && preview->isReadOnly());
  for (auto group : {QPalette::Active, QPalette::Inactive})
    QCOMPARE(preview->palette().color(group, QPalette::Text), QColor(Qt::black));
  const QImage image =
      preview->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> count;
  int ink = 0, dark = 0;  // pixels the text touches, and those of them near black
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      ++count[pixel];
      const int value = qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)));
      ink += value < 0xF0;
      dark += value < 0x80;
    }
  const QRgb ground = std::max_element(count.begin(), count.end()).key();
  QCOMPARE(QColor(ground), QColor(Qt::white));
  // Smoothed black strokes on Linux leave about half the text's pixels
  // dark; the thin grey strokes once drawn on Windows left one in thirteen.
  QVERIFY(ink > 100);
  QVERIFY2(dark * 4 >= ink, qPrintable(QStringLiteral("%1 of %2 dark").arg(dark).arg(ink)));
}

void tst_step2::missingCueBlocksButtons() {
  Program program(false);
  Open();
  ClickOn(step2, step2->Panel1);
  ClickOn(step2, step2->Panel2);
  QCOMPARE(program.reports.texts.size(), 2);
  QVERIFY(!step2->Image2->Visible() && !step2->Memo13->Visible());
  // Enter the letters section behind the cue's back to try the rest.
  step2->Image2->Show();
  step2->Panel5->Show();
  Type(step2->Memo2, {"kept"});
  ClickOn(step2, step2->Panel6);
  QCOMPARE(VisiblePage(), 1);
  QVERIFY(!step2->Memo1->Visible() && step2->Memo1->Text().isEmpty());
  ClickOn(step2, step2->Image2);  // plays no cue, so it still copies
  QCOMPARE(step2->Memo1->Text(), QString("kept"));
  QCOMPARE(program.reports.texts.size(), 3);
}

// Each practice page says on one line, beside one of its captions, what the
// learner writes there: it lies inside the page, on the caption's row to its
// right, and over no other control of the page, memos and captions alike.
void tst_step2::practiceTasks_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("task");
  QTest::newRow("return-address heading") << 1 << "Label5" << "Label31";
  QTest::newRow("inside address") << 3 << "Label10" << "Label32";
  QTest::newRow("salutation") << 4 << "Label12" << "Label33";
  QTest::newRow("body") << 6 << "Label18" << "Label34";
  QTest::newRow("close") << 8 << "Label27" << "Label36";
  QTest::newRow("other information") << 8 << "Label29" << "Label35";
}

void tst_step2::practiceTasks() {
  QFETCH(int, page);
  QFETCH(QString, caption);
  QFETCH(QString, task);
  Program program;
  const screens::TPanel* panel = step2->Pages()[static_cast<size_t>(page - 1)];
  const screens::TControl *beside = nullptr, *line = nullptr;
  for (const auto& c : panel->Controls()) {
    if (c->Name() == caption.toStdString()) beside = c.get();
    if (c->Name() == task.toStdString()) line = c.get();
  }
  const auto* label = dynamic_cast<const screens::TLabel*>(line);
  QVERIFY(beside && label);
  QVERIFY(!label->Caption().trimmed().isEmpty());
  QCOMPARE(label->Layout().lines.size(), 1);
  const QRect box = label->BoundsRect();
  QVERIFY(QRect(QPoint(0, 0), panel->BoundsRect().size()).contains(box));
  const QRect row = beside->BoundsRect();
  QVERIFY(box.left() > row.right() && box.top() <= row.bottom() && box.bottom() >= row.top());
  for (const auto& c : panel->Controls())
    QVERIFY2(c.get() == line || !c->BoundsRect().intersects(box), c->Name().c_str());
}

ZARVO_TEST_MAIN(tst_step2)
#include "tst_step2.moc"
