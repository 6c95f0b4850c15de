// The shell: modal display with its nesting, refusal and end by Close, the
// close command of the window system, and the end of the program.
#include <QCloseEvent>
#include <QTimer>

#include "Errors.h"
#include "Support.h"

using namespace screens;
using support::TestForm;

namespace {

std::unique_ptr<TestForm> MakeForm(const std::string& name) {
  auto form = std::make_unique<TestForm>(name);
  form->LoadText(QString::fromStdString("name: " + name + "\nClientWidth: 200\nClientHeight: 100\n"), {}, {});
  return form;
}

}  // namespace

class tst_shell : public QObject {
  Q_OBJECT

 private slots:
  void modalNestsAndRestores();
  void modalRefused_data();
  void modalRefused();
  void closeOnMainEndsProgram();
  void systemCloseActsAsClose();
};

void tst_shell::modalNestsAndRestores() {
  TApplication app;
  auto main = MakeForm("Main"), menu = MakeForm("Menu"), step = MakeForm("Step");
  QStringList log;
  step->OnClose = [&] { log << "step closes"; menu->Show(); };
  main->Show();
  QTimer::singleShot(0, [&] {
    QVERIFY(menu->IsModal());
    QVERIFY(!main->Enabled());
    menu->Hide();
    QTimer::singleShot(0, [&] {
      QVERIFY(step->Visible() && step->Enabled());
      QVERIFY(!menu->Visible());
      step->Close();
    });
    log << QString::number(step->ShowModal());
    QVERIFY(!step->Visible());
    QVERIFY(menu->Visible());
    menu->Close();
  });
  log << QString::number(menu->ShowModal());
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
    QTimer::singleShot(0, [&] {
      form->Hide();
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
  QTimer::singleShot(0, [&] {
    main->Hide();
    QTimer::singleShot(0, [&] {
      menu->Close();  // only the modal result
      QVERIFY(menu->IsModal());
      main->Close();  // the main window: the terminate request
    });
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
  QVERIFY(!event.isAccepted());  // Qt itself closes nothing
  QCOMPARE(closes, 1);
  QVERIFY(!form->Visible());
  // A window that says otherwise runs its own steps instead.
  form->Show();
  form->OnSystemClose = [&] { closes += 10; };
  QApplication::sendEvent(form->Widget(), &event);
  QCOMPARE(closes, 11);
}

ZARVO_TEST_MAIN(tst_shell)
#include "tst_shell.moc"
