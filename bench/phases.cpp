// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Where start-up goes: the time of each step of the program body, in
// milliseconds. Run in the lessons folder on an X server or offscreen.
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>

#include "Application.h"
#include "app/Unit6.h"
#include "menu/Unit1.h"
#include "menu/Unit2.h"
#include "step1/Unit3.h"
#include "step2/Unit4.h"
#include "step3/Unit5.h"

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  auto lap = [&](const char* what) { std::printf("%-12s %6.1f ms\n", what, clock.nsecsElapsed() / 1e6); clock.restart(); };
  QApplication qt(argc, argv);
  lap("Qt");
  {
    QWidget first;  // what any Qt program pays for its first window
    first.setFixedSize(10, 10);
  }
  lap("1st widget");
  screens::TApplication application;
  application.CreateForm(Form1);
  lap("Form1");
  application.CreateForm(Zarvo);
  lap("Zarvo");
  application.CreateForm(step1);
  lap("step1");
  application.CreateForm(step2);
  lap("step2");
  application.CreateForm(step3);
  lap("step3");
  application.CreateForm(Form6);
  lap("Form6");
  Form1->Show();
  QApplication::processEvents();
  Form1->Widget()->repaint();
  lap("show Form1");
  application.LoadAll();
  lap("load others");
  application.DestroyForms();
  return 0;
}
