// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include <cmath>

#include "paint.h"

namespace paint {

// Handed out by reference so that render() can point it at its list for the 1x pass; while it is
// null, as in the 2x pass, NoteText records nothing.
std::vector<DrawnText>*& Recording() {
  static std::vector<DrawnText>* list = nullptr;
  return list;
}

bool& SceneCut() {
  static bool cut = false;
  return cut;
}

void NoteText(const QPainter& p, const QRectF& box, const QString& text,
              bool labelLine) {
  if (!Recording() || text.trimmed().isEmpty()) return;
  // The world transform holds any shift and scale the picture has set, so the stored box is in the
  // picture's own logical pixels at 1x.
  Recording()->push_back(
      {p.worldTransform().mapRect(box), text.simplified(), labelLine});
}

QFont Font(const char* family, double pixels, int weight, bool italic,
           double spacing) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

QPainterPath CentredText(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  path.translate(centre - box.center());
  return path;
}

void Glow(QPainter& p, const QPainterPath& path, QColor colour, double width,
          int steps) {
  p.save();
  p.setBrush(Qt::NoBrush);
  for (int i = steps; i >= 1; --i) {
    QColor c = colour;
    c.setAlphaF(colour.alphaF() / steps * 1.6);
    // A stroke reaches half its pen width to each side, hence the doubling: width 5 in 8 steps
    // gives pens from 10 down to 1.25, which overlap most at the path.
    p.setPen(QPen(c, width * i / steps * 2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(path);
  }
  p.restore();
}

}  // namespace paint
