// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The screen model: definition loading and its errors, label sizing, memo
// texts, pointer routing by definition order, and the error report's rules.
#include <QAccessible>
#include <QBackingStore>
#include <QFontMetrics>
#include <QPlainTextEdit>

#include "Accessible.h"
#include "Errors.h"
#include "Picture.h"
#include "Placement.h"
#include "Support.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "WindowScale.h"

using namespace screens;
using support::TestForm;

namespace {

const char* kWindow = R"(name: Test
Caption: Test
ClientWidth: 300
ClientHeight: 200
Left: 10
Top: 10
BorderStyle: bsDialog
BorderIcons: []
)";

// What a screen reader sees of a control.
QAccessibleInterface* FaceOf(TControl* control) {
  // A windowed control has a QWidget, whose interface Qt can look up. Any other control has no
  // widget of its own and is asked through AccessibleOf. The cast relies on IsWindowed() being
  // true just for TWinControl and its descendants.
  return control->IsWindowed()
             ? QAccessible::queryAccessibleInterface(static_cast<TWinControl*>(control)->Widget())
             : AccessibleOf(control);
}

}  // namespace

// Qt Test runs the private slots in declaration order and pairs each data function with its test
// through the "_data" suffix, so the two names have to change together. A test that needs a window
// builds its own TestForm, so controls and recorded calls do not carry over from one row to the
// next.
class tst_screens : public QObject {
  Q_OBJECT

 private slots:
  void loadErrors_data();
  void loadErrors();
  void labelWrap_data();
  void labelWrap();
  void labelResizesKeepingCorner();
  void labelShowsOnlyWhatFits_data();
  void labelShowsOnlyWhatFits();
  void labelKeepsWordsAfterLongRuns_data();
  void labelKeepsWordsAfterLongRuns();
  void labelFontSizeInPoints();
  void memoText_data();
  void memoText();
  void memoCapacity();
  void tabFollowsTabOrder();
  void tabInLoneMemo();
  void fittingScale_data();
  void fittingScale();
  void definedWindows();
  void fitIntoScreen_data();
  void fitIntoScreen();
  void pointerRouting_data();
  void pointerRouting();
  void hoverPairs();
  void reportText_data();
  void reportText();
  void title_data();
  void title();
  void sharpPicturesOnDenseScreens();
  void hiddenPicturesLetGo();
  void picturesReadyWhenShown();
  void accessibleNames();
  void accessiblePress_data();
  void accessiblePress();
  void accessibleClose();

 private:
  // One application object lives as long as the test object and is shared by all rows. Of the
  // tests here, reportText works on it directly; title uses only the class's static function.
  std::unique_ptr<TApplication> app_ = std::make_unique<TApplication>();
};

// The first column is YAML placed under "controls:", the second lists the control references the
// window class claims to have, and the third is the beginning of the expected message. A message
// names the file, then the control or, where there is no name to give, the line, and then the
// property if one is at fault.
void tst_screens::loadErrors_data() {
  QTest::addColumn<QString>("controls");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QString>("expected");
  const QStringList one{"A"};
  QTest::newRow("unknown kind") << "  - {name: A, kind: TButton}" << one
                                << "Test.yaml: control A, property kind: unknown kind 'TButton'";
  QTest::newRow("unknown property") << "  - {name: A, kind: TLabel, Colour: clRed}" << one
                                    << "Test.yaml: control A, property Colour: unknown property";
  QTest::newRow("unknown handler") << "  - {name: A, kind: TImage, OnClick: AClick}" << one
                                   << "Test.yaml: control A, property OnClick: the window has no handler 'AClick'";
  QTest::newRow("duplicate name") << "  - {name: A, kind: TLabel}\n  - {name: A, kind: TImage}" << one
                                  << "Test.yaml: control A, property name: a control of this name exists already";
  QTest::newRow("missing picture") << "  - {name: A, kind: TImage, Picture: none/Missing.jpg}" << one
                                   << "Test.yaml: control A, property Picture: no picture 'none/Missing.jpg' in the program";
  QTest::newRow("malformed number") << "  - {name: A, kind: TLabel, Left: ten}" << one
                                    << "Test.yaml: control A, property Left: expected a whole number, not 'ten'";
  QTest::newRow("malformed colour") << "  - {name: A, kind: TLabel, Font: {Color: clRose}}" << one
                                    << "Test.yaml: control A, property Font: unknown colour 'clRose'";
  QTest::newRow("malformed bool") << "  - {name: A, kind: TLabel, Visible: maybe}" << one
                                  << "Test.yaml: control A, property Visible: expected True or False, not 'maybe'";
  // Panels nest one level deep: A may hold B, but B may not hold C. The error is put on B, the
  // control whose "controls" property is refused, and not on C.
  QTest::newRow("nested too deep")
      << "  - {name: A, kind: TPanel, controls: [{name: B, kind: TPanel, controls: [{name: C, kind: TLabel}]}]}"
      << QStringList{"A", "B", "C"} << "Test.yaml: control B, property controls: this control cannot hold controls";
  QTest::newRow("children of a label") << "  - {name: A, kind: TLabel, controls: [{name: B, kind: TLabel}]}"
                                       << QStringList{"A", "B"}
                                       << "Test.yaml: control A, property controls: this control cannot hold controls";
  // The names and the definition have to match in both directions. Here the class claims B and the
  // definition has only A; in the next row the definition has B and the class claims only A.
  QTest::newRow("reference missing") << "  - {name: A, kind: TLabel}" << QStringList{"A", "B"}
                                     << "Test.yaml: control B: the window needs it, the definition lacks it";
  QTest::newRow("no reference") << "  - {name: A, kind: TLabel}\n  - {name: B, kind: TLabel}" << one
                                << "Test.yaml: control B: the window class has no reference for it";
  QTest::newRow("no name") << "  - {kind: TLabel}" << one << "Test.yaml: line 10, property name: every control needs a name";
  QTest::newRow("syntax") << "  - {name: A, kind: [" << one << "Test.yaml: line 11";
}

void tst_screens::loadErrors() {
  QFETCH(QString, controls);
  QFETCH(QStringList, names);
  QFETCH(QString, expected);
  TestForm form;
  try {
    // The handler list is empty, so any handler a row names is unknown to the window. This is what
    // the "unknown handler" row relies on.
    form.LoadText(QString(kWindow) + "controls:\n" + controls + "\n", names, {});
    // Reached only if loading throws nothing, so a definition that is wrongly accepted fails its
    // row. An exception of a type other than ELoadError is not caught here and fails the test as
    // well.
    QFAIL("the definition loaded");
  } catch (const ELoadError& error) {
    QVERIFY2(QString::fromUtf8(error.what()).startsWith(expected), error.what());
  }
}

void tst_screens::labelWrap_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("wrap");
  QTest::addColumn<QStringList>("lines");
  const QString longWord = "Internationalisation";
  QTest::newRow("fits on one line") << "one two" << 400 << true << QStringList{"one two"};
  // With a width of 0 no word fits, yet each still gets a line of its own: wrapping breaks between
  // words and never inside one. The next row shows the same with a single word wider than the 10
  // pixels allowed.
  QTest::newRow("breaks at blanks") << "aaa bbb ccc" << 0 << true << QStringList{"aaa", "bbb", "ccc"};
  QTest::newRow("long word stays whole") << longWord + " x" << 10 << true << QStringList{longWord, "x"};
  QTest::newRow("no wrap keeps line") << "aaa bbb ccc" << 10 << false << QStringList{"aaa bbb ccc"};
  // CR LF counts as one break and a lone LF as another, so this gives three lines. Wrapping is
  // off, which shows that written breaks hold without it.
  QTest::newRow("line breaks") << "a\r\nb\nc" << 400 << false << QStringList{"a", "b", "c"};
  // An empty caption is laid out as a single blank, so the label keeps the height of one line
  // rather than shrinking to nothing.
  QTest::newRow("empty is one blank") << "" << 50 << true << QStringList{" "};
  // A run of blanks that reaches the edge pushes the next word down.
  QTest::newRow("run of blanks") << "Data" + QString(200, ' ') + "kinds" << 300 << true
                                 << QStringList{"Data", "kinds"};
  QTest::newRow("final blanks add no line") << "Data" + QString(200, ' ') << 300 << true
                                            << QStringList{"Data"};
}

void tst_screens::labelWrap() {
  QFETCH(QString, caption);
  QFETCH(int, width);
  QFETCH(bool, wrap);
  QFETCH(QStringList, lines);
  TestForm form;
  form.LoadText(QString(kWindow) + "controls:\n  - {name: L, kind: TLabel, Left: 5, Top: 6}\n",
                {"L"}, {});
  TLabel* label = form.Get<TLabel>("L");
  label->SetCaption("placeholder");
  label->SetWordWrap(wrap);
  // The width has to be in place before the final caption, because setting a caption lays the text
  // out and then sizes the label to it. For rows that wrap, this is the limit the lines are broken
  // at, not the width the label ends with.
  label->SetWidth(width);
  label->SetCaption(caption);
  QCOMPARE(label->Layout().lines, lines);
  const QFontMetrics metrics(label->Font().ToQFont());
  // The expected size is worked out from the font alone: three lines must give exactly three font
  // heights, with no margin, and the width is that of the widest line. So "one two" ends narrower
  // than the 400 it was given, and the long word ends wider than its 10.
  QCOMPARE(label->Height(), lines.size() * metrics.height());
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, LineWidth(metrics, line));
  QCOMPARE(label->Width(), widest);
}

void tst_screens::labelResizesKeepingCorner() {
  TestForm form;
  form.LoadText(QString(kWindow) +
                    "controls:\n  - {name: W, kind: TLabel, Left: 7, Top: 9, Width: 120, WordWrap: True}\n"
                    "  - {name: N, kind: TLabel, Left: 3, Top: 4}\n",
                {"W", "N"}, {});
  for (TLabel* label : {form.Get<TLabel>("W"), form.Get<TLabel>("N")}) {
    const QPoint corner = label->BoundsRect().topLeft();
    label->SetCaption("short");
    const QSize small = label->BoundsRect().size();
    // The short caption has just shrunk the label to its own width, so the 120 pixels have to be
    // given again. Without this the long caption would wrap within the width of the word "short".
    // The label that does not wrap takes its width from the caption in any case.
    label->SetWidth(120);
    label->SetCaption("a much longer caption that needs more room than before");
    QCOMPARE(label->BoundsRect().topLeft(), corner);
    if (label->WordWrap()) {
      QVERIFY(label->Height() > small.height());  // grows downwards
      // At most 120, not exactly 120, since a wrapped label shrinks to its widest line, and that
      // line seldom fills the limit.
      QVERIFY(label->Width() <= 120);
    } else {
      QVERIFY(label->Width() > small.width());  // grows to the right
      QCOMPARE(label->Height(), small.height());
    }
    label->SetCaption("short");
    QCOMPARE(label->BoundsRect().size(), small);  // and shrinks again
  }
}

// The captions run to a million characters and more: 200000 times the nine characters of "business
// " is 1.8 million, and 1 << 20 is 1048576. Laying them out in full would make the test very slow
// as well as wrong.
void tst_screens::labelShowsOnlyWhatFits_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("wrap");
  const QString words = QString("business ").repeated(200000);
  QTest::newRow("many words, wrapped") << words << true;
  QTest::newRow("one long word, wrapped") << QString(1 << 20, 'x') << true;
  QTest::newRow("one long line") << words << false;
  QTest::newRow("many lines") << QString("line\n").repeated(200000) << false;
}

// A caption of any length is laid out only as far as the window shows it:
// the lines that reach past the window's bottom edge are left out, and no
// line keeps more characters than the window is wide, while what does show
// breaks as it would alone.
void tst_screens::labelShowsOnlyWhatFits() {
  QFETCH(QString, caption);
  QFETCH(bool, wrap);
  TestForm form;  // 300 × 200
  form.LoadText(QString(kWindow) + "controls:\n  - {name: L, kind: TLabel, Left: 5, Top: 6}\n",
                {"L"}, {});
  TLabel* label = form.Get<TLabel>("L");
  label->SetWordWrap(wrap);
  label->SetWidth(150);
  label->SetCaption(caption);
  const QFontMetrics metrics(label->Font().ToQFont());
  const qsizetype shown = label->Layout().lines.size();
  // The label's top is at 6 in a window 200 high, so 194 pixels show. With a font height of 13,
  // for example, the lines must cover 194, which takes 15, and the check below allows 194 / 13 + 1
  // = 15. A caption that makes a single long line is excused from filling the height.
  QVERIFY2(shown * metrics.height() >= 200 - 6 || shown == 1, qPrintable(QString::number(shown)));
  QVERIFY(shown <= (200 - 6) / metrics.height() + 1);
  // The label starts at 5 in a window 300 wide, which leaves 295 pixels. The limit counts one
  // character for each of them and one more, 296 in all.
  for (const QString& line : label->Layout().lines) QVERIFY(line.size() <= 300 - 5 + 1);
  // The lines that show are those of a caption just long enough to fill it.
  TLabel* alone = label;
  // Copied before the caption changes, because `alone` is the same label and its layout is about
  // to be replaced. 4000 characters are some 444 repetitions of "business ", enough to fill the
  // 194 visible pixels. The last line is left out of the comparison, since that is where the long
  // caption was cut off.
  const QStringList lines = label->Layout().lines;
  alone->SetCaption(caption.left(4000));
  QCOMPARE(alone->Layout().lines.mid(0, lines.size() - 1), lines.mid(0, lines.size() - 1));
}

void tst_screens::labelKeepsWordsAfterLongRuns_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("after");  // the lines after the first
  // Both runs are far longer than the 296 characters a line may keep, so each row makes the layout
  // cut a line and then find the place in the caption where the next word starts.
  const QString word(20000, 'x');
  const QString blanks(12000, ' ');
  QTest::newRow("long word, then words") << word + " second line" << QStringList{"second line"};
  QTest::newRow("long word, then a line break") << word + "\nnext" << QStringList{"next"};
  // The second long word is itself cut to what the window can show: 300 - 5 + 1 = 296 characters.
  // The word after it still gets a line of its own.
  QTest::newRow("long word, then long word") << word + " " + word + " end"
                                             << QStringList{QString(296, 'x'), "end"};
  // The blanks fill the first line by themselves and push the word down to the second, so one line
  // is expected after the first.
  QTest::newRow("blanks, then a word") << blanks + "word" << QStringList{"word"};
  QTest::newRow("word, blanks, then words") << "first" + blanks + "second word"
                                            << QStringList{"second word"};
}

// However long a word or a run of blanks, the words after it show, broken as
// they would be after a short one.
void tst_screens::labelKeepsWordsAfterLongRuns() {
  QFETCH(QString, caption);
  QFETCH(QStringList, after);
  TestForm form;  // 300 × 200
  form.LoadText(QString(kWindow) + "controls:\n  - {name: L, kind: TLabel, Left: 5, Top: 6}\n",
                {"L"}, {});
  TLabel* label = form.Get<TLabel>("L");
  label->SetWordWrap(true);
  label->SetWidth(150);
  label->SetCaption(caption);
  const QStringList lines = label->Layout().lines;
  // Only the number of lines and the text after the first line are compared. The count comes
  // first, so that a lost or an extra line is reported as a number rather than as a difference
  // between long strings.
  QVERIFY2(lines.size() == after.size() + 1, qPrintable(QString::number(lines.size())));
  QCOMPARE(lines.mid(1), after);
}

void tst_screens::labelFontSizeInPoints() {
  TestForm form;
  form.LoadText(QString(kWindow) + "controls:\n  - {name: L, kind: TLabel, Caption: Title, Font: {Height: -16}}\n",
                {"L"}, {});
  TLabel* label = form.Get<TLabel>("L");
  const int before = label->Height();
  // A point is 1/72 inch and the heights are pixels at 96 to the inch, so points times 4/3,
  // rounded: 16 gives 21.33 and so 21, 14 gives 18.67 and so 19, 12 gives 16. They are stored as
  // negative numbers. The pair for 12 has to stay last, because the check after the loop compares
  // with the height at -16.
  for (auto [points, height] : {std::pair{16, -21}, {14, -19}, {12, -16}}) {
    label->SetFontSize(points);
    QCOMPARE(label->Font().Height, height);
  }
  QCOMPARE(label->Height(), before);  // 12 points is the stored 16 pixels
  label->SetFontSize(16);
  QVERIFY(label->Height() > before);
}

// A lone CR or a lone LF is read back as CR LF, an existing CR LF stays one break, and a break at
// the end is kept. Blanks and tabs come back untouched.
void tst_screens::memoText_data() {
  QTest::addColumn<QString>("given");
  QTest::addColumn<QString>("read");
  QTest::newRow("empty") << "" << "";
  QTest::newRow("one line") << "Dear Sir" << "Dear Sir";
  QTest::newRow("lone LF") << "a\nb" << "a\r\nb";
  QTest::newRow("lone CR") << "a\rb" << "a\r\nb";
  QTest::newRow("CR LF kept") << "a\r\nb" << "a\r\nb";
  QTest::newRow("final break kept") << "a\n" << "a\r\n";
  QTest::newRow("only a break") << "\n" << "\r\n";
  QTest::newRow("blank and tab") << " \t" << " \t";
  // The LF has no CR before it and the CR has no LF after it, so neither is half of a pair and
  // each becomes a CR LF of its own.
  QTest::newRow("LF CR is two breaks") << "a\n\rb" << "a\r\n\r\nb";
}

void tst_screens::memoText() {
  QFETCH(QString, given);
  QFETCH(QString, read);
  TestForm form;
  // ReadOnly stops typing by the user; the text is still set from code, as every row does.
  form.LoadText(QString(kWindow) + "controls:\n  - {name: M, kind: TMemo, Width: 100, Height: 50, ReadOnly: True}\n",
                {"M"}, {});
  TMemo* memo = form.Get<TMemo>("M");
  memo->SetText(given);
  QCOMPARE(memo->Text(), read);
}

void tst_screens::memoCapacity() {
  TestForm form;
  form.LoadText(QString(kWindow) + "controls:\n  - {name: M, kind: TMemo, Lines: [kept]}\n", {"M"}, {});
  TMemo* memo = form.Get<TMemo>("M");
  // One character too many is refused as a whole: the memo throws and keeps its old text, rather
  // than taking the part that fits. The text of exactly kCapacity characters further down shows
  // that the limit itself is allowed.
  QVERIFY_THROWS_EXCEPTION(EOutOfResources, memo->SetText(QString(TMemo::kCapacity + 1, 'x')));
  QCOMPARE(memo->Text(), QString("kept"));
  memo->SetText(QString(TMemo::kCapacity, 'x'));
  QCOMPARE(memo->Text().size(), TMemo::kCapacity);
}

// Tab and Shift+Tab move between the memos of a page in TabOrder, across
// definition order and nesting, skipping a hidden page; no tab is typed.
void tst_screens::tabFollowsTabOrder() {
  // The controls are defined out of order on purpose. By TabOrder the window has Early 0, Page 1,
  // Hidden 2 and Late 3, and inside Page come First 0 and Second 1. A page's memos take the page's
  // place in the round, which gives Early, First, Second, Late and then Early again.
  TestForm form;
  form.LoadText(QString(kWindow) + R"(controls:
  - {name: Late, kind: TMemo, Left: 0, Top: 0, Width: 90, Height: 40, TabOrder: 3}
  - name: Page
    kind: TPanel
    Left: 100
    Top: 0
    Width: 190
    Height: 190
    TabOrder: 1
    controls:
      - {name: Second, kind: TMemo, Left: 0, Top: 50, Width: 90, Height: 40, TabOrder: 1}
      - {name: First, kind: TMemo, Left: 0, Top: 0, Width: 90, Height: 40, TabOrder: 0}
  - name: Hidden
    kind: TPanel
    Visible: False
    Left: 0
    Top: 100
    Width: 90
    Height: 90
    TabOrder: 2
    controls:
      - {name: Skipped, kind: TMemo, Left: 0, Top: 0, Width: 90, Height: 40}
  - {name: Early, kind: TMemo, Left: 0, Top: 50, Width: 90, Height: 40, TabOrder: 0}
)",
                {"Late", "Page", "Second", "First", "Hidden", "Skipped", "Early"}, {});
  form.Show();
  // Keyboard focus exists only in the active window, so without this wait
  // QApplication::focusWidget() could be null and the key presses below would have no receiver.
  QApplication::setActiveWindow(form.Widget());
  QVERIFY(QTest::qWaitForWindowActive(form.Widget()));
  auto editor = [&](const char* name) { return form.Get<TMemo>(name)->Editor(); };
  editor("Early")->setFocus();
  const std::vector<const char*> order = {"First", "Second", "Late", "Early"};
  for (const char* next : order) {
    // Each key goes to the widget that has the focus at that moment, so the steps form a chain and
    // a wrong stop shows at the step where it happens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editor(next));
  }
  // Qt reports Shift+Tab as Key_Backtab. The focus is on Early, the first memo, so going back has
  // to wrap round to Late, the last.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), editor("Late"));
  for (const char* name : {"Late", "Second", "First", "Early"})
    QCOMPARE(form.Get<TMemo>(name)->Text(), QString());
}

// With no other memo to move to, Tab and Shift+Tab leave the memo and its
// text as they are.
void tst_screens::tabInLoneMemo() {
  TestForm form;
  form.LoadText(QString(kWindow) +
                    "controls:\n  - {name: Only, kind: TMemo, Left: 0, Top: 0, Width: 90, Height: 40}\n"
                    "  - {name: Note, kind: TLabel, Left: 0, Top: 50, Caption: Note}\n",
                {"Only", "Note"}, {});
  form.Show();
  QApplication::setActiveWindow(form.Widget());
  QVERIFY(QTest::qWaitForWindowActive(form.Widget()));
  QPlainTextEdit* editor = form.Get<TMemo>("Only")->Editor();
  editor->setFocus();
  QTest::keyClicks(editor, "ab");
  QTest::keyClick(editor, Qt::Key_Tab);
  QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
  // Shift+Tab may arrive as Key_Backtab or as Key_Tab with the Shift modifier, so both forms are
  // sent. The "c" typed afterwards has to land right behind "ab", which shows that neither form
  // moved the caret, selected text or took the focus away.
  QTest::keyClick(editor, Qt::Key_Tab, Qt::ShiftModifier);
  QTest::keyClicks(editor, "c");
  QCOMPARE(form.Get<TMemo>("Only")->Text(), QString("abc"));
  QCOMPARE(QApplication::focusWidget(), editor);
}

// Only the available area and the asked scale vary; the four windows are fixed in the test. At 2
// on 1024 × 600 the height decides: the window 523 high takes about 549 pixels at 1.05 and leaves
// 51 for its frame. On 800 × 600 the window 799 wide has just one pixel to spare at scale 1, so
// nothing larger is possible.
void tst_screens::fittingScale_data() {
  QTest::addColumn<double>("asked");
  QTest::addColumn<QSize>("available");
  QTest::addColumn<double>("scale");
  QTest::newRow("room to spare") << 2.0 << QSize(2560, 1560) << 2.0;
  QTest::newRow("just enough") << 1.25 << QSize(1015, 694) << 1.25;
  QTest::newRow("netbook at 2") << 2.0 << QSize(1024, 600) << 1.05;
  QTest::newRow("laptop at 1.5 with a taskbar") << 1.5 << QSize(1366, 728) << 1.3;
  QTest::newRow("800 × 600 at 1.25") << 1.25 << QSize(800, 600) << 1.0;
  QTest::newRow("never below 1") << 2.0 << QSize(640, 480) << 1.0;
}

// One scale for all windows: the largest at which each of them, frame
// included, fits in the available area.
void tst_screens::fittingScale() {
  QFETCH(double, asked);
  QFETCH(QSize, available);
  QFETCH(double, scale);
  // The flag tells whether the window has a frame. The allowance for it is added after scaling,
  // because the frame is not enlarged with the client area.
  const std::vector<WindowSize> windows = {{{614, 512}, false}, {{695, 453}, true},
                                           {{799, 500}, true}, {{698, 523}, true}};
  const double fits = FittingScale(asked, available, windows);
  QCOMPARE(fits, scale);
  // Scale 1 is the floor even when the windows do not fit, as on 640 × 480, where a window 695
  // wide is too large at any permitted scale. The room is therefore checked only above 1.
  if (fits > 1)
    for (const WindowSize& window : windows) {
      const QSize frame = window.framed ? kFrameAllowance : QSize(0, 0);
      QVERIFY(window.client.width() * fits + frame.width() <= available.width());
      QVERIFY(window.client.height() * fits + frame.height() <= available.height());
    }
}

// The sizes come from the windows' own definitions.
void tst_screens::definedWindows() {
  // Both lists are sorted so that the order in which the definitions are read does not matter. The
  // numbers below are the client sizes of the real windows, two without a frame and four with one,
  // and have to follow any change to a definition.
  std::vector<std::pair<int, int>> framed, bare;
  for (const WindowSize& window : DefinedWindows())
    (window.framed ? framed : bare).emplace_back(window.client.width(), window.client.height());
  std::sort(framed.begin(), framed.end());
  std::sort(bare.begin(), bare.end());
  QCOMPARE(bare, (std::vector<std::pair<int, int>>{{614, 512}, {768, 494}}));
  QCOMPARE(framed, (std::vector<std::pair<int, int>>{{695, 453}, {698, 523}, {796, 499}, {799, 500}}));
}

// A window is moved only as far as needed and is never resized. On the netbook, a frame at 231 and
// 796 wide would end at 1027, so it moves left to 1024 - 796 = 228; at 136 and 530 high it would
// end at 666, so it moves up to 70.
void tst_screens::fitIntoScreen_data() {
  QTest::addColumn<QRect>("frame");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QPoint>("place");
  const QRect netbook(0, 0, 1024, 600);
  QTest::newRow("inside stays") << QRect(100, 36, 796, 530) << netbook << QPoint(100, 36);
  QTest::newRow("exactly inside") << QRect(0, 0, 1024, 600) << netbook << QPoint(0, 0);
  QTest::newRow("below the edge") << QRect(231, 136, 796, 530) << netbook << QPoint(228, 70);
  QTest::newRow("right of the edge") << QRect(346, 111, 700, 400) << netbook << QPoint(324, 111);
  QTest::newRow("left and above") << QRect(-20, -5, 100, 100) << netbook << QPoint(0, 0);
  QTest::newRow("under a top panel") << QRect(10, 10, 100, 100) << QRect(0, 28, 1024, 572)
                                     << QPoint(10, 28);
  // It is 1024 high in an area of 512, so one edge has to be lost, and the top is kept because the
  // title bar is there. Sideways it does fit and moves to 640 - 614 = 26.
  QTest::newRow("taller than the area: top kept") << QRect(346, 111, 614, 1024)
                                                 << QRect(0, 0, 640, 512) << QPoint(26, 0);
  QTest::newRow("wider than the area: left kept") << QRect(300, 0, 2000, 100) << netbook
                                                 << QPoint(0, 0);
  QTest::newRow("second screen") << QRect(1300, 100, 200, 200) << QRect(1280, 0, 1024, 768)
                                 << QPoint(1300, 100);
  // An empty area means the screen is unknown, and the place is returned unchanged rather than
  // pulled to the origin.
  QTest::newRow("no screen known") << QRect(5000, 5000, 10, 10) << QRect() << QPoint(5000, 5000);
}

void tst_screens::fitIntoScreen() {
  QFETCH(QRect, frame);
  QFETCH(QRect, available);
  QFETCH(QPoint, place);
  QCOMPARE(FitInto(frame, available), place);
}

// Points are in the window's client coordinates. (60, 60) lies in both A and B, and the later one
// wins. (160, 30) lies in both P and C; C is defined later, but P is windowed and so lies above
// all pictures of its parent. D is at (60, 50) within P, so (200, 60) in the window, and (210, 70)
// meets it.
void tst_screens::pointerRouting_data() {
  QTest::addColumn<QStringList>("hidden");
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<QString>("handler");
  QTest::newRow("background") << QStringList{} << QPoint(280, 180) << "BackClick";
  QTest::newRow("first picture") << QStringList{} << QPoint(20, 20) << "AClick";
  QTest::newRow("later picture on top") << QStringList{} << QPoint(60, 60) << "BClick";
  QTest::newRow("hidden one lets through") << QStringList{"B"} << QPoint(60, 60) << "AClick";
  QTest::newRow("windowed above later picture") << QStringList{} << QPoint(160, 30) << "PClick";
  QTest::newRow("picture under hidden panel") << QStringList{"P"} << QPoint(160, 30) << "CClick";
  QTest::newRow("picture inside a panel") << QStringList{} << QPoint(210, 70) << "DClick";
  QTest::newRow("group box") << QStringList{} << QPoint(30, 170) << "GClick";
}

void tst_screens::pointerRouting() {
  QFETCH(QStringList, hidden);
  QFETCH(QPoint, point);
  QFETCH(QString, handler);
  TestForm form;
  form.LoadText(QString(kWindow) + R"(controls:
  - {name: Back, kind: TImage, Align: alClient, OnClick: BackClick}
  - {name: A, kind: TImage, Left: 10, Top: 10, Width: 100, Height: 100, OnClick: AClick}
  - {name: B, kind: TImage, Left: 50, Top: 50, Width: 100, Height: 100, OnClick: BClick}
  - name: P
    kind: TPanel
    Left: 140
    Top: 10
    Width: 100
    Height: 100
    OnClick: PClick
    controls:
      - {name: D, kind: TImage, Left: 60, Top: 50, Width: 30, Height: 30, OnClick: DClick}
  - {name: C, kind: TImage, Left: 150, Top: 20, Width: 50, Height: 50, OnClick: CClick}
  - {name: G, kind: TGroupBox, Left: 10, Top: 150, Width: 80, Height: 40, OnClick: GClick}
)",
                {"Back", "A", "B", "P", "D", "C", "G"},
                {"BackClick", "AClick", "BClick", "PClick", "CClick", "DClick", "GClick"});
  form.Show();
  QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(&form)));
  for (const QString& name : hidden) form.controls.at(name.toStdString())->Hide();
  support::Click(&form, point);
  // The list must hold this one name and no other: a click goes to a single control and is not
  // passed on to the parent or to the picture underneath.
  QCOMPARE(form.calls, QStringList{handler});
}

void tst_screens::hoverPairs() {
  // The swap form hides the plain picture; the overlay form keeps it.
  TestForm form;
  form.LoadText(QString(kWindow) + R"(controls:
  - {name: Back, kind: TImage, Align: alClient, OnMouseMove: BackMove}
  - {name: Plain, kind: TImage, Left: 20, Top: 20, Width: 60, Height: 40, OnMouseMove: PlainMove}
  - {name: Lit, kind: TImage, Left: 15, Top: 15, Width: 70, Height: 50, Visible: False, OnClick: LitClick}
)",
                {"Back", "Plain", "Lit"}, {"BackMove", "PlainMove", "LitClick"});
  TControl* plain = form.controls.at("Plain");
  TControl* lit = form.controls.at("Lit");
  for (bool swap : {true, false}) {
    form.calls.clear();
    form.OnMouseMove = nullptr;
    // These replace the handlers bound by the definition, which would only note their names. Plain
    // lights the pair and Back resets it, as the program's hover pictures do; only the click on
    // Lit is recorded.
    plain->OnMouseMove = [&] { if (swap) plain->Hide(); lit->Show(); };
    form.controls.at("Back")->OnMouseMove = [&] { lit->Hide(); plain->Show(); };
    lit->OnClick = [&] { form.calls << "act"; };
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(&form)));
    // Each round starts on the background, away from both pictures, so that the pair begins unlit
    // whatever the round before left behind.
    support::Move(&form, QPoint(200, 150));
    QVERIFY(!lit->Visible());
    support::Move(&form, QPoint(50, 40));
    QVERIFY(lit->Visible());
    QCOMPARE(plain->Visible(), !swap);
    // Lit covers 15 to 85 across and Plain 20 to 80, so this point is on the rim that only Lit
    // has. If the move went to the background here, the picture would go dark again and flicker at
    // its edge.
    support::Move(&form, QPoint(18, 18));  // still on the lit picture
    QVERIFY(lit->Visible());
    support::Click(&form, QPoint(50, 40));
    // In the overlay form both pictures show at this point, and Lit, defined later, has to take
    // the click.
    QCOMPARE(form.calls, QStringList{"act"});
    support::Move(&form, QPoint(250, 150));
    QVERIFY(!lit->Visible());
    QVERIFY(plain->Visible());
    form.Hide();
  }
}

// A full stop is added after a letter, a digit or a slash, but not after a full stop, an
// exclamation mark or a comma, nor to an empty text. The comma and the slash stand on either side
// of the full stop in ASCII (44, 46, 47), so these rows hold the border of the rule in place.
void tst_screens::reportText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shown");
  QTest::newRow("letter") << "File not found" << "File not found.";
  QTest::newRow("full stop") << "Done." << "Done.";
  QTest::newRow("exclamation") << "Nothing!" << "Nothing!";
  QTest::newRow("digit") << "I/O error 32" << "I/O error 32.";
  QTest::newRow("comma") << "a," << "a,";
  QTest::newRow("slash") << "a/" << "a/.";
  QTest::newRow("empty") << "" << "";
}

void tst_screens::reportText() {
  QFETCH(QString, text);
  QFETCH(QString, shown);
  QCOMPARE(TApplication::ReportText(text), shown);
  // The collector has to be in place before the throw, since it receives the report. Dispatch must
  // catch the exception itself and turn it into exactly one report, with the same text that
  // ReportText gives and the application's title as caption.
  support::Reports reports(*app_);
  app_->Dispatch([&] { throw std::runtime_error(text.toStdString()); });
  QCOMPARE(reports.texts, QStringList{shown});
  QCOMPARE(reports.caption, app_->Title());
}

// The title is the file name up to its first dot, with the first letter as it is and the rest in
// lower case. So "Zarvo.Tutorial.exe" loses both parts after the name, and "zARVO" becomes
// "zarvo".
void tst_screens::title_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("plain") << "/usr/bin/zarvo" << "zarvo";
  QTest::newRow("upper") << "build/ZARVO" << "Zarvo";
  QTest::newRow("extension") << "C:/Zarvo.Tutorial.exe" << "Zarvo";
  QTest::newRow("first kept") << "/x/zARVO.bin" << "zarvo";
}

void tst_screens::title() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(TApplication::TitleFromPath(path), title);
}

// On a screen of device pixel ratio 2 a picture draws from its 2x file at
// the same logical size, so places and clipping stay as at 1x.
void tst_screens::sharpPicturesOnDenseScreens() {
  for (const char* path : {"Form1/Image1.jpg", "step1/Image6.jpg", "step3/next.jpg"}) {
    const Picture picture(path);
    QVERIFY(picture.Exists());
    const QImage& one = picture.Image(1.0);
    const QImage& two = picture.Image(2.0);
    // Twice the pixels at twice the ratio give the same logical size: 614 × 512 becomes 1228 ×
    // 1024 at ratio 2, which is again 614 × 512 for the painter.
    QCOMPARE(two.size(), one.size() * 2);
    QCOMPARE(two.devicePixelRatio(), 2.0);
    QCOMPARE(two.deviceIndependentSize().toSize(), one.size());
  }
}

// A hidden control lets go of its decoded picture; the few let go of last
// stay at hand, the older ones go, and each draws as before when shown
// again. A hidden window keeps the pictures it shows.
void tst_screens::hiddenPicturesLetGo() {
  TestForm form;
  QString yaml = QString(kWindow) + "controls:\n";
  QStringList names;
  // Six pictures of 614 x 512 (1.2 MB each), in a panel, then one on the window.
  yaml += "  - name: Page\n    kind: TPanel\n    Width: 300\n    Height: 200\n    controls:\n";
  // Six strips, each 50 wide, fill the panel's 300 exactly, so none is covered or outside and one
  // drawing has to decode them all. They name the same file, yet each control is asked about its
  // own decoded picture.
  for (int i = 0; i < 6; ++i) {
    names << QStringLiteral("P%1").arg(i);
    yaml += QStringLiteral("      - {name: P%1, kind: TImage, Left: %2, Width: 50, Height: 200, "
                           "Picture: Form1/Image1.jpg}\n").arg(i).arg(i * 50);
  }
  yaml += "  - {name: Own, kind: TImage, Width: 50, Height: 50, Picture: Form1/Image2.jpg}\n";
  form.LoadText(yaml, names + QStringList{"Page", "Own"}, {});
  auto picture = [&](const QString& name) -> const Picture& {
    return form.Get<TImage>(name.toStdString())->GetPicture();
  };
  QWidget* page = form.Get<TPanel>("Page")->Widget();
  form.Show();
  form.Widget()->grab();  // draws every picture
  const QImage before = page->grab().toImage();
  for (const QString& name : names + QStringList{"Own"}) QVERIFY(picture(name).IsDecoded());
  // The memory one decoded picture takes, from which the number that fits in the budget is worked
  // out below. For 614 × 512 at four bytes a pixel it is 1257472.
  const qsizetype each = picture("P0").Image(1.0).sizeInBytes();

  // Hidden one by one: the newest that fit in the budget stay, the oldest go.
  for (const QString& name : names) form.controls.at(name.toStdString())->Hide();
  int kept = 0;
  for (int i = 0; i < 6; ++i) {
    const bool decoded = picture(names[i]).IsDecoded();
    kept += decoded;
    // They were hidden from P0 to P5, so P0 was let go of first. If the budget held two pictures,
    // for example, P0 to P3 would have to be gone and P4 and P5 still decoded, and the count below
    // would be 2.
    if (i < 6 - Picture::kRestingBytes / each) QVERIFY2(!decoded, qPrintable(names[i]));
  }
  QCOMPARE(kept, int(Picture::kRestingBytes / each));
  for (const QString& name : names) form.controls.at(name.toStdString())->Show();
  // The pictures that were dropped have to be decoded again and come out pixel for pixel as
  // before.
  QCOMPARE(page->grab().toImage(), before);

  // The panel's hiding reaches its pictures; the window's keeps its own.
  form.Get<TPanel>("Page")->Hide();
  // Own was never hidden itself, only its window, so its picture has to stay. The panel's pictures
  // are shown again and drawn with grab() while the window is still hidden.
  form.Hide();
  QVERIFY(picture("Own").IsDecoded());
  form.Get<TPanel>("Page")->Show();
  QCOMPARE(page->grab().toImage(), before);

  // Let go for good, the window keeps no picture and no drawing surface,
  // and shows again whole.
  form.Show();
  const QImage whole = form.Widget()->grab().toImage();
  // The pointer is kept while the window hides and shows again, so the checks below follow one and
  // the same drawing surface. Its size settles only when events are handled, hence the checks that
  // wait and try again.
  QBackingStore* store = form.Widget()->backingStore();
  QVERIFY(store);
  QTRY_COMPARE(store->size(), form.Widget()->size());
  form.Hide();
  form.LetGoForGood();
  // Letting go for good is put off until another window has drawn, so the pictures are still here.
  // The form Other exists to bring that drawing about; after it the surface shrinks to a single
  // pixel.
  QVERIFY(picture("Own").IsDecoded());  // not before another window draws
  TestForm other("Other");
  other.LoadText(QString(kWindow).replace("name: Test", "name: Other"), {}, {});
  other.Show();
  QTRY_COMPARE(store->size(), QSize(1, 1));
  qsizetype held = 0;
  // Only decoded pictures are measured, because asking one that was let go of for its image would
  // decode it again and spoil the sum. Some may still rest in the budget, so the total is bounded
  // rather than zero.
  for (const QString& name : names + QStringList{"Own"})
    if (picture(name).IsDecoded()) held += picture(name).Image(1.0).sizeInBytes();
  QVERIFY(held <= Picture::kRestingBytes);
  form.Show();
  QCOMPARE(form.Widget()->grab().toImage(), whole);
  QTRY_COMPARE(store->size(), form.Widget()->size());
}

// A window asked to show decodes the pictures it will draw before its
// first drawing, and only those: not a hidden control's, nor a hidden
// panel's.
void tst_screens::picturesReadyWhenShown() {
  TestForm form;
  form.LoadText(QString(kWindow) + R"(controls:
  - {name: Shown, kind: TImage, Width: 50, Height: 50, Picture: Form1/Image2.jpg}
  - {name: Hidden, kind: TImage, Width: 50, Height: 50, Visible: False, Picture: Form1/Image3.jpg}
  - name: Page
    kind: TPanel
    Width: 100
    Height: 100
    Visible: False
    controls:
      - {name: Inside, kind: TImage, Width: 50, Height: 50, Picture: Zarvo/Image2.jpg}
)", {"Shown", "Hidden", "Page", "Inside"}, {});
  auto decoded = [&](const char* name) {
    return form.Get<TImage>(name)->GetPicture().IsDecoded();
  };
  // The checks have to follow directly. Waiting or handling events here would let the window draw,
  // and the pictures would then be decoded by the drawing, which proves nothing about Show().
  form.Show();  // no event handled yet: nothing has drawn
  QVERIFY(decoded("Shown"));
  QVERIFY(!decoded("Hidden"));
  QVERIFY(!decoded("Inside"));
  form.Get<TPanel>("Page")->Show();
  form.Widget()->grab();
  QVERIFY(decoded("Inside"));
}

// Screen readers get every kind of control's name, whether it was set
// while the window was hidden or changed while it shows.
void tst_screens::accessibleNames() {
  TestForm form;
  form.LoadText(QString(kWindow) + R"(controls:
  - {name: M, kind: TMemo, AccessibleName: letter}
  - {name: P, kind: TPanel, AccessibleName: frame, Caption: ""}
  - {name: I, kind: TImage, AccessibleName: picture, Width: 10, Height: 10}
)", {"M", "P", "I"}, {});
  auto nameOf = [&](TControl* control) {
    QAccessibleInterface* face = FaceOf(control);
    // A control without an interface yields a text that no case expects, so the comparison fails
    // with a readable message instead of a null pointer being followed.
    return face ? face->text(QAccessible::Name) : QString("(none)");
  };
  struct Case { const char* control; const char* before; const char* after; };
  const Case cases[] = {{"M", "letter", "draft"}, {"P", "frame", "border"}, {"I", "picture", "chart"}};
  // The window has not been shown yet, so this covers names that come straight from the
  // definition. The memo and the panel answer through their widgets, the picture through
  // AccessibleOf.
  for (const Case& c : cases)
    QCOMPARE(nameOf(form.Get<TControl>(c.control)), QString(c.before));
  form.Show();
  for (const Case& c : cases) {
    form.Get<TControl>(c.control)->SetAccessibleName(c.after);
    QCOMPARE(nameOf(form.Get<TControl>(c.control)), QString(c.after));
  }
}

void tst_screens::accessiblePress_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("window");
  QTest::addColumn<QStringList>("calls");
  const QStringList none;
  // The press first moves onto Plain, whose handler swaps it for Lit, and then clicks what lies
  // there now, which is Lit. The background is not entered, since Plain covers the point from the
  // start.
  QTest::newRow("hover pair") << "Plain" << "shown" << QStringList{"PlainMove", "LitClick"};
  // After a return to the window neither picture shows: the press crosses
  // the background first, as the pointer does.
  QTest::newRow("hover pair showing neither")
      << "Plain" << "neither" << QStringList{"BackMove", "PlainMove", "LitClick"};
  QTest::newRow("panel") << "P" << "shown" << QStringList{"PClick"};
  // A window that is disabled or hidden takes no pointer input, so a reader's press must call
  // nothing, not even the move handlers.
  QTest::newRow("disabled window") << "Plain" << "disabled" << none;
  QTest::newRow("hidden window") << "P" << "hidden" << none;
}

// A reader's press acts as the pointer does at the middle of the control.
void tst_screens::accessiblePress() {
  QFETCH(QString, control);
  QFETCH(QString, window);
  QFETCH(QStringList, calls);
  TestForm form;
  form.LoadText(QString(kWindow) + R"(controls:
  - {name: Back, kind: TImage, Left: 0, Top: 0, Width: 300, Height: 200, OnMouseMove: BackMove}
  - {name: Plain, AccessibleName: go, kind: TImage, Left: 20, Top: 20, Width: 60, Height: 40, OnMouseMove: PlainMove}
  - {name: Lit, AccessibleName: go, kind: TImage, Left: 15, Top: 15, Width: 70, Height: 50, Visible: False, OnClick: LitClick}
  - {name: Text, kind: TLabel, Caption: words, Left: 100, Top: 20}
  - {name: P, kind: TPanel, Caption: Close, Left: 100, Top: 100, Width: 60, Height: 20, OnClick: PClick}
)", {"Back", "Plain", "Lit", "Text", "P"}, {"BackMove", "PlainMove", "LitClick", "PClick"});
  // The swap form of a hover pair: the background resets it.
  TControl* plain = form.controls.at("Plain");
  TControl* lit = form.controls.at("Lit");
  // Assigning a handler replaces the recording one that loading installed, so these two note their
  // own names before acting. Lit and P keep theirs. The middle of Plain, (50, 40), lies within Lit
  // as well, which is why the click can reach Lit after the swap.
  plain->OnMouseMove = [&] { form.calls << "PlainMove"; plain->Hide(); lit->Show(); };
  form.controls.at("Back")->OnMouseMove = [&] { form.calls << "BackMove"; lit->Hide(); plain->Show(); };
  if (window == "neither") plain->Hide();
  QAccessibleInterface* face = FaceOf(form.controls.at(control.toStdString()));
  QCOMPARE(face->role(), QAccessible::Button);
  QVERIFY(face->actionInterface());
  // The window is not shown yet, and in one row Plain itself is hidden, but a picture must not be
  // announced as invisible for that. The panel is left out because its interface is looked up
  // through its widget.
  if (!form.controls.at(control.toStdString())->IsWindowed()) QVERIFY(!face->state().invisible);
  QVERIFY(!AccessibleOf(form.controls.at("Text"))->actionInterface());  // a static text
  // The reader meets the pair as one button, whichever picture shows.
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(form.Widget());
  int named = 0;
  // Plain and Lit carry the same name, "go", and no other control has it, so counting that name
  // among the window's children tells whether the pair is met once or twice.
  for (int i = 0; i < top->childCount(); ++i) named += top->child(i)->text(QAccessible::Name) == "go";
  QCOMPARE(named, 1);
  if (window != "hidden") form.Show();
  if (window == "disabled") form.SetEnabled(false);
  face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Pending events are handled before the calls are read, so a press that is carried out through
  // the event queue has taken effect by then.
  QCoreApplication::processEvents();
  QCOMPARE(form.calls, calls);
}

// A window with a close button closes for a reader as the button does; a
// window without one offers no close.
void tst_screens::accessibleClose() {
  TestForm dialog, tool;
  dialog.LoadText(kWindow, {}, {});
  // The same window with another border style and a system menu in place of the empty icon list,
  // which gives it a close button.
  tool.LoadText(QString(kWindow).replace("bsDialog", "bsToolWindow").replace("[]", "[biSystemMenu]"), {}, {});
  auto actionsOf = [](TForm& form) { return FaceOf(&form)->actionInterface()->actionNames(); };
  QVERIFY(!actionsOf(dialog).contains("Close"));
  QVERIFY(actionsOf(tool).contains("Close"));
  int closes = 0;
  tool.OnClose = [&] { ++closes; };
  tool.Show();
  FaceOf(&tool)->actionInterface()->doAction("Close");
  QCoreApplication::processEvents();
  // One action closes the window once: OnClose runs a single time, and the window is hidden
  // afterwards.
  QCOMPARE(closes, 1);
  QVERIFY(!tool.Visible());
}

ZARVO_TEST_MAIN(tst_screens)
#include "tst_screens.moc"
