// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Random use of the real program: a seeded stream of pointer moves, clicks,
// close commands and typing over whatever window is showing, with the
// program's invariants checked after every event. A failure prints the seed
// and the event number, so the run can be replayed with
//   ZARVO_RANDOM_SEED=<seed> ZARVO_RANDOM_EVENTS=<n> tst_random
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <random>

#include "Program.h"
#include "step1/PhraseFile.h"

using screens::TControl;
using screens::TForm;
using screens::TMemo;

namespace {

bool ShownOnScreen(const TControl* control) {
  for (const TControl* c = control; c; c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

void Collect(const screens::TWinControl* parent, std::vector<TControl*>& out) {
  for (const auto& child : parent->Controls()) {
    out.push_back(child.get());
    if (child->IsWindowed())
      Collect(static_cast<const screens::TWinControl*>(child.get()), out);
  }
}

class Driver {
 public:
  Driver(unsigned seed, long events) : random_(seed), seed_(seed), left_(events) {}

  QString failure;
  long done = 0;
  std::map<std::string, long> visits;  // events per window
  int programs = 0;

  // Runs programs until the events are spent or an invariant breaks.
  void Run() {
    while (left_ > 0 && failure.isEmpty()) {
      support::Program program;
      program_ = &program;
      ++programs;
      ResetExpected();
      ++generation_;
      Schedule();
      program.app.Run();
      if (!program.reports.texts.isEmpty() && failure.isEmpty())
        Fail("unexpected report: " + program.reports.texts.join(" | "));
      program_ = nullptr;
    }
  }

 private:
  void Fail(const QString& what) {
    if (failure.isEmpty())
      failure = QStringLiteral("seed %1, event %2: %3").arg(seed_).arg(done).arg(what);
    program_->app.Terminate();
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  TForm* ShownWindow() {
    TForm* shown = nullptr;
    for (TForm* form : program_->app.Forms())
      if (form->Visible()) {
        if (shown) return nullptr;
        shown = form;
      }
    return shown;
  }

  // Each tick asks for the next one before it acts, so a tick that opens a
  // modal display finds the next tick waiting inside that display's loop.
  void Schedule() {
    const int generation = generation_;
    QTimer::singleShot(0, [this, generation] {
      if (generation == generation_ && program_) Tick();
    });
  }

  void Tick() {
    if (program_->app.Terminated()) return;
    Schedule();
    // Pointer input turns the event loop, where the next tick may fire: it
    // waits unless a modal display has opened since the running tick began.
    const int depth = program_->app.LoopDepth();
    if (!running_.empty() && running_.back() >= depth) return;
    running_.push_back(depth);
    Step();
    running_.pop_back();
  }

  void Step() {
    if (left_ <= 0 || !failure.isEmpty()) {
      program_->app.Terminate();
      return;
    }
    TForm* form = ShownWindow();
    if (!form) return Fail("not exactly one window visible: " + program_->VisibleWindows().join(","));
    --left_;
    ++done;
    ++visits[form->Name()];
    Act(form);
    if (!program_->app.Terminated()) Check();
  }

  void Act(TForm* form) {
    std::vector<TControl*> all;
    Collect(form, all);
    std::vector<TControl*> shown;
    for (TControl* c : all)
      if (ShownOnScreen(c) && c->Kind() != std::string("TMediaPlayer")) shown.push_back(c);
    const QPoint anywhere(Pick(form->Width()), Pick(form->Height()));
    auto centre = [](TControl* c) { return support::CentreOf(c); };
    const int roll = Pick(100);
    if (roll < 2) {
      // The window system's close command; on the entry screen or the
      // menu it ends the program, and the next run starts afresh.
      if ((form != Form1 && form != Zarvo) || Pick(10) == 0) {
        QCloseEvent event;
        QApplication::sendEvent(form->Widget(), &event);
      }
    } else if (roll < 12 && form == step2) {
      std::vector<TMemo*> memos;
      for (TControl* c : shown)
        if (auto* memo = dynamic_cast<TMemo*>(c); memo && !memo->ReadOnly()) memos.push_back(memo);
      if (memos.empty()) return;
      TMemo* memo = memos[static_cast<size_t>(Pick(static_cast<int>(memos.size())))];
      memo->Editor()->setFocus();
      static const QString keys = "abc xyz,.\n";
      for (int k = Pick(5) + 1; k > 0; --k) {
        const QChar key = keys[Pick(static_cast<int>(keys.size()))];
        if (key == '\n')
          QTest::keyClick(memo->Editor(), Qt::Key_Return);
        else
          QTest::keyClicks(memo->Editor(), QString(key));
      }
      expected_[memo] = memo->Text();
    } else if (roll < 55) {
      support::Move(form, shown.empty() || Pick(3) == 0
                              ? anywhere
                              : centre(shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))]));
    } else {
      std::vector<TControl*> clickable;
      for (TControl* c : shown)
        if (c->OnClick) clickable.push_back(c);
      // Quitting the menu is rare, so the steps get most of the clicks.
      if (form == Zarvo && Pick(20) != 0)
        clickable.erase(std::remove(clickable.begin(), clickable.end(), Zarvo->Panel1), clickable.end());
      TControl* target = clickable.empty() || Pick(4) == 0
                             ? nullptr
                             : clickable[static_cast<size_t>(Pick(static_cast<int>(clickable.size())))];
      const QPoint point = target ? centre(target) : anywhere;
      // The window-level "Back" is the one thing that may empty what was
      // typed; it is the only way the letters section closes.
      const bool lettersOpen = step2->Panel4->Visible();
      support::Move(form, point);
      support::Click(form, point);
      if (lettersOpen && !step2->Panel4->Visible()) ResetExpected();
    }
  }

  void ResetExpected() {
    expected_.clear();
    for (TMemo* memo : {step2->Memo2, step2->Memo3, step2->Memo5, step2->Memo7,
                        step2->Memo9, step2->Memo10, step2->Memo13, step2->Memo14})
      expected_[memo] = memo->Text();
  }

  void Check() {
    TForm* form = ShownWindow();
    if (!form) return Fail("not exactly one window visible: " + program_->VisibleWindows().join(","));
    if (form == Form6) return Fail("Form6 shown");
    // The handlers that wait: the menu's display below every step window.
    const bool inStep = form == step1 || form == step2 || form == step3;
    if (form != Form1 && !Zarvo->IsModal()) return Fail("the menu is not in its modal display");
    if (inStep && !form->IsModal()) return Fail("the step window is not modal");
    if (form == Form1 && Zarvo->IsModal()) return Fail("entry screen back while the menu waits");

    int slides = 0;
    for (auto* slide : step3->Slides()) slides += slide->Visible();
    if (slides != 1) return Fail(QStringLiteral("%1 slides visible").arg(slides));

    int pages = 0;
    for (auto* page : step2->Pages()) pages += page->Visible();
    if (pages > 1) return Fail(QStringLiteral("%1 letter pages visible").arg(pages));

    if (step1->Image2->Visible()) {
      const int topic = step1->CurrentTopic;
      if (topic < 1 || topic > 12) return Fail("no topic in the phrase view");
      const int n = Topics()[static_cast<size_t>(topic - 1)].phraseCount;
      const int i = step1->CurrentPhrase;
      if (i < 1 || i > n) return Fail(QStringLiteral("phrase %1 of %2").arg(i).arg(n));
      if (step1->Label23->Caption() != QString::number(i)) return Fail("counter shows another phrase");
      if (step1->Label14->Caption() != PhraseText(EnglishPhrases[static_cast<size_t>(i)]) ||
          step1->Label15->Caption() != PhraseText(UzbekPhrases[static_cast<size_t>(i)]))
        return Fail("labels show another pair");
    }
    for (auto& [memo, text] : expected_)
      if (memo->Text() != text)
        return Fail("typed text lost in " + QString::fromStdString(memo->Name()));
  }

  std::mt19937 random_;
  unsigned seed_;
  long left_;
  support::Program* program_ = nullptr;
  int generation_ = 0;
  std::vector<int> running_;  // loop depths of the ticks under way
  std::map<TMemo*, QString> expected_;
};

}  // namespace

class tst_random : public QObject {
  Q_OBJECT

 private slots:
  void randomUse();
};

void tst_random::randomUse() {
  const unsigned seed = qEnvironmentVariableIsSet("ZARVO_RANDOM_SEED")
                            ? qEnvironmentVariableIntValue("ZARVO_RANDOM_SEED")
                            : 20261215u;
  const long events = qEnvironmentVariableIsSet("ZARVO_RANDOM_EVENTS")
                          ? qEnvironmentVariableIntValue("ZARVO_RANDOM_EVENTS")
                          : 3000;
  Driver driver(seed, events);
  driver.Run();
  QStringList visits;
  for (auto& [window, count] : driver.visits)
    visits << QStringLiteral("%1 %2").arg(QString::fromStdString(window)).arg(count);
  qInfo("random use: seed %u, %ld events in %d runs (%s)", seed, driver.done, driver.programs,
        qPrintable(visits.join(", ")));
  QVERIFY2(driver.failure.isEmpty(), qPrintable(driver.failure));
  QCOMPARE(driver.done, events);
}

ZARVO_TEST_MAIN(tst_random)
#include "tst_random.moc"
