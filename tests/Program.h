// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The real program's six windows, created as the program body creates
// them, with error reports recorded and a working directory of the test's
// choosing (the shipped lessons, or an empty folder where no cue exists).
#pragma once

#include <QTemporaryDir>
#include <QTimer>

#include "Support.h"
#include "app/Windows.h"
#include "step1/Unit3.h"

namespace support {

struct Program {
  screens::TApplication app;
  Reports reports{app};
  QString previous = QDir::currentPath();
  QTemporaryDir empty;

  // withCues: run in the shipped lessons folder; otherwise in an empty one.
  // loadAll: every window builds at once, as the program's own timing would
  // otherwise build them later.
  explicit Program(bool withCues = true, bool loadAll = true) {
    QDir::setCurrent(withCues ? LessonsDir() : empty.path());
    CreateWindows(app);
    // No test speaks through the system's voice: a test that needs one
    // gives its own.
    step1->MakeSpeaker = [] { return std::make_unique<voice::SilentSpeaker>(); };
    // Nor does any record from the system's microphone: without one of its
    // own, a test has none.
    step1->MakeRecorder = [] {
      auto none = std::make_shared<MicrophoneState>();
      none->present = false;
      return std::make_unique<sound::Recorder>(std::make_unique<FakeMicrophone>(none));
    };
    // Every definition loads, or the test stops here.
    if (loadAll) app.LoadAll();
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(WindowOf(Form1)))
      qFatal("the entry screen never showed");
  }
  ~Program() {
    app.DestroyForms();
    QDir::setCurrent(previous);
  }
  // Copies a shipped cue into the working directory.
  void AddCue(const QString& name) {
    QFile::copy(LessonsDir() + "/" + name, QDir::currentPath() + "/" + name);
  }
  // Visible windows, by name.
  QStringList VisibleWindows() const {
    QStringList names;
    for (screens::TForm* form : app.Forms())
      if (form->Visible()) names << QString::fromStdString(form->Name());
    return names;
  }
};

// Runs steps once the window's modal display has started (checked from
// the event loop, since pointer input also turns it).
template <class F>
void WhenModal(screens::TForm* form, F steps) {
  // Owned by the window, so a display that never starts leaves no timer
  // behind for the next test.
  auto* timer = new QTimer(form->Widget());
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, form, steps] {
    if (!form->IsModal() || !form->Visible()) return;
    timer->stop();
    timer->deleteLater();
    steps();
  });
  timer->start();
}

}  // namespace support
