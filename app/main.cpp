// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The program body: create the six windows in order, run the event loop
// until the main window is closed, then destroy the windows.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "Application.h"
#include "Errors.h"
#include "WindowScale.h"
#include "app/Platform.h"
#include "app/Signals.h"
#include "app/Windows.h"

int main(int argc, char** argv) {
  if (!app::ChoosePlatform()) return 1;
  QApplication qt(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QStringLiteral(ZARVO_DESKTOP_ID));
  // The icon goes on once the event loop runs: decoding its PNGs would
  // otherwise delay the entry screen. The window manager reads the icon
  // again each time a window opens (350 kB with the sizes up to 256 pixels,
  // about 3 ms under openbox), so the windows carry only the small sizes;
  // the desktop's own icon comes from the installed theme sizes.
  QTimer::singleShot(0, [] {
    QIcon icon;
    for (int size : {16, 32, 48})
      icon.addFile(QStringLiteral(":/pictures/icon/zarvo-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
  });
  screens::FitScaleToScreen();
  screens::TApplication application;
  app::EndOnSignals();
  try {
    // Form1 builds here; a broken definition stops the program before any
    // window shows. The others build when first opened.
    CreateWindows(application);
  } catch (const screens::ELoadError& error) {
    // A broken definition stops the program before any window shows.
    application.ShowException(error);
    return 1;
  }
  application.Run();
  application.DestroyForms();
  return 0;
}
