// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Application.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <new>
#include <stdexcept>

#include "Accessible.h"
#include "TForm.h"
#include "Frame.h"
#include "sound/Cues.h"

namespace screens {

TApplication* Application = nullptr;

TApplication::TApplication() {
  Application = this;
  InstallAccessibility();
}

TApplication::~TApplication() {
  DestroyForms();
  if (Application == this) Application = nullptr;
}

void TApplication::DestroyForms() {
  // Closing the windows closes every sound player still open.
  sound::CloseAllPlayers();
  for (TForm* form : owned_) delete form;
  owned_.clear();
  mainForm_ = nullptr;
}

void TApplication::AddForm(TForm* form) { forms_.push_back(form); }

void TApplication::LoadAll() {
  for (TForm* form : owned_) form->EnsureLoaded();
}

void TApplication::FormPainted(TForm* form) {
  if (form == mainForm_) {
    if (mainFormPainted_) return;
    mainFormPainted_ = true;
    // While the learner looks at the entry screen, the sound library loads,
    // which the first cue would otherwise wait for, and the window created
    // next (the one the main window opens) builds.
    QTimer::singleShot(0, qApp, [] {
      if (Application && !Application->Terminated()) sound::LoadSoundLibrary();
    });
    BuildForms(1);
    return;
  }
  if (othersBuilding_) return;
  othersBuilding_ = true;
  BuildForms(owned_.size());
}

// One window per turn of the event loop, so that a click or a drawing
// waits for one at most; what was drawn goes to the X server first.
void TApplication::BuildForms(size_t count) {
  if (count == 0) return;
  QTimer::singleShot(0, qApp, [count] {
    if (!Application || Application->Terminated()) return;
    FlushWindowSystem();
    const auto& owned = Application->owned_;
    const auto next =
        std::find_if(owned.begin(), owned.end(), [](TForm* f) { return !f->IsLoaded(); });
    if (next == owned.end()) return;
    (*next)->EnsureLoaded();
    Application->BuildForms(count - 1);
  });
}

void TApplication::RemoveForm(TForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::PushLoop(QEventLoop* loop) { loops_.push_back(loop); }

void TApplication::PopLoop(QEventLoop* loop) {
  loops_.erase(std::remove(loops_.begin(), loops_.end(), loop), loops_.end());
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->Show();
  QEventLoop loop;
  PushLoop(&loop);
  while (!terminated_) loop.exec();
  PopLoop(&loop);
}

void TApplication::Terminate() {
  terminated_ = true;
  for (QEventLoop* loop : loops_) loop->exit();
}

QString TApplication::TitleFromPath(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

QString TApplication::Title() const {
  return TitleFromPath(QCoreApplication::applicationFilePath());
}

QString TApplication::ReportText(const QString& text) {
  if (!text.isEmpty() && text.back() > QLatin1Char('.'))
    return text + QLatin1Char('.');
  return text;
}

bool TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    // The toolkit's own words, not the name of a C++ exception.
    ShowException(std::runtime_error("Out of memory"));
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(std::runtime_error("Unknown error"));
  }
  return false;
}

void TApplication::ShowException(const std::exception& error) {
  const QString text = ReportText(QString::fromUtf8(error.what()));
  if (reportHook_) {
    reportHook_(Title(), text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok);
  box.exec();
}

}  // namespace screens
