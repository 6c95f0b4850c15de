// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace screens {

// Keeps a label's bounds in step with its text: caption, font and wrap changes go through
// UpdateSize, which stores the laid-out lines in layout_, and Paint draws those stored lines
// without breaking them again. While loading_ is set no sizing happens; Loaded clears it and lays
// out once with whatever was set by then.
void TLabel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  UpdateSize();
  Invalidate();
  AccessibleNameChanged();
}

QString TLabel::AccessibleName() const {
  const QString own = TGraphicControl::AccessibleName();
  return own.isEmpty() ? StripMnemonics(caption_).trimmed() : own;
}

void TLabel::SetFont(const TFont& font) {
  if (font == font_) return;
  font_ = font;
  UpdateSize();
  Invalidate();
}

void TLabel::SetFontSize(int points) {
  TFont font = font_;
  font.SetSize(points);
  SetFont(font);
}

void TLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  UpdateSize();
}

void TLabel::Loaded() {
  loading_ = false;
  UpdateSize();
}

void TLabel::UpdateSize() {
  if (loading_) return;
  const QFontMetrics& metrics = MetricsOf(font_);
  // Only what lies inside the parent can be seen.
  QSize visible;
  if (const TWinControl* parent = Parent())
    visible = QSize(std::max(0, parent->Width() - Left()), std::max(0, parent->Height() - Top()));
  // The current width goes in and the laid-out width becomes the new bounds, so the next call
  // starts from this result.
  layout_ = LayOutLabel(metrics, caption_, Width(), wordWrap_,
                        LineMetricsOf(font_).height, visible);
  SetBounds(QRect(Left(), Top(), layout_.width, layout_.height));
}

void TLabel::Paint(QPainter& painter) {
  const QFont font = font_.ToQFont();
  if (!Transparent && Color.isValid())
    painter.fillRect(QRect(0, 0, Width(), Height()), Color);
  painter.setFont(font);
  painter.setPen(font_.Color);
  const QFontMetrics metrics(font);
  const LineMetrics spacing = LineMetricsOf(font_);
  const int tab = std::max(1, 8 * metrics.averageCharWidth());
  // Top-aligned text has its baseline metrics.ascent() below y, so this start puts it at
  // spacing.ascent: with ascents of 11 and 13, y is -2 and the baseline 11.
  int y = spacing.ascent - metrics.ascent();
  for (const QString& line : layout_.lines) {
    // Each tab moves the pen to the next stop, as LineWidth measures it.
    int x = 0;
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (qsizetype k = 0; k < pieces.size(); ++k) {
      // Moves on even from a stop: with tab 48, both x 48 and x 50 go to 96.
      if (k > 0) x = (x / tab + 1) * tab;
      painter.drawText(QRect(x, y, 100000, metrics.height()),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic |
                           Qt::TextSingleLine,
                       pieces[k]);
      x += LineWidth(metrics, pieces[k]);
    }
    y += spacing.height;
  }
}

}  // namespace screens
