// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "LabelLayout.h"

#include <algorithm>
#include <limits>

namespace screens {

namespace {

int TabWidth(const QFontMetrics& metrics) {
  return std::max(1, 8 * metrics.averageCharWidth());
}

bool IsLineBreak(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

QString RightTrimmed(QString line) {
  qsizetype end = line.size();
  while (end > 0 && line[end - 1] == QLatin1Char(' ')) --end;
  line.truncate(end);
  return line;
}

// Breaks the paragraph that starts at text[from] into lines no wider than
// width, and returns where it stopped: at the paragraph's line break, at
// the end of the text, or where the lines are full. A blank adds its own
// width to the line's, except near the edge or on a line with a tab, where
// the whole line is measured; a word is always measured with its line.
qsizetype WrapParagraph(const QFontMetrics& metrics, QStringView text, qsizetype from,
                        int width, qsizetype lineChars, qsizetype maxLines, QStringList& out) {
  const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
  const int margin = 2 * std::max(metrics.maxWidth(), blank) + 2;
  QString line;
  int lineWidth = 0;
  qsizetype i = from;
  const qsizetype n = text.size();
  bool brokeAtBlanks = false;  // the last break swallowed a run of blanks
  auto widthWith = [&](const QString& piece, int estimate) {
    if (estimate > width - margin || line.contains(QLatin1Char('\t')) ||
        piece.contains(QLatin1Char('\t')))
      return LineWidth(metrics, line + piece);
    return estimate;
  };
  while (i < n && out.size() < maxLines && !IsLineBreak(text[i])) {
    if (text[i] == QLatin1Char(' ')) {
      const int wider = widthWith(QStringLiteral(" "), lineWidth + blank);
      if (!line.isEmpty() && wider > width) {
        // The blanks reach the edge: the line ends here and the rest of the
        // run goes with the break.
        out << RightTrimmed(line);
        line.clear();
        lineWidth = 0;
        while (i < n && text[i] == QLatin1Char(' ')) ++i;
        brokeAtBlanks = true;
        continue;
      }
      line += QLatin1Char(' ');
      lineWidth = wider;
      ++i;
      continue;
    }
    // The rest of a word wider than anything visible is only scanned past.
    qsizetype end = i;
    while (end < n && text[end] != QLatin1Char(' ') && !IsLineBreak(text[end])) ++end;
    const QString word = text.mid(i, std::min(end - i, lineChars)).toString();
    const bool hasText = !RightTrimmed(line).isEmpty();
    // A word decides a break, so its line is always measured whole.
    const int wider = LineWidth(metrics, line + word);
    if (hasText && wider > width) {
      out << RightTrimmed(line);
      line = word;
      lineWidth = LineWidth(metrics, word);
    } else {
      line += word;
      lineWidth = wider;
    }
    i = end;
  }
  // Blanks that end the text start no line of their own.
  if (out.size() < maxLines && !(brokeAtBlanks && line.isEmpty())) out << line;
  return i;
}

}  // namespace

QString StripMnemonics(const QString& text) {
  if (!text.contains(QLatin1Char('&'))) return text;
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
        shown += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    shown += text[i];
  }
  return shown;
}

int LineWidth(const QFontMetrics& metrics, const QString& line) {
  const QString shown = StripMnemonics(line);
  if (!shown.contains(QLatin1Char('\t')))
    return metrics.horizontalAdvance(shown);
  // Each tab moves to the next stop after the text so far.
  const int tab = TabWidth(metrics);
  const QStringList pieces = shown.split(QLatin1Char('\t'));
  int x = 0;
  for (qsizetype k = 0; k < pieces.size(); ++k) {
    if (k > 0) x = (x / tab + 1) * tab;
    x += metrics.horizontalAdvance(pieces[k]);
  }
  return x;
}

LabelLayout LayOutLabel(const QFontMetrics& metrics, const QString& text,
                        int width, bool wordWrap, int lineHeight, QSize visible) {
  LabelLayout layout;
  const int oneLine = lineHeight > 0 ? lineHeight : metrics.height();
  // The visible part holds no more lines than fit in its height, plus the
  // one cut by its edge, and no line shows more characters than it has
  // pixels: a glyph is at least a pixel wide.
  qsizetype maxLines = std::numeric_limits<qsizetype>::max();
  qsizetype lineChars = text.size();
  if (visible.isValid()) {
    maxLines = std::max(1, visible.height() / std::max(1, oneLine) + 1);
    lineChars = std::max(1, visible.width()) + 1;
  }
  // Paragraphs are taken one at a time and only until the visible lines
  // are full, so a text of any length costs what shows plus one scan of
  // the words and blanks on those lines.
  if (text.isEmpty()) {
    layout.lines << QStringLiteral(" ");
  } else {
    const QStringView all(text);
    for (qsizetype at = 0; layout.lines.size() < maxLines;) {
      if (wordWrap) {
        at = WrapParagraph(metrics, all, at, width, lineChars, maxLines, layout.lines);
      } else {
        qsizetype end = at;
        while (end < all.size() && !IsLineBreak(all[end])) ++end;
        layout.lines << all.mid(at, std::min(end - at, lineChars)).toString();
        at = end;
      }
      if (at >= all.size() || !IsLineBreak(all[at])) break;
      at += all.mid(at, 2) == QLatin1String("\r\n") ? 2 : 1;
    }
  }
  for (const QString& line : layout.lines)
    layout.width = std::max(layout.width, LineWidth(metrics, line));
  layout.height = static_cast<int>(layout.lines.size()) * oneLine;
  return layout;
}

}  // namespace screens
