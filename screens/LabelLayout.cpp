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

// The end of the paragraph that starts at from: the next CR LF, LF or CR.
qsizetype ParagraphEnd(QStringView text, qsizetype from) {
  qsizetype end = from;
  while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
    ++end;
  return end;
}

QString RightTrimmed(QString line) {
  qsizetype end = line.size();
  while (end > 0 && line[end - 1] == QLatin1Char(' ')) --end;
  line.truncate(end);
  return line;
}

// Breaks one paragraph into lines no wider than width. A blank adds its own
// width to the line's, except near the edge or on a line with a tab, where
// the whole line is measured; a word is always measured with its line.
void WrapParagraph(const QFontMetrics& metrics, QStringView paragraph,
                   int width, qsizetype lineChars, qsizetype maxLines, QStringList& out) {
  const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
  const int margin = 2 * std::max(metrics.maxWidth(), blank) + 2;
  QString line;
  int lineWidth = 0;
  qsizetype i = 0;
  const qsizetype n = paragraph.size();
  bool brokeAtBlanks = false;  // the last break swallowed a run of blanks
  auto widthWith = [&](const QString& piece, int estimate) {
    if (estimate > width - margin || line.contains(QLatin1Char('\t')) ||
        piece.contains(QLatin1Char('\t')))
      return LineWidth(metrics, line + piece);
    return estimate;
  };
  while (i < n && out.size() < maxLines) {
    if (paragraph[i] == QLatin1Char(' ')) {
      const int wider = widthWith(QStringLiteral(" "), lineWidth + blank);
      if (!line.isEmpty() && wider > width) {
        // The blanks reach the edge: the line ends here and the rest of the
        // run goes with the break.
        out << RightTrimmed(line);
        line.clear();
        lineWidth = 0;
        while (i < n && paragraph[i] == QLatin1Char(' ')) ++i;
        brokeAtBlanks = true;
        continue;
      }
      line += QLatin1Char(' ');
      lineWidth = wider;
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < n && paragraph[end] != QLatin1Char(' ')) ++end;
    // A word wider than anything visible is measured only as far as it
    // can be seen.
    const QString word = paragraph.mid(i, std::min(end - i, lineChars)).toString();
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
  // what lies before it on those lines.
  if (text.isEmpty()) {
    layout.lines << QStringLiteral(" ");
  } else {
    const QStringView all(text);
    for (qsizetype from = 0; layout.lines.size() < maxLines;) {
      const qsizetype end = ParagraphEnd(all, from);
      const QStringView paragraph = all.mid(from, end - from);
      if (wordWrap)
        WrapParagraph(metrics, paragraph, width, lineChars, maxLines, layout.lines);
      else
        layout.lines << paragraph.left(lineChars).toString();
      if (end == all.size()) break;
      from = end + (all.mid(end, 2) == QLatin1String("\r\n") ? 2 : 1);
    }
  }
  for (const QString& line : layout.lines)
    layout.width = std::max(layout.width, LineWidth(metrics, line));
  layout.height = static_cast<int>(layout.lines.size()) * oneLine;
  return layout;
}

}  // namespace screens
