// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// No sound device at all: every cue reports that no device can be opened,
// the navigation it belongs to does not happen, and the program goes on.
#include "Program.h"

class tst_nosound : public QObject {
  Q_OBJECT

 private slots:
  void cuesReportAndProgramGoesOn();
};

void tst_nosound::cuesReportAndProgramGoesOn() {
  support::Program program;
  const QPoint oval(300, 250);
  for (int attempt = 0; attempt < 2; ++attempt) {
    support::Move(Form1, oval);
    support::Click(Form1, oval);
  }
  QCOMPARE(program.reports.texts.size(), 2);
  QVERIFY2(program.reports.texts[0].contains("sound device"), qPrintable(program.reports.texts[0]));
  QCOMPARE(program.VisibleWindows(), QStringList{"Form1"});
  QVERIFY(Form1->Enabled() && !program.app.Terminated());
}

ZARVO_TEST_MAIN(tst_nosound)
#include "tst_nosound.moc"
