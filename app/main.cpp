// The program body: create the six windows in order, run the event loop
// until the main window is closed, then destroy the windows.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "Application.h"
#include "Errors.h"
#include "app/Unit6.h"
#include "menu/Unit1.h"
#include "menu/Unit2.h"
#include "step1/Unit3.h"
#include "step2/Unit4.h"
#include "step3/Unit5.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QStringLiteral(ZARVO_DESKTOP_ID));
  // The icon goes on once the event loop runs: decoding six PNG sizes
  // would otherwise delay the entry screen.
  QTimer::singleShot(0, [] {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
      icon.addFile(QStringLiteral(":/pictures/icon/zarvo-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
  });
  screens::TApplication application;
  try {
    // Form1 builds here; a broken definition stops the program before any
    // window shows. The others build when first opened.
    application.CreateForm(Form1);
    application.CreateForm(Zarvo);
    application.CreateForm(step1);
    application.CreateForm(step2);
    application.CreateForm(step3);
    application.CreateForm(Form6);
  } catch (const screens::ELoadError& error) {
    // A broken definition stops the program before any window shows.
    application.ShowException(error);
    return 1;
  }
  application.Run();
  application.DestroyForms();
  return 0;
}
