// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The application object: the windows, the main window, the event loop with
// its terminate request, the title and the default error report. Every
// handler runs through Dispatch, the one place where errors are caught.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <vector>

class QEventLoop;

namespace screens {

class TForm;

class TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates a window: the reference is set first, then the window loads
  // its definition. The first window created is the main window.
  // The main window builds its controls at once; the others once a window
  // has drawn (FormPainted), when first shown, or by LoadAll, whichever
  // comes first, so the entry screen appears without waiting for them.
  template <class T>
  void CreateForm(T*& reference) {
    reference = new T();
    owned_.push_back(reference);
    T* form = reference;
    form->SetLoader([form] { form->Load(); });
    if (!mainForm_) {
      mainForm_ = reference;
      form->EnsureLoaded();
    }
  }
  // Builds every window not built yet, in creation order.
  void LoadAll();
  // A window has drawn. After the main window's first drawing, the sound
  // library loads and the window created next builds; after any other
  // window's first drawing, every window not built yet builds, one per
  // turn of the event loop, while the learner looks at it.
  void FormPainted(TForm* form);

  TForm* MainForm() const { return mainForm_; }
  const std::vector<TForm*>& Forms() const { return forms_; }

  // Shows the main window and dispatches events until the terminate
  // request is set.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The program file's name up to its first full stop, the first character
  // kept and the rest in lower case.
  QString Title() const;
  static QString TitleFromPath(const QString& programPath);

  // Runs a handler; an error it raises ends it and is reported. Returns
  // whether it ran to its end.
  bool Dispatch(const std::function<void()>& handler);
  void ShowException(const std::exception& error);
  // The error's text with a full stop added when it is not empty and its
  // last character sorts after the full stop.
  static QString ReportText(const QString& text);

  // Tests record reports here instead of showing a message box.
  using ReportHook = std::function<void(const QString& caption, const QString& text)>;
  void SetReportHook(ReportHook hook) { reportHook_ = std::move(hook); }

  // Windows register themselves; nested event loops too, so that the
  // terminate request ends every one of them.
  void AddForm(TForm* form);
  void RemoveForm(TForm* form);
  void PushLoop(QEventLoop* loop);
  // How many event loops run, the main one and the modal displays.
  int LoopDepth() const { return static_cast<int>(loops_.size()); }
  void PopLoop(QEventLoop* loop);

  // Destroys the windows in the order they were created.
  void DestroyForms();

 private:
  // Builds the next COUNT windows not built yet, one per turn of the
  // event loop.
  void BuildForms(size_t count);

  std::vector<TForm*> forms_;
  std::vector<TForm*> owned_;
  std::vector<QEventLoop*> loops_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool mainFormPainted_ = false;
  bool othersBuilding_ = false;
  ReportHook reportHook_;
};

extern TApplication* Application;

}  // namespace screens
