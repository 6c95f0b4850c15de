// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A window: a top-level control with a caption, a border style, a fixed
// client size and a place on the screen, shown plainly or modally.
#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QString>
#include <functional>
#include <map>

#include "Control.h"
#include "Fonts.h"

class QEventLoop;

namespace screens {

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };

constexpr int mrNone = 0;
constexpr int mrCancel = 2;

struct FieldBinding;
struct HandlerBinding;

class TForm : public TWinControl {
 public:
  explicit TForm(std::string name);
  ~TForm() override;
  const char* Kind() const override { return "TForm"; }

  // The window builds its controls from its definition the first time it
  // is shown or EnsureLoaded is called. The definitions are carried inside
  // the program and every one is loaded by the tests, so a failure here is
  // a broken build: it is reported and the program ends.
  void SetLoader(std::function<void()> loader) { loader_ = std::move(loader); }
  void EnsureLoaded();
  bool IsLoaded() const { return loaded_; }

  // Builds the window from its screen definition. The window class names
  // its control references and handlers; a definition that does not match
  // them throws ELoadError.
  void LoadDefinition(const QString& resource,
                      const std::vector<FieldBinding>& fields,
                      const std::vector<HandlerBinding>& handlers);

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  void SetClientSize(int width, int height);
  void SetPosition(int left, int top);
  void SetBorder(TBorderStyle style, bool systemMenu);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  bool HasSystemMenu() const { return systemMenu_; }
  bool HasCloseButton() const { return borderStyle_ != TBorderStyle::bsNone &&
                                       borderStyle_ != TBorderStyle::bsDialog &&
                                       systemMenu_; }
  QColor Color;
  TFont Font;
  int PixelsPerInch = 96;
  int TextHeight = 13;

  bool Enabled() const;
  void SetEnabled(bool enabled);

  // Shows the window and waits in a nested event loop until its modal
  // result is set or the program is ending; then hides it, re-enables the
  // windows it disabled and returns the result. Refuses a visible or modal
  // window with EInvalidOperation.
  int ShowModal();
  bool IsModal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);

  // A modal window only gets Cancel as its result; any other runs its close
  // handler and hides, and the main window ends the program.
  void Close();
  THandler OnClose;
  // What the window system's close command does; Close unless a window
  // says otherwise.
  THandler OnSystemClose;

  // The window's cue: silence its stop list, then play its file on its own
  // player. Throws sound::DeviceError when the file cannot be opened.
  void PlayCue();

  void PaintFace(QPainter& painter) override;
  void LetGo() override;
  // For a hidden window that will not show again soon (the entry screen
  // once the menu is open): once another window has drawn, so that its
  // opening does not wait, it lets go of its pictures and of the pixels of
  // its drawing surface (5 MB at scale 2). A later showing decodes and
  // draws them again.
  void LetGoForGood();
  // A window has drawn: the windows waiting to let go for good do so at the
  // next turn of the event loop.
  static void Painted(TForm* form);

  // Called when the window system moves the window; the first time its
  // frame is known after a showing, the window is fitted into the screen.
  void FrameKnown();

 protected:
  void VisibleChanged() override;

 private:
  void CloseModal();
  bool HasFixedFrame() const;
  static QRect AvailableArea(const QPoint& place);

  QString caption_;
  TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
  bool systemMenu_ = true;
  bool modal_ = false;
  int modalResult_ = mrNone;
  QEventLoop* modalLoop_ = nullptr;
  std::function<void()> loader_;
  bool loaded_ = false;
  // Where the client area was when the window was last hidden.
  bool shown_ = false;
  QPoint lastClient_;
  // The frame's margins, as the window manager last drew them, and whether
  // the window still waits for them to be fitted into the screen.
  QMargins frameMargins_;
  QPoint requested_;
  bool fitPending_ = false;
};

}  // namespace screens
