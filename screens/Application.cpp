// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <malloc.h>
#include <new>
#include <stdexcept>

#include "Accessible.h"
#include "TForm.h"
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

namespace {

// Draws a hidden window once into a picture thrown away: what its first
// showing would do for the first time (decoding its pictures at the
// screen's pixel ratio, laying out and rasterising its texts) is done.
void DrawAside(TForm* form) {
  QWidget* widget = form->Widget();
  if (widget->isVisible()) return;
  const qreal ratio = qApp->devicePixelRatio();
  QImage image(widget->size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  widget->render(&image);
}

// Builds the next window not built yet, and at the next turn of the event
// loop draws it aside; one step a turn, so that a click or a drawing waits
// for one step at most.
void BuildNextWindow() {
  if (!Application || Application->Terminated()) return;
  for (TForm* form : Application->Forms()) {
    if (form->IsLoaded() || !form->HasLoader()) continue;
    form->EnsureLoaded();
    QTimer::singleShot(0, qApp, [form] {
      if (!Application || Application->Terminated()) return;
      DrawAside(form);
      QTimer::singleShot(0, qApp, BuildNextWindow);
    });
    return;
  }
  // Reading the definitions leaves free pieces all over the heap: they go
  // back to the system.
  malloc_trim(0);
  sound::LoadSoundLibrary();
}

}  // namespace

void TApplication::MainFormPainted() {
  if (buildingRest_) return;
  buildingRest_ = true;
  QTimer::singleShot(0, qApp, BuildNextWindow);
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
