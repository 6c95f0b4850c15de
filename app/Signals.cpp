// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include <QApplication>
#include <QWidget>

#include "Application.h"
#include "Signals.h"

namespace app {

void EndAsClose() {
  // A message box waits in a loop of its own: it goes first, then every
  // modal display and the main loop end as after "Close".
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (!modal->close()) break;
  }
  if (screens::Application) screens::Application->Terminate();
}

}  // namespace app
