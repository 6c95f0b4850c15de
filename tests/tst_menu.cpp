// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The entry screen and the main menu, driven by real pointer input on the
// real windows: hover pairs, the modal chain into each step and back,
// "Close", and missing cue files.
#include <QCloseEvent>
#include <QTimer>

#include "Program.h"

using support::Click;
using support::Move;
using support::Program;

namespace {

// Places on the windows, in their own client coordinates.
const QPoint kEntryBackground(20, 480), kEntryOval(300, 250), kEntryRim(90, 150);
const QPoint kMenuBackground(640, 300), kClose(640, 440);
const QPoint kStepButton[] = {{150, 80}, {150, 225}, {150, 370}};

}  // namespace

class tst_menu : public QObject {
  Q_OBJECT

 private slots:
  void startShowsEntryOnly();
  void entryOverlayHover();
  void menuSwapHover();
  void chainIntoEachStepAndBack_data();
  void chainIntoEachStepAndBack();
  void pressAfterReturn_data();
  void pressAfterReturn();
  void missingCues_data();
  void missingCues();
  void windowSystemClosesMenu();
  void windowsBuildBehindTheMenu();
};

void tst_menu::startShowsEntryOnly() {
  Program program;
  QCOMPARE(program.VisibleWindows(), QStringList{"Form1"});
  QVERIFY(Form1->Image1->Visible() && Form1->Image2->Visible());
  QVERIFY(!Form1->Image3->Visible());
  QCOMPARE(Form1->Widget()->geometry(), QRect(346, 111, 614, 512));
  QVERIFY(Form1->Widget()->windowFlags() & Qt::FramelessWindowHint);
}

void tst_menu::entryOverlayHover() {
  Program program;
  Move(Form1, kEntryOval);
  QVERIFY(Form1->Image3->Visible());
  QVERIFY(Form1->Image2->Visible());  // overlay: stays beneath
  Move(Form1, kEntryRim);             // still on the bright picture
  QVERIFY(Form1->Image3->Visible());
  Move(Form1, kEntryBackground);
  QVERIFY(!Form1->Image3->Visible());
  // Leaving the window straight from the bright picture keeps it.
  Move(Form1, kEntryOval);
  QTest::mouseMove(support::WindowOf(Form1), QPoint(700, 700));
  QVERIFY(Form1->Image3->Visible());
}

void tst_menu::menuSwapHover() {
  Program program;
  support::WhenModal(Zarvo, [] {
    screens::TImage* plain[] = {Zarvo->Image2, Zarvo->Image4, Zarvo->Image6};
    screens::TImage* lit[] = {Zarvo->Image3, Zarvo->Image5, Zarvo->Image7};
    for (int k = 0; k < 3; ++k) {
      Move(Zarvo, kStepButton[k]);
      QVERIFY(lit[k]->Visible() && !plain[k]->Visible());
    }
    // No move crossed the background, so all three stay lit until one does.
    Move(Zarvo, kMenuBackground);
    for (int k = 0; k < 3; ++k) QVERIFY(!lit[k]->Visible() && plain[k]->Visible());
    Click(Zarvo, kClose);
  });
  Move(Form1, kEntryOval);
  Click(Form1, kEntryOval);
  QVERIFY(program.app.Terminated());
}

void tst_menu::chainIntoEachStepAndBack_data() {
  QTest::addColumn<int>("step");
  QTest::newRow("step 1") << 0;
  QTest::newRow("step 2") << 1;
  QTest::newRow("step 3") << 2;
}

void tst_menu::chainIntoEachStepAndBack() {
  QFETCH(int, step);
  Program program;
  screens::TForm* steps[] = {step1, step2, step3};
  QStringList seen;
  support::WhenModal(Zarvo, [&] {
    seen << program.VisibleWindows().join(",");
    QVERIFY(!Form1->Enabled());
    support::WhenModal(steps[step], [&] {
      seen << program.VisibleWindows().join(",");
      steps[step]->Close();
    });
    Move(Zarvo, kStepButton[step]);
    Click(Zarvo, kStepButton[step]);
    seen << program.VisibleWindows().join(",");
    // Back from the step: the clicked button shows neither picture.
    screens::TImage* plain[] = {Zarvo->Image2, Zarvo->Image4, Zarvo->Image6};
    screens::TImage* lit[] = {Zarvo->Image3, Zarvo->Image5, Zarvo->Image7};
    QVERIFY(!plain[step]->Visible() && !lit[step]->Visible());
    Move(Zarvo, kMenuBackground);
    QVERIFY(plain[step]->Visible());
    Click(Zarvo, kClose);
  });
  Move(Form1, kEntryOval);
  Click(Form1, kEntryOval);
  const QString name = QString::fromStdString(steps[step]->Name());
  QCOMPARE(seen, (QStringList{"Zarvo", name, "Zarvo"}));
  QVERIFY(program.app.Terminated());
  QCOMPARE(program.VisibleWindows(), QStringList{});
  QVERIFY(program.reports.texts.isEmpty());
}

void tst_menu::pressAfterReturn_data() {
  QTest::addColumn<int>("step");
  QTest::addColumn<bool>("fromOutside");
  const char* names[] = {"step 1", "step 2", "step 3"};
  for (int step = 0; step < 3; ++step) {
    QTest::newRow(qPrintable(QString(names[step]) + ", a tap where the pointer rests"))
        << step << false;
    QTest::newRow(qPrintable(QString(names[step]) + ", one move from outside, then a press"))
        << step << true;
  }
}

// Back from a step, the clicked button shows neither picture. A press on
// it with no move before it (a tap on the same place), or with a single
// move (a quick hand from outside the window), opens the step again, as
// the bright picture does.
void tst_menu::pressAfterReturn() {
  QFETCH(int, step);
  QFETCH(bool, fromOutside);
  Program program;
  screens::TForm* steps[] = {step1, step2, step3};
  screens::TImage* plain[] = {Zarvo->Image2, Zarvo->Image4, Zarvo->Image6};
  screens::TImage* lit[] = {Zarvo->Image3, Zarvo->Image5, Zarvo->Image7};
  auto openAndClose = [&](int& opened) {
    support::WhenModal(steps[step], [&] {
      ++opened;
      steps[step]->Close();
    });
  };
  int first = 0, again = 0;
  bool neither = false, othersPlain = true;
  // The checks come after the menu has closed, so a failure leaves no
  // modal window waiting.
  support::WhenModal(Zarvo, [&] {
    openAndClose(first);
    Move(Zarvo, kStepButton[step]);
    Click(Zarvo, kStepButton[step]);
    neither = !plain[step]->Visible() && !lit[step]->Visible();
    openAndClose(again);
    // Qt gives a press away from the pointer's last place one move first.
    if (fromOutside) QTest::mouseMove(support::WindowOf(Zarvo), QPoint(900, 700));
    Click(Zarvo, kStepButton[step]);
    for (int k = 0; k < 3; ++k)
      if (k != step) othersPlain = othersPlain && plain[k]->Visible() && !lit[k]->Visible();
    Click(Zarvo, kClose);
  });
  Move(Form1, kEntryOval);
  Click(Form1, kEntryOval);
  QVERIFY(program.app.Terminated());
  QCOMPARE(first, 1);
  QVERIFY(neither);
  QCOMPARE(again, 1);
  QVERIFY(othersPlain);  // as a move over the background leaves them
  QVERIFY(program.reports.texts.isEmpty());
}

void tst_menu::missingCues_data() {
  QTest::addColumn<bool>("entryCue");
  QTest::newRow("2.wav missing") << false;
  QTest::newRow("1.wav missing") << true;
}

void tst_menu::missingCues() {
  QFETCH(bool, entryCue);
  Program program(false);
  if (entryCue) program.AddCue("2.wav");
  bool menuReached = false;
  support::WhenModal(Zarvo, [&] {
    menuReached = true;
    Move(Zarvo, kStepButton[0]);
    Click(Zarvo, kStepButton[0]);
    // The report, and nothing else: the menu stays with its lit button.
    QCOMPARE(program.VisibleWindows(), QStringList{"Zarvo"});
    QVERIFY(Zarvo->Image3->Visible());
    Click(Zarvo, kClose);
  });
  Move(Form1, kEntryOval);
  Click(Form1, kEntryOval);
  QCOMPARE(menuReached, entryCue);
  QCOMPARE(program.reports.texts.size(), 1);
  QVERIFY(program.reports.texts[0].contains("cannot be found"));
  if (!entryCue) {
    QCOMPARE(program.VisibleWindows(), QStringList{"Form1"});
    QVERIFY(Form1->Image3->Visible() && Form1->Enabled());
  }
}

void tst_menu::windowSystemClosesMenu() {
  Program program;
  support::WhenModal(Zarvo, [] {
    QCloseEvent event;
    QApplication::sendEvent(Zarvo->Widget(), &event);
  });
  Move(Form1, kEntryOval);
  Click(Form1, kEntryOval);
  QVERIFY(program.app.Terminated());
  QCOMPARE(program.VisibleWindows(), QStringList{});
}

// The menu builds while the learner looks at the entry screen, and the
// windows the menu opens while the learner looks at the menu.
void tst_menu::windowsBuildBehindTheMenu() {
  Program program(true, false);
  screens::TForm* later[] = {step1, step2, step3, Form6};
  QTRY_VERIFY(Zarvo->IsLoaded());
  QTest::qWait(50);  // the entry screen's idle work is done
  for (screens::TForm* form : later) QVERIFY2(!form->IsLoaded(), form->Name().c_str());
  bool built = false;
  support::WhenModal(Zarvo, [&] {
    built = QTest::qWaitFor([&] {
      return std::all_of(std::begin(later), std::end(later), [](auto* f) { return f->IsLoaded(); });
    });
    support::WhenModal(step2, [&] { step2->Close(); });
    Move(Zarvo, kStepButton[1]);
    Click(Zarvo, kStepButton[1]);
    Click(Zarvo, kClose);
  });
  Move(Form1, kEntryOval);
  Click(Form1, kEntryOval);
  QVERIFY(built);
  QVERIFY(program.app.Terminated());
  QVERIFY(program.reports.texts.isEmpty());
}

ZARVO_TEST_MAIN(tst_menu)
#include "tst_menu.moc"
