// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TMemo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "Errors.h"

namespace screens {

namespace {

// Length as the memo counts it: every line break is CR LF.
qsizetype CountedLength(const QString& plain) {
  // The editor's plain text has one LF per break, so each break adds one more: "a\nb" is 3
  // characters and counts as 4.
  return plain.size() + plain.count(QLatin1Char('\n'));
}

// Checks typed and pasted text against TMemo::kCapacity, beeping and dropping the input before the
// base class changes the text. SetText does not pass through here; it makes its own check and
// throws.
class MemoEdit : public QPlainTextEdit {
 public:
  explicit MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {}

 protected:
  bool Room(qsizetype adding) const {
    return CountedLength(toPlainText()) + adding <= TMemo::kCapacity;
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Tab reaches the memo only when there is no other memo to move to:
    // the text stays as it is.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) return;
    const QString text = event->text();
    // Keys without printable text, such as arrows and Backspace, pass even when the memo is full,
    // so the user can still delete.
    const bool adds = !text.isEmpty() && (text[0].isPrint() ||
                                          event->key() == Qt::Key_Return ||
                                          event->key() == Qt::Key_Enter);
    // Return carries a lone CR, which CountedLength takes as 1 although its break will count 2;
    // the extra one covers that. A letter asks for the same two places.
    if (adds && !isReadOnly() && !Room(CountedLength(text) + 1)) {
      QApplication::beep();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
  void insertFromMimeData(const QMimeData* source) override {
    const QString text = source->text();
    const QString selected = textCursor().selectedText();
    // A paste replaces the selection, so the selected text's length comes off what is added.
    if (!Room(CountedLength(text) - CountedLength(selected))) {
      QApplication::beep();
      return;
    }
    QPlainTextEdit::insertFromMimeData(source);
  }
};

}  // namespace

TMemo::TMemo(std::string name, TWinControl* parent)
    : TWinControl(std::move(name), parent) {
  auto* edit = new MemoEdit(parent->Widget());
  edit->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves the focus to the next memo; it never types a tab.
  edit->setTabChangesFocus(true);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  edit->setPalette(palette);
  SetWidget(edit);
  // Must follow SetWidget, since SetFont reaches the edit through Editor(). It also replaces the
  // black text colour with the font's own.
  SetFont(font_);
}

// The cast relies on the constructor having passed a MemoEdit to SetWidget.
QPlainTextEdit* TMemo::Editor() const {
  return static_cast<QPlainTextEdit*>(Widget());
}

QString TMemo::WithCrLf(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r')) {
      out += QLatin1String("\r\n");
      // Takes the LF of a CR LF pair together with its CR; otherwise the pair would become two
      // breaks, and text already in CR LF form would grow on each call.
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    } else if (c == QLatin1Char('\n')) {
      out += QLatin1String("\r\n");
    } else {
      out += c;
    }
  }
  return out;
}

QString TMemo::Text() const {
  return WithCrLf(Editor()->toPlainText());
}

void TMemo::SetText(const QString& text) {
  const QString crlf = WithCrLf(text);
  // Both sides are in CR LF form, so text that differs only in its kind of line break leaves the
  // editor alone, with its cursor and undo history.
  if (crlf == Text()) return;
  // Thrown before the editor is touched, so the old text stays. The limit applies to the CR LF
  // length, as it does for typing.
  if (crlf.size() > kCapacity)
    throw EOutOfResources("Text exceeds memo capacity");
  QString plain = crlf;
  plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  Editor()->setPlainText(plain);
}

bool TMemo::ReadOnly() const { return Editor()->isReadOnly(); }

void TMemo::SetReadOnly(bool readOnly) { Editor()->setReadOnly(readOnly); }

void TMemo::SetVerticalScrollBar(bool on) {
  VerticalScrollBar = on;
  Editor()->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn
                                          : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetFont(const TFont& font) {
  font_ = font;
  QFont drawn = font.ToQFont();
  drawn.setStyleStrategy(FieldTextStrategy(font.Name));
  Editor()->setFont(drawn);
  // Tab stops every eight average characters, as in a classic edit field.
  Editor()->setTabStopDistance(8 * QFontMetrics(font.ToQFont()).averageCharWidth());
  QPalette palette = Editor()->palette();
  palette.setColor(QPalette::Text, font.Color);
  Editor()->setPalette(palette);
}

}  // namespace screens
