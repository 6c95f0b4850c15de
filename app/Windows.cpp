// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Windows.h"

// Globals such as step1 can be used only once this has run; a broken Form1 definition leaves it as
// ELoadError.
void CreateWindows(screens::TApplication& application) {
  application.CreateForm(Form1);
  application.CreateForm(Zarvo);
  application.CreateForm(step1);
  application.CreateForm(step2);
  application.CreateForm(step3);
  application.CreateForm(Form6);
}
