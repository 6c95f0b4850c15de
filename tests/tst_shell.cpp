// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The shell: modal display with its nesting, refusal and end by Close, the
// close command of the window system, the end of the program, and the
// platform chosen before Qt starts.
#include <QCloseEvent>
#include <QTimer>

#include "Errors.h"
#include "Support.h"
#include "app/Platform.h"

using namespace screens;
using support::TestForm;

namespace {

// The name goes in twice, to the constructor and into the form text, so both agree. The form comes
// back hidden, which the tests rely on: ShowModal refuses a visible window.
std::unique_ptr<TestForm> MakeForm(const std::string& name) {
  auto form = std::make_unique<TestForm>(name);
  form->LoadText(QString::fromStdString("name: " + name + "\nClientWidth: 200\nClientHeight: 100\n"), {}, {});
  return form;
}

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the test of the same name. Tests that use forms construct the TApplication first,
// so that it outlives the forms held by unique_ptr.
class tst_shell : public QObject {
  Q_OBJECT

 private slots:
  void modalNestsAndRestores();
  void modalRefused_data();
  void modalRefused();
  void closeOnMainEndsProgram();
  void systemCloseActsAsClose();
  void platformChoice_data();
  void platformChoice();
  void noDesktop_data();
  void noDesktop();
  void outOfMemoryReport();
};

// ShowModal blocks in an event loop of its own, so each step that must happen during a display is
// queued with a zero timer before the call. The nesting is menu's display, then step's inside it.
void tst_shell::modalNestsAndRestores() {
  TApplication app;
  auto main = MakeForm("Main"), menu = MakeForm("Menu"), step = MakeForm("Step");
  QStringList log;
  // Bringing the caller back is the closing form's work: menu is hidden by then, and this Show
  // makes it visible before step's ShowModal returns.
  step->OnClose = [&] { log << "step closes"; menu->Show(); };
  main->Show();
  QTimer::singleShot(0, [&] {
    QVERIFY(menu->IsModal());
    QVERIFY(!main->Enabled());
    // Hiding does not end menu's display; its ShowModal is still on the stack while step runs.
    menu->Hide();
    QTimer::singleShot(0, [&] {
      QVERIFY(step->Visible() && step->Enabled());
      QVERIFY(!menu->Visible());
      step->Close();
    });
    log << QString::number(step->ShowModal());
    QVERIFY(!step->Visible());
    QVERIFY(menu->Visible());
    // Ends the outer display, whose ShowModal can return only after this lambda has.
    menu->Close();
  });
  log << QString::number(menu->ShowModal());
  // The order proves the nesting: step's OnClose first, then step's result 2, then menu's result
  // 2.
  QCOMPARE(log, (QStringList{"step closes", "2", "2"}));
  QVERIFY(!menu->Visible());
  QVERIFY(!menu->IsModal());
  QVERIFY(main->Enabled());  // re-enabled when the menu's display ended
}

void tst_shell::modalRefused_data() {
  QTest::addColumn<bool>("visible");
  QTest::newRow("visible window") << true;
  QTest::newRow("already modal") << false;
}

void tst_shell::modalRefused() {
  QFETCH(bool, visible);
  TApplication app;
  auto form = MakeForm("Form");
  QString error;
  if (visible) {
    form->Show();
    try { form->ShowModal(); } catch (const EInvalidOperation& e) { error = e.what(); }
  } else {
    // Must be queued before the outer ShowModal, which does not return until the Close in here.
    QTimer::singleShot(0, [&] {
      // With the form hidden, visibility can no longer cause the refusal; what remains is that it
      // is already modal. The message is the same in both cases.
      form->Hide();
      // Caught here because an exception must not travel out through Qt's event loop.
      try { form->ShowModal(); } catch (const EInvalidOperation& e) { error = e.what(); }
      form->Close();
    });
    form->ShowModal();
  }
  QCOMPARE(error, QString("Cannot make a visible window modal"));
}

void tst_shell::closeOnMainEndsProgram() {
  TApplication app;
  TestForm* main = nullptr;
  app.CreateForm(main);  // Load() of a TestForm is not needed here
  main->LoadText("name: Test\nClientWidth: 100\nClientHeight: 80\n", {}, {});
  auto menu = MakeForm("Menu");
  bool closed = false;
  main->OnClose = [&] { closed = true; };
  // Runs once app.Run() below has started the event loop. Hiding the main window does not end the
  // program, so the menu can take its place.
  QTimer::singleShot(0, [&] {
    main->Hide();
    QTimer::singleShot(0, [&] {
      menu->Close();  // only the modal result
      QVERIFY(menu->IsModal());
      main->Close();  // the main window: the terminate request
    });
    // Returns once both closes above have run; the terminate request must not leave this nested
    // loop waiting.
    QCOMPARE(menu->ShowModal(), mrCancel);
  });
  app.Run();
  QVERIFY(app.Terminated());
  QVERIFY(closed);
}

void tst_shell::systemCloseActsAsClose() {
  TApplication app;
  auto form = MakeForm("Form");
  int closes = 0;
  form->OnClose = [&] { ++closes; };
  form->Show();
  QCloseEvent event;
  QApplication::sendEvent(form->Widget(), &event);
  // A QCloseEvent starts out accepted, so this holds only if the form's handler ignored it.
  QVERIFY(!event.isAccepted());  // Qt itself closes nothing
  QCOMPARE(closes, 1);
  QVERIFY(!form->Visible());
  // A window that says otherwise runs its own steps instead.
  form->Show();
  form->OnSystemClose = [&] { closes += 10; };
  QApplication::sendEvent(form->Widget(), &event);
  // 1 from before plus 10. If OnClose had run as well it would be 12, and if it had run instead,
  // 2.
  QCOMPARE(closes, 11);
}

void tst_shell::platformChoice_data() {
  QTest::addColumn<QByteArray>("qtPlatform");
  QTest::addColumn<QByteArray>("waylandDisplay");
  QTest::addColumn<QByteArray>("sessionType");
  QTest::addColumn<QByteArray>("display");
  QTest::addColumn<QByteArray>("expected");
  // The semicolon list is tried in order, so Wayland is the fallback if xcb fails to load. The
  // empty qt also serves as an unset variable in the input columns.
  const QByteArray x = "xcb;wayland", qt;  // qt: Qt chooses
  QTest::newRow("wayland with xwayland") << qt << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << x;
  QTest::newRow("wayland socket only") << qt << QByteArray("wayland-0") << qt << QByteArray(":1") << x;
  // Either sign of Wayland, the socket or the session type, is enough, but xcb is preferred only
  // when DISPLAY is set too.
  QTest::newRow("wayland session type only") << qt << qt << QByteArray("wayland") << QByteArray(":0") << x;
  QTest::newRow("wayland without xwayland") << qt << QByteArray("wayland-0") << QByteArray("wayland") << qt << qt;
  QTest::newRow("x11 session") << qt << qt << QByteArray("x11") << QByteArray(":0") << qt;
  QTest::newRow("x11 without session type") << qt << qt << qt << QByteArray(":0") << qt;
  QTest::newRow("tty session over ssh") << qt << qt << QByteArray("tty") << QByteArray("localhost:10.0") << qt;
  QTest::newRow("no display at all") << qt << qt << qt << qt << qt;
  QTest::newRow("learner chose wayland") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << qt;
  QTest::newRow("learner chose xcb") << QByteArray("xcb") << QByteArray("wayland-0") << qt << QByteArray(":0") << qt;
  QTest::newRow("learner chose offscreen") << QByteArray("offscreen") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << qt;
  QTest::newRow("empty choice is no choice") << QByteArray("") << QByteArray("wayland-0") << qt << QByteArray(":0") << x;
}

void tst_shell::platformChoice() {
  QFETCH(QByteArray, qtPlatform);
  QFETCH(QByteArray, waylandDisplay);
  QFETCH(QByteArray, sessionType);
  QFETCH(QByteArray, display);
  QFETCH(QByteArray, expected);
  // The four fields share one type, so a swapped pair would still compile; keep the order of the
  // struct.
  QCOMPARE(app::PlatformFor({qtPlatform, waylandDisplay, sessionType, display}), expected);
}

void tst_shell::noDesktop_data() {
  QTest::addColumn<QByteArray>("qtPlatform");
  QTest::addColumn<QByteArray>("waylandDisplay");
  QTest::addColumn<QByteArray>("display");
  QTest::addColumn<bool>("answers");
  QTest::addColumn<QString>("says");  // empty: the program goes on
  const QByteArray none;
  QTest::newRow("nothing set") << none << none << none << true << "neither DISPLAY nor WAYLAND_DISPLAY";
  // A Wayland socket does not help here, since the explicit choice of xcb needs an X display.
  QTest::newRow("xcb chosen, no DISPLAY") << QByteArray("xcb") << QByteArray("wayland-0") << none << true << "DISPLAY is not set";
  QTest::newRow("display gone") << none << none << QByteArray(":42") << false << "\":42\" named by DISPLAY";
  QTest::newRow("display answers") << none << none << QByteArray(":0") << true << "";
  QTest::newRow("wayland without X") << none << QByteArray("wayland-0") << none << false << "";
  // The X display does not answer, yet the program goes on, because the list names a second
  // platform to try.
  QTest::newRow("list with a fallback") << QByteArray("xcb;wayland") << QByteArray("w") << QByteArray(":9") << false << "";
  QTest::newRow("offscreen") << QByteArray("offscreen") << none << none << false << "";
}

// Without a desktop the program says so in one line instead of letting Qt
// end it with a core dump.
void tst_shell::noDesktop() {
  QFETCH(QByteArray, qtPlatform);
  QFETCH(QByteArray, waylandDisplay);
  QFETCH(QByteArray, display);
  QFETCH(bool, answers);
  QFETCH(QString, says);
  // Static so that the lambda below can read it without a capture. It is assigned separately
  // because a static's initializer would run for the first row only.
  static bool answer;
  answer = answers;
  const QString reason = QString::fromUtf8(app::NoDesktop(
      {qtPlatform, waylandDisplay, {}, display}, [](const QByteArray&) { return answer; }));
  if (says.isEmpty())
    QCOMPARE(reason, QString());
  else
    QVERIFY2(reason.startsWith("Zarvo needs a graphical desktop") && reason.contains(says),
             qPrintable(reason));
}

// Dispatch must catch the exception itself and hand it to the report hook; comparing the whole
// list also checks that it is reported exactly once.
void tst_shell::outOfMemoryReport() {
  TApplication app;
  QStringList texts;
  app.SetReportHook([&](const QString&, const QString& text) { texts << text; });
  app.Dispatch([] { throw std::bad_alloc(); });
  QCOMPARE(texts, QStringList{"Out of memory."});
}

ZARVO_TEST_MAIN(tst_shell)
#include "tst_shell.moc"
