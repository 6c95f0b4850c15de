// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// How a label lays out its text: lines broken at the label's width (word
// wrap) or only at line breaks, tabs expanded, an ampersand marking the next
// character as underlined.
#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <QStringList>

namespace screens {

struct LabelLayout {
  QStringList lines;  // raw text of each line, ampersands kept
  int width = 0;      // of the widest line
  int height = 0;     // of all lines
};

// The text as shown: "&x" shows "x", "&&" shows "&".
QString StripMnemonics(const QString& text);

// Width of one line as drawn: mnemonics stripped, tabs to the next stop
// (every eight average character widths).
int LineWidth(const QFontMetrics& metrics, const QString& line);

// With wordWrap, lines break at blanks so that none is wider than width; a
// word wider than the width stays whole on a line of its own, and a run of
// blanks that reaches the width ends the line, so the words after it start
// the next one. Without wordWrap, lines break only at CR LF, LF or CR. An
// empty text is laid out as one blank.
// lineHeight: the height of one line (0: the metrics' own).
// visible: the part of the label that can be seen, from its top-left
// corner (invalid: all of it). Lines that start below it are left out, and
// no line is laid out further than a character per pixel of its width, so
// a text of any length costs only what can be seen.
LabelLayout LayOutLabel(const QFontMetrics& metrics, const QString& text,
                        int width, bool wordWrap, int lineHeight = 0,
                        QSize visible = QSize());

}  // namespace screens
