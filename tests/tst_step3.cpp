// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Step 3 through real clicks: the slide sequence, back, restart, reopening
// on the same slide, a missing cue, and the definition's buttons against
// the table of moves.
#include "Program.h"

using support::ClickOn;
using support::Program;

namespace {

// Slide k's back and next buttons and the restart, by name: button, slide
// it sits on, slide it leads to.
struct Row {
  // Compared with the control's Name() when the button is looked up.
  const char* button;
  // Slide numbers count from 1 to 19; users of the table subtract 1 to index Slides().
  int from, to;
};
// 18 steps forward, 18 steps back and the restart make 37 rows. A button that is renamed or moved
// to another slide has to be changed here as well.
const Row kMoves[] = {
    {"Image6", 1, 2},    {"Image3", 2, 1},    {"Image4", 2, 3},    {"Image5", 3, 2},
    {"Image7", 3, 4},    {"Image8", 4, 3},    {"Image9", 4, 5},    {"Image11", 5, 4},
    {"Image12", 5, 6},   {"Image14", 6, 5},   {"Image15", 6, 7},   {"Image17", 7, 6},
    {"Image18", 7, 8},   {"Image20", 8, 7},   {"Image21", 8, 9},   {"Image27", 9, 8},
    {"Image23", 9, 10},  {"Image24", 10, 9},  {"Image28", 10, 11}, {"Image32", 11, 10},
    {"Image33", 11, 12}, {"Image36", 12, 11}, {"Image37", 12, 13}, {"Image39", 13, 12},
    {"Image40", 13, 14}, {"Image42", 14, 13}, {"Image43", 14, 15}, {"Image45", 15, 14},
    {"Image46", 15, 16}, {"Image48", 16, 15}, {"Image49", 16, 17}, {"Image51", 17, 16},
    {"Image52", 17, 18}, {"Image54", 18, 17}, {"Image55", 18, 19}, {"Image58", 19, 18},
    {"Panel20", 19, 1},
};

// Returns every visible slide, so comparing with a list of one also proves that the other 18 are
// hidden.
QList<int> VisibleSlides() {
  QList<int> visible;
  const auto slides = step3->Slides();
  for (int k = 0; k < 19; ++k)
    if (slides[static_cast<size_t>(k)]->Visible()) visible << k + 1;
  return visible;
}

// Gives null where the table has no such move: back from slide 1 or next from slide 19. Panel20 is
// left out by name because its move from 19 to 1 is not to slide + 1 and would count as a step
// back.
const screens::TControl* Button(int slide, bool next) {
  for (const Row& row : kMoves)
    if (row.from == slide && (row.to == slide + 1) == next && std::string(row.button) != "Panel20") {
      const auto* panel = step3->Slides()[static_cast<size_t>(slide - 1)];
      for (const auto& child : panel->Controls())
        if (child->Name() == row.button) return child.get();
    }
  return nullptr;
}

void Open() {
  step3->Show();
  QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(step3)));
}

}  // namespace

class tst_step3 : public QObject {
  Q_OBJECT

 private slots:
  void definitionMatchesMoves();
  void forwardBackAndRestart();
  void reopenOnSameSlide();
  void missingCueStillMoves();
};

// A wrong binding in the definition is a real fault: every button must sit
// on its slide and lead where the table says.
void tst_step3::definitionMatchesMoves() {
  Program program;
  for (const Row& row : kMoves) {
    const screens::TControl* button = nullptr;
    const auto* slide = step3->Slides()[static_cast<size_t>(row.from - 1)];
    // Only the slide's own children are searched, so a button placed on another slide stays null
    // and fails by name.
    for (const auto& child : slide->Controls())
      if (child->Name() == row.button) button = child.get();
    QVERIFY2(button, row.button);
    QVERIFY2(button->OnClick, row.button);
    // Each row starts with just its own slide visible, so its result doesn't depend on the rows
    // before it.
    for (auto* panel : step3->Slides()) panel->SetVisible(panel == slide);
    // The handler is called directly; this test never opens the window, and the real clicks are
    // left to the other tests.
    button->OnClick();
    QCOMPARE(VisibleSlides(), QList<int>{row.to});
  }
  QVERIFY(program.reports.texts.isEmpty());
}

void tst_step3::forwardBackAndRestart() {
  Program program;
  Open();
  QCOMPARE(VisibleSlides(), QList<int>{1});
  QVERIFY(Button(1, true) && !Button(1, false));
  // The last round, k = 18, leads to slide 19, which has no next button.
  for (int k = 1; k < 19; ++k) {
    ClickOn(step3, Button(k, true));
    QCOMPARE(VisibleSlides(), QList<int>{k + 1});
  }
  QVERIFY(!Button(19, true) && step3->Panel20->Visible());
  ClickOn(step3, Button(19, false));
  QCOMPARE(VisibleSlides(), QList<int>{18});
  // The restart sits on slide 19, so the test returns there before clicking it.
  ClickOn(step3, Button(18, true));
  ClickOn(step3, step3->Panel20);
  QCOMPARE(VisibleSlides(), QList<int>{1});
  ClickOn(step3, Button(1, true));
  ClickOn(step3, Button(2, false));
  QCOMPARE(VisibleSlides(), QList<int>{1});
  QVERIFY(program.reports.texts.isEmpty());
}

void tst_step3::reopenOnSameSlide() {
  Program program;
  Open();
  // Six clicks lead from slide 1 to slide 7.
  for (int k = 1; k < 7; ++k) ClickOn(step3, Button(k, true));
  step3->Close();
  QVERIFY(!step3->Visible() && Zarvo->Visible());
  // Closing step3 brought Zarvo back, so it is hidden again before step3 reopens.
  Zarvo->Hide();
  Open();
  QCOMPARE(VisibleSlides(), QList<int>{7});
}

void tst_step3::missingCueStillMoves() {
  Program program(false);
  Open();
  ClickOn(step3, Button(1, true));
  ClickOn(step3, Button(2, true));
  // The path is 1, 2, 3 and back to 2. Each of the three clicks adds a report, yet the slide still
  // changes.
  ClickOn(step3, Button(3, false));
  QCOMPARE(VisibleSlides(), QList<int>{2});
  QCOMPARE(program.reports.texts.size(), 3);
  QVERIFY(program.reports.texts[0].contains("cannot be found"));
}

ZARVO_TEST_MAIN(tst_step3)
#include "tst_step3.moc"
