// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A multi-line text field on the window colour with a sunken border and a
// vertical scroll bar; lines wrap at its width. Its whole text reads with
// CR LF between lines and nothing added at the end.
#pragma once

#include <QString>

#include "Control.h"
#include "Fonts.h"

class QPlainTextEdit;

namespace screens {

class TMemo : public TWinControl {
 public:
  // The most characters a memo holds, line breaks counted as two. Typing
  // and pasting stop there; a longer text given to SetText is refused.
  static constexpr qsizetype kCapacity = 1 << 20;

  TMemo(std::string name, TWinControl* parent);
  const char* Kind() const override { return "TMemo"; }

  // The memo's current text exactly as shown, lines joined by CR LF.
  QString Text() const;
  // Turns every lone CR or LF into CR LF, then makes that the text; nothing
  // happens when it equals the current text. Throws EOutOfResources
  // ("Text exceeds memo capacity") for more than the memo can hold.
  void SetText(const QString& text);

  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  void SetFont(const TFont& font);
  const TFont& Font() const { return font_; }
  bool ParentFont = true;
  bool VerticalScrollBar = false;
  void SetVerticalScrollBar(bool on);

  QPlainTextEdit* Editor() const;

  // CR LF for every lone CR or LF.
  static QString WithCrLf(const QString& text);

 private:
  TFont font_;
};

}  // namespace screens
