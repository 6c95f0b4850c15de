// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The application icon: a glossy blue oval with a bold white "Z", the
// initial of the title. Large sizes use the title's script letter; small
// ones a plain heavy Z, since a script stroke blurs away below 48 pixels.
#include "paint.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace {

// The bold block Z for small sizes: two bars joined by a slanted stroke.
QPainterPath blockZ(double weight) {
  const double left = 66, right = 190, top = 58, bottom = 198;
  QPainterPath z;
  z.moveTo(left + 6, top);
  z.lineTo(right, top);
  z.lineTo(right, top + weight);
  z.lineTo(left + weight * 1.25 + 6, bottom - weight);
  z.lineTo(right - 2, bottom - weight);
  z.lineTo(right - 2, bottom);
  z.lineTo(left, bottom);
  z.lineTo(left, bottom - weight);
  z.lineTo(right - weight * 1.25 - 8, top + weight);
  z.lineTo(left + 6, top + weight);
  z.closeSubpath();
  return z;
}

QPainterPath scriptZ() {
  QFont font(QStringLiteral("Dancing Script"));
  font.setPixelSize(210);
  font.setWeight(QFont::Bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  QPainterPath z;
  z.addText(0, 0, font, QStringLiteral("Z"));
  const QRectF box = z.boundingRect();
  z.translate(QPointF(128, 130) - box.center());
  return z;
}

void paintIcon(QPainter& p, int size) {
  // One device pixel in the 256-unit square: outlines never go thinner.
  const double px = 256.0 / size;
  const QRectF oval(4, 30, 248, 196);

  // Soft shadow under the oval, only where there is room for it.
  if (size >= 48) {
    QRadialGradient shadow(QPointF(128, 140), 128);
    shadow.setColorAt(0.8, QColor(0, 0, 30, 70));
    shadow.setColorAt(1.0, QColor(0, 0, 30, 0));
    p.save();
    p.translate(128, 140);
    p.scale(1.0, 0.82);
    p.translate(-128, -140);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(128, 140), 128, 128);
    p.restore();
  }

  QLinearGradient body(0, oval.top(), 0, oval.bottom());
  body.setColorAt(0.0, QColor(0x7c, 0xc4, 0xff));
  body.setColorAt(0.5, QColor(0x1e, 0x6a, 0xe0));
  body.setColorAt(1.0, QColor(0x0a, 0x2c, 0x8c));
  const double outline = std::max(3.0, px * 1.0);
  p.setPen(QPen(QColor(0x04, 0x14, 0x4c), outline));
  p.setBrush(body);
  p.drawEllipse(oval.adjusted(outline / 2, outline / 2, -outline / 2,
                              -outline / 2));

  // Gloss over the upper half; fainter when small, so the letter stays
  // clear of it.
  QPainterPath sheen;
  sheen.addEllipse(QRectF(34, 40, 188, 96));
  QLinearGradient shine(0, 40, 0, 136);
  shine.setColorAt(0.0, QColor(255, 255, 255, size >= 48 ? 200 : 120));
  shine.setColorAt(1.0, QColor(255, 255, 255, 10));
  p.setPen(Qt::NoPen);
  p.setBrush(shine);
  p.drawPath(sheen);

  const bool script = size >= 48;
  const QPainterPath z = script ? scriptZ() : blockZ(size <= 16 ? 34 : 30);
  // The thin script strokes are thickened so the letter reads as bold.
  const double embolden = script ? 10 : 0;
  const double edge = std::max(4.0, px * 0.7);
  const QColor dark(0x04, 0x14, 0x4c, 220);
  if (script) {
    QColor shadow = dark;
    shadow.setAlpha(110);
    p.setPen(QPen(shadow, embolden + 2 * edge, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(shadow);
    p.drawPath(z.translated(4, 6));
  }
  // A dark edge keeps the white letter apart from the light gloss.
  p.setPen(QPen(dark, embolden + 2 * edge, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(dark);
  p.drawPath(z);
  if (script)
    p.setPen(QPen(Qt::white, embolden, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
  else
    p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(z);
}

paint::RegisterIcon zarvoIcon("zarvo", paintIcon);

}  // namespace
