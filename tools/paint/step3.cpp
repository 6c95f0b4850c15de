// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Pictures of the Step 3 window: the background with its silver frame, the
// back and next buttons, and the diagrams, tables and charts of the nineteen
// slides. Every slide picture first paints the window's light-blue field as
// it lies behind the picture's own place, so whatever margin the picture
// leaves, or the control cuts off, blends into the slide around it. The
// charts draw from the same data as the tables beside them, and the lesson
// texts quote the same figures.
#include "paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// ------------------------------------------------------------ basics

// Unhinted fonts keep the 1x and the 2x picture alike.
QFont makeFont(const char* family, double pixels, int weight = QFont::Normal,
               bool italic = false) {
  // The family name must be plain Latin-1, since that is how the bytes are read. Pixel sizes in Qt
  // are whole numbers, so a fractional request is rounded here, halves going up: 8.4 becomes 8,
  // 9.5 becomes 10 and 14.5 becomes 15. Two sizes that round alike therefore draw alike, and
  // nudging a size by 0.2 may change nothing.
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(italic);
  // Without hinting, glyph shapes and advances are not snapped to the pixel grid of one particular
  // scale, so text measured at one scale keeps its proportions at another.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont sans(double px, int weight = QFont::Normal, bool italic = false) {
  return makeFont("Liberation Sans", px, weight, italic);
}

QFont narrow(double px, int weight = QFont::Normal, bool italic = false) {
  return makeFont("Carlito", px, weight, italic);
}

// The shared way to write a string into a box. The painter's font and pen are put back afterwards,
// so callers can write text in the middle of drawing shapes without losing their own pen. The
// default alignment centres both ways; strings may hold line breaks, which give several lines
// within the same box.
void text(QPainter& p, const QRectF& box, const QString& s, const QFont& font,
          QColor colour, int align = Qt::AlignCenter) {
  p.save();
  p.setFont(font);
  p.setPen(colour);
  QRectF drawn;
  // TextDontClip lets a string that is larger than its box run over the edge instead of being cut.
  // Qt returns the bounds of the text as laid out in drawn, and those bounds, not the caller's
  // box, go to NoteText. The call stands before restore, while the painter is still in the state
  // the text was drawn in.
  p.drawText(box, align | Qt::TextDontClip, s, &drawn);
  paint::NoteText(p, drawn, s);
  p.restore();
}

// Text centred on a point.
void textAt(QPainter& p, QPointF centre, const QString& s, const QFont& font,
            QColor colour) {
  // The 300 x 100 box only serves to centre the text on the point; its size sets no limit, because
  // text does not clip.
  text(p, QRectF(centre.x() - 150, centre.y() - 50, 300, 100), s, font,
       colour);
}

// Formats in fixed notation with the given number of decimals, rounding the rest away:
// number(42.857, 1) gives 42.9, and with the default of 0 decimals 42.857 gives 43. Axis labels
// rely on this rounding to hide the tiny errors that build up when a step is added repeatedly.
QString number(double value, int decimals = 0) {
  QString s = QString::number(value, 'f', decimals);
  // A true minus sign reads better than a hyphen.
  if (s.startsWith(QLatin1Char('-'))) s.replace(0, 1, QChar(0x2212));
  return s;
}

const QString kDegree = QString(QChar(0x00B0));

const QColor kInk(0x1c, 0x24, 0x3a);
const QColor kGrid(0xd4, 0xdc, 0xe8);
const QColor kAxis(0x44, 0x4c, 0x60);
const QColor kLine(0x9a, 0xa8, 0xc0);
const QColor kHeader(0x2c, 0x5a, 0xa0);
const QColor kHeaderPale(0xdc, 0xe8, 0xf8);
const QColor kAccent(0xd8, 0x2c, 0x2c);

// ------------------------------------------------------- window field

// The slides lie at 85..607 x 91..436 (two of them one pixel further
// right); the frame leaves them a margin of light blue all round.
const QRectF kWhole(0, 0, 700, 525);
// The frame lies 26 pixels outside the field on each of its four sides (71 - 45, 77 - 51, 647 -
// 621, 476 - 450), which is the width of the silver band. The groove is inset by 13, half of that,
// so changing either rectangle means changing the inset too.
const QRectF kFieldRect(71, 77, 550, 373);
const QRectF kFrameRect(45, 51, 602, 425);
const double kFieldRadius = 12, kFrameRadius = 22;

// One even tone: the slides' labels are light (yellow, white) and dark
// (black, navy, maroon, blue, purple, green, teal) on the same field, so
// the field's luminance is where the worst light and the worst dark
// colour read equally well: yellow (0.928) and teal (0.170) meet at
// sqrt(0.978 x 0.220) - 0.05 = 0.414, at 2.1 : 1 each. Any shading would
// take from one of them (tools/contrast prints each slide's worst).
const QColor kField(0x78, 0xb2, 0xe4);

// Fills the whole window area in window coordinates. Callers that paint a smaller picture shift
// the painter first, and the picture's own edges cut off the rest.
void paintField(QPainter& p) { p.fillRect(kWhole, kField); }

QPainterPath roundedRect(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// Draws a halo and then a small solid core. The gradient's radius equals the ellipse's, so its
// alpha has reached 0 at the rim and no edge shows. The painter is left with no pen and a white
// brush, so code that follows has to set its own.
void glowDot(QPainter& p, QPointF at, double radius) {
  QRadialGradient halo(at, radius * 3.2);
  halo.setColorAt(0.0, QColor(255, 255, 255, 230));
  halo.setColorAt(0.25, QColor(190, 240, 255, 170));
  halo.setColorAt(0.6, QColor(120, 200, 255, 50));
  halo.setColorAt(1.0, QColor(120, 200, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(halo);
  p.drawEllipse(at, radius * 3.2, radius * 3.2);
  p.setBrush(QColor(255, 255, 255));
  p.drawEllipse(at, radius * 0.7, radius * 0.7);
}

// The stops alternate light and dark along the diagonal of the rectangle, which gives the look of
// polished metal. The gradient is tied to the coordinates of r, so a shape must be filled with the
// gradient made for its own bounds to show the whole run of bands.
QLinearGradient silver(const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0.00, QColor(0xf6, 0xf8, 0xfb));
  g.setColorAt(0.18, QColor(0xb4, 0xbc, 0xc8));
  g.setColorAt(0.36, QColor(0xee, 0xf1, 0xf5));
  g.setColorAt(0.55, QColor(0xa2, 0xab, 0xb9));
  g.setColorAt(0.74, QColor(0xe6, 0xea, 0xef));
  g.setColorAt(1.00, QColor(0x98, 0xa2, 0xb2));
  return g;
}

// A small silver rosette for the frame's corners and the middle of its sides.
void rosette(QPainter& p, QPointF at, double r) {
  p.save();
  // From here on the rosette is drawn around the origin, which keeps the petal geometry free of
  // offsets.
  p.translate(at);
  const QRectF box(-r, -r, 2 * r, 2 * r);
  QPainterPath petals;
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    // Eight petals stand 45 degrees apart. Each centre is 0.55 r out and each petal has radius
    // 0.42 r, so the flower reaches 0.97 r and stays just inside the nominal radius. Neighbouring
    // petals overlap.
    petals.addEllipse(QPointF(std::cos(a), std::sin(a)) * r * 0.55, r * 0.42,
                      r * 0.42);
  }
  // With the default odd-even rule the places where two petals overlap would become holes. Winding
  // fill keeps them solid, and simplified then merges the petals into one outline, so the pen does
  // not trace the arcs hidden inside.
  petals.setFillRule(Qt::WindingFill);
  p.setPen(QPen(QColor(0x5a, 0x64, 0x78), 0.8));
  p.setBrush(silver(box));
  p.drawPath(petals.simplified());
  p.setBrush(silver(box.adjusted(r * 0.3, r * 0.3, -r * 0.3, -r * 0.3)));
  p.drawEllipse(QPointF(0, 0), r * 0.5, r * 0.5);
  p.restore();
  // The glow is placed after restore because it takes the absolute position; inside the translated
  // painter the offset would be applied twice.
  glowDot(p, at, r * 0.28);
}

// Builds the window picture from back to front: blue ground, lattice, shadow, silver band, bevels,
// field, and finally the ornaments on the band. Each layer covers part of the one before, so the
// order of the steps is part of the result.
void paintBackground(QPainter& p) {
  // Around the frame: a deep blue with a soft light behind the frame.
  QRadialGradient deep(QPointF(346, 263), 470);
  // The gradient is centred on the frame, and its radius of 470 is more than the distance to the
  // farthest corner of the picture, about 441, so the colour keeps changing right up to the
  // corners.
  deep.setColorAt(0.0, QColor(0x2c, 0x5c, 0xa8));
  deep.setColorAt(1.0, QColor(0x0e, 0x24, 0x5a));
  p.fillRect(kWhole, deep);
  // A fine lattice of diamonds gives the margin some texture.
  p.setPen(QPen(QColor(255, 255, 255, 20), 1.0));
  // Each step draws two 45 degree lines over the full height of 525, one leaning each way.
  // Starting at -525 is needed for the left side: a line that begins at x = -525 on the top edge
  // reaches x = 0 only at the bottom, so starting at 0 would leave a bare triangle.
  for (int i = -525; i < 700; i += 18) {
    p.drawLine(QPointF(i, 0), QPointF(i + 525, 525));
    p.drawLine(QPointF(i + 525, 0), QPointF(i, 525));
  }

  // Shadow under the frame.
  for (int i = 8; i >= 1; --i) {
    // Eight nearly transparent shapes are stacked, each grown by i pixels and all shifted by 3 to
    // the right and 5 down. Near the frame all eight overlap and the shadow is darkest; at the
    // outer edge only the largest one remains, so it fades out. The corner radius grows with i to
    // keep the curves parallel.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 10, 40, 14));
    p.drawPath(roundedRect(kFrameRect.adjusted(-i + 3, -i + 5, i + 3, i + 5),
                           kFrameRadius + i));
  }

  // The silver band.
  const QPainterPath outer = roundedRect(kFrameRect, kFrameRadius);
  const QPainterPath inner = roundedRect(kFieldRect, kFieldRadius);
  p.setPen(QPen(QColor(0x3c, 0x46, 0x5a), 1.2));
  p.setBrush(silver(kFrameRect));
  // Subtracting the inner outline leaves a ring, so one drawPath fills only the band and strokes
  // both of its edges.
  p.drawPath(outer.subtracted(inner));
  // Bevels: a light rim outside, a groove along the middle.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 190), 1.2));
  p.drawPath(roundedRect(kFrameRect.adjusted(2, 2, -2, -2), kFrameRadius - 2));
  // The groove runs along the middle of the band. The dark line followed by a white one shifted
  // 0.9 pixels down and right reads as a cut lit from the top left. The same rectangle and radius
  // are used again below for the track of the dots, so the dots sit in the groove.
  const QRectF groove = kFrameRect.adjusted(13, 13, -13, -13);
  p.setPen(QPen(QColor(0x56, 0x60, 0x74), 1.4));
  p.drawPath(roundedRect(groove, kFrameRadius - 7));
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
  p.drawPath(roundedRect(groove.translated(0.9, 0.9), kFrameRadius - 7));
  p.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
  p.drawPath(roundedRect(kFieldRect.adjusted(-2, -2, 2, 2), kFieldRadius + 2));

  // The field, with a soft inner shadow along its edge.
  p.save();
  // paintField fills the whole picture, so the clip is what confines the blue to the rounded
  // opening and keeps it off the silver.
  p.setClipPath(inner);
  paintField(p);
  for (int i = 1; i <= 6; ++i) {
    // Six rings, each one pixel further in, with alpha falling from 22 to 2. A seventh would need
    // an alpha of -2, so adding rings means flattening this slope as well.
    p.setPen(QPen(QColor(10, 40, 90, 26 - i * 4), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedRect(kFieldRect.adjusted(i - 0.5, i - 0.5, 0.5 - i, 0.5 - i),
                           kFieldRadius - i / 2.0));
  }
  // The clip has to end before the field's outline is drawn; otherwise the outer half of that
  // stroke would be cut away.
  p.restore();
  p.setPen(QPen(QColor(0x3c, 0x46, 0x5a), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(inner);

  // Glowing dots along the groove, rosettes at the corners and mid-sides.
  QPainterPath track = roundedRect(groove, kFrameRadius - 7);
  const double length = track.length();
  // The track is about 1924 pixels long, which gives 80 dots. Rounding down and then spacing by
  // length / dots makes the gap slightly more than 24 pixels, and the last dot lands one full gap
  // before the first, so the ring closes evenly.
  const int dots = static_cast<int>(length / 24.0);
  // The order matters: the first four entries are the corners and get the larger radius in the
  // final loop. The corner points are moved 4 pixels inwards because the groove is rounded there
  // with radius 15, and the middle of such an arc lies 15 x (1 - 0.707), about 4.4 pixels, in from
  // the square corner on both axes.
  std::vector<QPointF> rosettes = {
      groove.topLeft() + QPointF(4, 4),     groove.topRight() + QPointF(-4, 4),
      groove.bottomLeft() + QPointF(4, -4), groove.bottomRight() + QPointF(-4, -4),
      QPointF(groove.center().x(), groove.top()),
      QPointF(groove.center().x(), groove.bottom()),
      QPointF(groove.left(), groove.center().y()),
      QPointF(groove.right(), groove.center().y())};
  for (int i = 0; i < dots; ++i) {
    // On a path with curves, percent is not proportional to length. Going through percentAtLength
    // keeps the dots evenly spaced round the corners, where a plain i / dots would bunch or
    // stretch them.
    const QPointF at = track.pointAtPercent(track.percentAtLength(i * length / dots));
    // A dot is dropped when its centre lies within 22 pixels of a rosette. The largest rosette has
    // radius 13 and a dot's halo reaches 2.4 x 3.2 = 7.7 pixels, together 20.7, so what remains
    // does not touch.
    bool clear = true;
    for (const QPointF& r : rosettes)
      clear = clear && std::hypot(at.x() - r.x(), at.y() - r.y()) > 22;
    // Skipping the dot also skips the diamond that would follow it. The diamond still needs its
    // own test further down, since a dot can be clear of a rosette while the point half a gap
    // ahead is not.
    if (!clear) continue;
    glowDot(p, at, 2.4);
    // A small engraved diamond halfway to the next dot.
    const double half = (i + 0.5) * length / dots;
    const QPointF mid = track.pointAtPercent(track.percentAtLength(half));
    bool midClear = true;
    for (const QPointF& r : rosettes)
      midClear = midClear && std::hypot(mid.x() - r.x(), mid.y() - r.y()) > 22;
    if (!midClear) continue;
    QPainterPath diamond;
    diamond.moveTo(mid + QPointF(0, -3.2));
    diamond.lineTo(mid + QPointF(3.2, 0));
    diamond.lineTo(mid + QPointF(0, 3.2));
    diamond.lineTo(mid + QPointF(-3.2, 0));
    diamond.closeSubpath();
    p.setPen(QPen(QColor(0x4a, 0x54, 0x68), 0.8));
    p.setBrush(QColor(0xd8, 0xde, 0xe6));
    p.drawPath(diamond);
  }
  // Rosettes come last, on top of the groove. Entries 0 to 3 are the corners with radius 13, the
  // rest are the mid-sides with radius 10.
  for (size_t i = 0; i < rosettes.size(); ++i)
    rosette(p, rosettes[i], i < 4 ? 13 : 10);
}

paint::Register background("step3/Image1.jpg", 700, 525, paintBackground);

// Where a slide lies in the window: slides 4 and 13 are one pixel further
// right than the others.
QPointF slideOrigin(int slide) {
  return QPointF(slide == 4 || slide == 13 ? 86 : 85, 91);
}

// Paints the field as it lies behind a control of the slide.
void backdrop(QPainter& p, int slide, double left, double top) {
  p.save();
  // Moves the painter so that window coordinates line up with the picture: the picture's pixel (0,
  // 0) becomes the window point slide origin + (left, top). For slide 5 with offset (22, 217) that
  // is (107, 308). The offset must be the control's place within its slide. With an even field a
  // wrong offset would not show, but it would as soon as the field had any shading.
  p.translate(-(slideOrigin(slide) + QPointF(left, top)));
  paintField(p);
  p.restore();
}

// A line of a label that the picture lies over, painted again as the label
// paints it (the label's font and colour, its line's top-left corner), so
// the words still read where the picture covers them. Positions are in the
// slide; the line goes on beyond the picture where the label shows it.
void labelLine(QPainter& p, QPointF picture, QPointF label, int line,
               const QString& s, const QFont& font, QColor colour) {
  const QFontMetrics metrics(font);
  // The box is the label's position minus the picture's, so it often starts at negative
  // coordinates. For a label at (41, 119) and a picture at (104, 136) it starts at (-63, -17), and
  // only the part inside the picture is seen. The huge width keeps the line from being limited by
  // the box.
  const QRectF box(label.x() - picture.x(),
                   label.y() + line * metrics.height() - picture.y(), 100000,
                   metrics.height());
  p.save();
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
  p.restore();
  // The noted rectangle starts at the line's corner and is as wide as the words themselves, not
  // the 100000 pixels of the layout box.
  paint::NoteText(p, QRectF(box.topLeft(), QSizeF(metrics.horizontalAdvance(s), box.height())),
                  s, true);
}

// The labels' fonts: Cambria's stand-in, as the window draws it.
QFont cambria(double px, bool bold, bool italic) {
  return makeFont("Caladea", px, bold ? QFont::Bold : QFont::Normal, italic);
}

// A white card with a soft shadow, the ground of every chart and table.
void card(QPainter& p, const QRectF& r, double radius = 7) {
  p.save();
  // Three faint copies, shifted by up to 1.8 pixels right and 2.7 down, form the shadow. A card
  // therefore needs about 3 pixels of free picture on its right and bottom, which is why callers
  // make it that much smaller than the picture or the visible part of it.
  for (int i = 3; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 40, 90, 18));
    p.drawPath(roundedRect(r.translated(0.6 * i, 0.9 * i), radius));
  }
  p.setPen(QPen(QColor(0x8c, 0x9c, 0xb8), 1.0));
  p.setBrush(QColor(0xff, 0xff, 0xfd));
  p.drawPath(roundedRect(r, radius));
  p.restore();
}

// ------------------------------------------------------- nav buttons

void navButton(QPainter& p, bool forward) {
  // The buttons stand at 24,298 and 416,298 within their slides.
  p.save();
  // The same shift as in backdrop, with the button's place on the slide written out. Both buttons
  // share one height and differ only in x.
  p.translate(-(QPointF(85, 91) + QPointF(forward ? 416 : 24, 298)));
  paintField(p);
  p.restore();

  const QPointF c(40, 21.5);
  const double rx = 36, ry = 18.5;
  // The shadow ellipses grow a little and sink as i rises, and are drawn largest first, so the
  // shade is densest right below the button.
  for (int i = 3; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 20, 70, 24));
    p.drawEllipse(c + QPointF(0.5, 1.2 * i), rx + i * 0.4, ry + i * 0.3);
  }
  // The rim runs from light to dark and the body is laid over it 2.2 pixels smaller, so a thin
  // ring of the rim stays visible and looks like a raised edge.
  QLinearGradient rim(0, c.y() - ry, 0, c.y() + ry);
  rim.setColorAt(0.0, QColor(0xe8, 0xf2, 0xff));
  rim.setColorAt(1.0, QColor(0x16, 0x3c, 0x8c));
  p.setPen(QPen(QColor(0x08, 0x1e, 0x58), 1.0));
  p.setBrush(rim);
  p.drawEllipse(c, rx, ry);
  QLinearGradient body(0, c.y() - ry, 0, c.y() + ry);
  body.setColorAt(0.0, QColor(0x5c, 0xa4, 0xf4));
  body.setColorAt(0.55, QColor(0x1e, 0x64, 0xd0));
  body.setColorAt(1.0, QColor(0x10, 0x40, 0x9c));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(c, rx - 2.2, ry - 2.2);
  // Gloss on the upper half.
  QPainterPath sheen;
  // The gloss is an ellipse moved up by 0.42 of the height radius. Its own radius of 0.46 takes it
  // from just inside the top edge to slightly below the centre, where the gradient has faded to
  // almost nothing, so no lower edge stands out. It relies on the pen having been switched off for
  // the body.
  sheen.addEllipse(c - QPointF(0, ry * 0.42), rx * 0.8, ry * 0.46);
  QLinearGradient g(0, c.y() - ry, 0, c.y());
  g.setColorAt(0.0, QColor(255, 255, 255, 170));
  g.setColorAt(1.0, QColor(255, 255, 255, 10));
  p.setBrush(g);
  p.drawPath(sheen);

  // The arrow: a shaft and a head, pointing the way the button goes.
  QPainterPath arrow;
  // The arrow is drawn pointing right and centred on the origin, 34 pixels wide and 22 high. That
  // symmetry is what allows the back button to be a simple mirror image.
  arrow.moveTo(-17, -4.5);
  arrow.lineTo(3, -4.5);
  arrow.lineTo(3, -11);
  arrow.lineTo(17, 0);
  arrow.lineTo(3, 11);
  arrow.lineTo(3, 4.5);
  arrow.lineTo(-17, 4.5);
  arrow.closeSubpath();
  p.save();
  p.translate(c);
  // The mirror comes after the move to the button's centre, so it flips around that centre. In the
  // opposite order the arrow would land outside the picture. The arrow's small shadow is flipped
  // with it and falls to the left on the back button.
  if (!forward) p.scale(-1, 1);
  p.setBrush(QColor(0, 20, 70, 90));
  p.drawPath(arrow.translated(0.8, 1.4));
  p.setPen(QPen(QColor(0x0c, 0x2c, 0x74), 0.8));
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(arrow);
  p.restore();
}

paint::Register backButton("step3/back.jpg", 80, 43,
                           [](QPainter& p) { navButton(p, false); });
paint::Register nextButton("step3/next.jpg", 80, 43,
                           [](QPainter& p) { navButton(p, true); });

// ------------------------------------------------------------ tables

// A grid of cells; the first row (or column) can be a header.
struct Table {
  // The outer rectangle in picture coordinates. Rows share its height equally; columns take their
  // widths from the list below.
  QRectF box;
  std::vector<double> widths;  // column widths, summing to box width
  // Each entry is one row of texts, the header row included. There must be at least one row, since
  // the row height is the box height divided by their number.
  std::vector<QStringList> rows;
  bool headerRow = true;
  bool headerColumn = false;
  QFont body = narrow(13);
  QFont head = narrow(13, QFont::Bold);
  QColor headFill = kHeader;
  QColor headInk = QColor(255, 255, 255);
  QColor stripe = QColor(0xf1, 0xf5, 0xfb);
};

// Returns the rectangle of a cell, for marking it.
QRectF cellRect(const Table& t, int row, int column) {
  const double h = t.box.height() / t.rows.size();
  double x = t.box.left();
  for (int c = 0; c < column; ++c) x += t.widths[c];
  return QRectF(x, t.box.top() + row * h, t.widths[column], h);
}

// Paints fills and texts cell by cell first, then the inner lines, then the border, so no fill can
// cover a line. The number of columns comes from widths, not from the rows: a row that is too
// short gets empty cells, and surplus texts in a row are not drawn.
void drawTable(QPainter& p, const Table& t) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(t.box);
  for (size_t r = 0; r < t.rows.size(); ++r)
    for (size_t c = 0; c < t.widths.size(); ++c) {
      const QRectF cell = cellRect(t, int(r), int(c));
      // A cell can be a head by row or by column. Where both apply, in the top left corner, the
      // row wins: it gets the strong fill and the light ink. A head that is only in the first
      // column gets the pale fill with dark ink.
      const bool head = (t.headerRow && r == 0) || (t.headerColumn && c == 0);
      QColor fill = QColor(255, 255, 255);
      if (head)
        fill = (t.headerRow && r == 0) ? t.headFill : kHeaderPale;
      else if (r % 2 == 0)
        fill = t.stripe;
      p.fillRect(cell, fill);
      const bool white = t.headerRow && r == 0;
      text(p, cell, c < size_t(t.rows[r].size()) ? t.rows[r][int(c)] : QString(),
           head ? t.head : t.body, white ? t.headInk : kInk);
    }
  p.setPen(QPen(kLine, 1.0));
  p.setBrush(Qt::NoBrush);
  const double h = t.box.height() / t.rows.size();
  // Only the lines between rows are drawn here, and below only those between columns; the outer
  // edges belong to the stronger border at the end. The column lines follow the widths, so if
  // these do not add up to the box width, the last column no longer meets the border.
  for (size_t r = 1; r < t.rows.size(); ++r)
    p.drawLine(QPointF(t.box.left(), t.box.top() + r * h),
               QPointF(t.box.right(), t.box.top() + r * h));
  double x = t.box.left();
  for (size_t c = 0; c + 1 < t.widths.size(); ++c) {
    x += t.widths[c];
    p.drawLine(QPointF(x, t.box.top()), QPointF(x, t.box.bottom()));
  }
  p.setPen(QPen(QColor(0x4a, 0x5a, 0x7a), 1.2));
  p.drawRect(t.box);
  p.restore();
}

// ------------------------------------------------------------ charts

// A plot area mapping data values to picture coordinates.
struct Axes {
  // The rectangle of the plot in picture coordinates. Data value x0 lies on its left edge and x1
  // on its right, y0 on the bottom and y1 on the top.
  QRectF plot;
  double x0, x1, y0, y1;
  // Linear in both directions, with y turned round because picture coordinates grow downwards. In
  // the movie chart, at(0.2, 4) gives x = 58 + 0.2 / 5 x 280 = 69.2 and y = 216 - 4 / 7 x 176 =
  // 115.4. Values outside the range are not clamped and land outside the plot. The two ends of a
  // range must differ, or the division fails.
  QPointF at(double x, double y) const {
    return QPointF(plot.left() + (x - x0) / (x1 - x0) * plot.width(),
                   plot.bottom() - (y - y0) / (y1 - y0) * plot.height());
  }
};

// Steps start at the lower end of the range, so the lines fall on round values only if y0 and x0
// are round. The small tolerance keeps the last line when repeated adding overshoots the end by a
// rounding error. The y step must be above 0, or the loop does not end; an x step of 0 means no
// upright lines.
void gridLines(QPainter& p, const Axes& a, double yStep, double xStep = 0) {
  p.save();
  p.setPen(QPen(kGrid, 1.0));
  for (double y = a.y0; y <= a.y1 + 1e-9; y += yStep)
    p.drawLine(a.at(a.x0, y), a.at(a.x1, y));
  if (xStep > 0)
    for (double x = a.x0; x <= a.x1 + 1e-9; x += xStep)
      p.drawLine(a.at(x, a.y0), a.at(x, a.y1));
  p.restore();
}

// Callers draw this after the bars or lines that stand on the axis, so the base line stays
// unbroken.
void axisLines(QPainter& p, const Axes& a) {
  p.save();
  p.setPen(QPen(kAxis, 1.4, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(a.at(a.x0, a.y0), a.at(a.x1, a.y0));
  p.drawLine(a.at(a.x0, a.y0), a.at(a.x0, a.y1));
  p.restore();
}

// Numbers along the left axis.
void yLabels(QPainter& p, const Axes& a, double step, const QFont& font,
             const QString& prefix = QString()) {
  // Uses the same start and tolerance as gridLines, so with the same step each number stands
  // beside its grid line. The text is right-aligned to end 4 pixels left of the axis, just past
  // the 3 pixel tick.
  for (double y = a.y0; y <= a.y1 + 1e-9; y += step) {
    const QPointF at = a.at(a.x0, y);
    p.setPen(QPen(kAxis, 1.0));
    p.drawLine(at, at - QPointF(3, 0));
    text(p, QRectF(at.x() - 44, at.y() - 8, 40, 16), prefix + number(y), font,
         kInk, Qt::AlignRight | Qt::AlignVCenter);
  }
}

// Numbers along the bottom axis.
void xLabels(QPainter& p, const Axes& a, double from, double to, double step,
             const QFont& font, const QString& suffix = QString()) {
  // The range is passed separately from the axes because they may start between labelled values:
  // the breakfast dots use an axis from -0.5 to 12.5 but label only 0 to 12. The step must be
  // above 0.
  for (double x = from; x <= to + 1e-9; x += step) {
    const QPointF at = a.at(x, a.y0);
    p.setPen(QPen(kAxis, 1.0));
    p.drawLine(at, at + QPointF(0, 3));
    text(p, QRectF(at.x() - 20, at.y() + 3, 40, 14), number(x) + suffix, font,
         kInk, Qt::AlignHCenter | Qt::AlignTop);
  }
}

void verticalText(QPainter& p, QPointF centre, const QString& s,
                  const QFont& font, QColor colour) {
  p.save();
  // Moving first and turning afterwards makes the text rotate around its own centre. It reads from
  // bottom to top.
  p.translate(centre);
  p.rotate(-90);
  textAt(p, QPointF(0, 0), s, font, colour);
  p.restore();
}

// Takes the finished rectangle, so callers convert the value with Axes::at themselves: the top
// left corner at the value, the bottom right corner at 0. The shading runs across the bar and
// therefore looks the same whatever the height. Pen and brush stay changed on return.
void bar(QPainter& p, const QRectF& r, QColor colour) {
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0.0, colour.lighter(125));
  g.setColorAt(0.5, colour);
  g.setColorAt(1.0, colour.darker(118));
  p.setPen(QPen(colour.darker(150), 1.0));
  p.setBrush(g);
  p.drawRect(r);
}

void arrowHead(QPainter& p, QPointF tip, QPointF from, double size,
               QColor colour) {
  // Only the direction from the second point to the tip matters, not the distance. The two back
  // corners lie at the given size from the tip, turned 0.42 radians, about 24 degrees, to either
  // side.
  const double a = std::atan2(tip.y() - from.y(), tip.x() - from.x());
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip - QPointF(std::cos(a - 0.42), std::sin(a - 0.42)) * size);
  head.lineTo(tip - QPointF(std::cos(a + 0.42), std::sin(a + 0.42)) * size);
  head.closeSubpath();
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(head);
  p.restore();
}

// A line with an arrow head at its end.
void arrow(QPainter& p, QPointF from, QPointF to, QColor colour, double width,
           Qt::PenStyle style = Qt::SolidLine, double head = 7) {
  p.save();
  const double len = std::hypot(to.x() - from.x(), to.y() - from.y());
  // The shaft stops 0.8 of the head's length short of the tip. The head's base lies about 0.91 of
  // that length back, so the shaft ends hidden inside the head: there is no gap, and the blunt end
  // does not show at the point. For a head of 7 that is 5.6 against 6.4 pixels. The two points
  // must differ, since the length divides.
  const QPointF stop = to - (to - from) * (head * 0.8 / len);
  p.setPen(QPen(colour, width, style, Qt::FlatCap));
  p.drawLine(from, stop);
  p.restore();
  arrowHead(p, to, from, head, colour);
}

// A value label in a rounded box.
void tag(QPainter& p, QPointF centre, const QString& s, const QFont& font,
         QColor ink, QColor fill) {
  // The box grows with the text: 4 pixels of air on each side and 1 above and below, all centred
  // on the given point.
  const QFontMetricsF m(font);
  const double w = m.horizontalAdvance(s) + 8, h = m.height() + 2;
  const QRectF box(centre.x() - w / 2, centre.y() - h / 2, w, h);
  p.save();
  p.setPen(QPen(ink, 1.0));
  p.setBrush(fill);
  p.drawRoundedRect(box, 3, 3);
  p.restore();
  text(p, box, s, font, ink);
}

// ------------------------------------------------ slide 2: kinds of data

void box(QPainter& p, const QRectF& r, const QString& s, QColor fill,
         const QFont& font) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(10, 40, 90, 40));
  // A dark copy shifted down and right serves as the shadow; the box itself is then filled from a
  // lighter tone at the top to its own colour at the bottom. White text is used for each box, so
  // the fill must be dark enough to carry it.
  p.drawRoundedRect(r.translated(1.5, 2), 8, 8);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0.0, fill.lighter(135));
  g.setColorAt(1.0, fill);
  p.setPen(QPen(fill.darker(160), 1.2));
  p.setBrush(g);
  p.drawRoundedRect(r, 8, 8);
  p.restore();
  text(p, r, s, font, QColor(255, 255, 255));
}

void connector(QPainter& p, QPointF from, QPointF to) {
  // Down from the parent, across, and down into the child.
  const double mid = (from.y() + to.y()) / 2;
  QPainterPath path;
  path.moveTo(from);
  path.lineTo(from.x(), mid);
  path.lineTo(to.x(), mid);
  path.lineTo(to);
  p.save();
  p.setPen(QPen(QColor(0x3a, 0x4a, 0x6c), 2.0, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.restore();
}

paint::Register image2("step3/Image2.jpg", 400, 292, [](QPainter& p) {
  backdrop(p, 2, 62, 4);
  card(p, QRectF(2, 2, 395, 285), 10);
  const QFont title = sans(17, QFont::Bold);
  const QFont kind = sans(14, QFont::Bold);
  const QFont small = sans(11);
  const QFont note = makeFont("DejaVu Serif", 12, QFont::Normal, true);

  const QRectF data(150, 12, 100, 32);
  const QRectF quali(22, 82, 128, 30), quanti(236, 82, 138, 30);
  const QRectF discrete(188, 160, 102, 28), continuous(298, 160, 94, 28);

  // Lines come before the boxes, so that the rims of the boxes cover their round ends.
  connector(p, QPointF(data.center().x(), data.bottom()),
            QPointF(quali.center().x(), quali.top()));
  connector(p, QPointF(data.center().x(), data.bottom()),
            QPointF(quanti.center().x(), quanti.top()));
  connector(p, QPointF(quanti.center().x(), quanti.bottom()),
            QPointF(discrete.center().x(), discrete.top()));
  connector(p, QPointF(quanti.center().x(), quanti.bottom()),
            QPointF(continuous.center().x(), continuous.top()));

  box(p, data, QStringLiteral("Data"), QColor(0x1e, 0x4e, 0x9c), title);
  box(p, quali, QStringLiteral("Qualitative"), QColor(0x8a, 0x34, 0xa8), kind);
  box(p, quanti, QStringLiteral("Quantitative"), QColor(0x1a, 0x8a, 0x6a), kind);
  box(p, discrete, QStringLiteral("Discrete"), QColor(0xd0, 0x6a, 0x16), kind);
  box(p, continuous, QStringLiteral("Continuous"), QColor(0xc0, 0x32, 0x4a),
      narrow(15, QFont::Bold));

  // Qualitative: a description in words.
  text(p, QRectF(14, 116, 144, 16), QStringLiteral("descriptions in words"),
       small, kInk);
  QRectF bubble(20, 140, 132, 56);
  QPainterPath speech;
  speech.addRoundedRect(bubble, 12, 12);
  QPainterPath tail;
  // The tail starts 2 pixels inside the bubble so that the two shapes really overlap. United then
  // removes the shared edge, and the pen draws one outline with no line across the mouth of the
  // tail.
  tail.moveTo(60, bubble.bottom() - 2);
  tail.lineTo(50, bubble.bottom() + 14);
  tail.lineTo(78, bubble.bottom() - 2);
  tail.closeSubpath();
  speech = speech.united(tail);
  p.setPen(QPen(QColor(0x8a, 0x34, 0xa8), 1.4));
  p.setBrush(QColor(0xf6, 0xec, 0xfb));
  p.drawPath(speech);
  text(p, bubble, QString::fromUtf8("\u201CHer dog is\nbrown and friendly\u201D"),
       note, QColor(0x4a, 0x14, 0x60));
  text(p, QRectF(14, 222, 144, 44),
       QStringLiteral("colors, tastes,\nopinions, names"), small,
       QColor(0x5a, 0x5a, 0x6a));

  // Quantitative: numbers.
  text(p, QRectF(236, 116, 138, 16), QStringLiteral("numbers"), small, kInk);

  // Discrete: something counted.
  const QColor dot(0xd0, 0x6a, 0x16);
  p.setPen(Qt::NoPen);
  p.setBrush(dot);
  // Four dots and three make the seven named in the caption, which is fixed text; changing one
  // means changing the other. The second row is moved by half the 17 pixel spacing, so its dots
  // sit below the gaps of the first.
  const int perRow[] = {4, 3};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < perRow[r]; ++i)
      p.drawEllipse(QPointF(214 + i * 17 + r * 8.5, 208 + r * 17), 5.5, 5.5);
  text(p, QRectF(188, 234, 102, 16), QStringLiteral("7 dots"),
       sans(13, QFont::Bold), QColor(0x8a, 0x40, 0x08));
  text(p, QRectF(188, 252, 102, 16), QStringLiteral("counted"), small,
       QColor(0x5a, 0x5a, 0x6a));

  // Continuous: something measured.
  const double left = 306, right = 384, top = 214;
  p.setPen(QPen(QColor(0xc0, 0x32, 0x4a), 4, Qt::SolidLine, Qt::RoundCap));
  // The ruler is 78 pixels for 5 cm, so the bar of 4.3 cm is 4.3 / 5 x 78 = 67.1 pixels long and
  // starts at the same left edge as the scale. The caption repeats the 4.3 as fixed text.
  p.drawLine(QPointF(left, top - 10), QPointF(left + 4.3 / 5 * (right - left), top - 10));
  p.setPen(QPen(QColor(0x6a, 0x5a, 0x2a), 1.0));
  p.setBrush(QColor(0xf8, 0xe6, 0x9c));
  p.drawRect(QRectF(left - 3, top - 3, right - left + 6, 15));
  for (int mm = 0; mm <= 50; ++mm) {
    const double x = left + mm / 50.0 * (right - left);
    // Ticks have three lengths: 7 for whole centimetres, 5 for halves and 3 for the other
    // millimetres. The test for 10 must come first, since those values are also multiples of 5.
    const double len = mm % 10 == 0 ? 7 : (mm % 5 == 0 ? 5 : 3);
    p.setPen(QPen(QColor(0x4a, 0x3a, 0x10), mm % 10 == 0 ? 0.9 : 0.5));
    p.drawLine(QPointF(x, top - 3), QPointF(x, top - 3 + len));
  }
  text(p, QRectF(298, 234, 94, 16), QStringLiteral("4.3 cm"),
       sans(13, QFont::Bold), QColor(0x8a, 0x1c, 0x30));
  text(p, QRectF(298, 252, 94, 16), QStringLiteral("measured"), small,
       QColor(0x5a, 0x5a, 0x6a));
});

// ------------------------------------ slide 4: analog and digital picture

// A sitting dog in profile, facing right, in a box about 70 x 62.
void dog(QPainter& p, QPointF at, double scale, bool flat = false) {
  p.save();
  p.translate(at);
  p.scale(scale, scale);
  const QColor fur(0x9a, 0x62, 0x2c), dark(0x5a, 0x36, 0x16);
  // The flat form drops the outline here and the nose and eye at the end. It is meant for
  // rendering at a few pixels across, where such thin details would only muddy the averaged
  // colours. The painter's scale also applies to the outline's width.
  p.setPen(flat ? Qt::NoPen : QPen(dark, 1.0));
  p.setBrush(fur);
  // Tail, body, legs.
  QPainterPath tail;
  tail.moveTo(12, 40);
  tail.cubicTo(0, 34, 2, 22, 8, 20);
  tail.cubicTo(6, 28, 10, 34, 16, 36);
  p.drawPath(tail);
  p.drawEllipse(QRectF(10, 28, 40, 26));
  p.drawRoundedRect(QRectF(16, 46, 8, 16), 3, 3);
  p.drawRoundedRect(QRectF(38, 44, 8, 18), 3, 3);
  // Neck and head.
  QPainterPath neck;
  neck.moveTo(36, 34);
  neck.lineTo(46, 14);
  neck.lineTo(58, 22);
  neck.lineTo(50, 40);
  neck.closeSubpath();
  // The parts overlap on purpose: the head and muzzle come after the neck and the ear after the
  // head, so each hides the joint below it.
  p.drawPath(neck);
  p.drawEllipse(QRectF(40, 4, 24, 22));
  p.drawRoundedRect(QRectF(56, 12, 14, 10), 4, 4);
  p.setBrush(dark);
  QPainterPath ear;
  ear.moveTo(44, 8);
  ear.cubicTo(38, 10, 38, 24, 44, 26);
  ear.cubicTo(48, 20, 50, 12, 44, 8);
  p.drawPath(ear);
  if (!flat) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x10, 0x08));
    p.drawEllipse(QPointF(69, 14.5), 2.2, 2.2);
    p.drawEllipse(QPointF(57, 11), 1.6, 1.6);
  }
  p.restore();
}

void camera(QPainter& p, QPointF at) {
  p.save();
  p.translate(at);
  p.setPen(QPen(QColor(0x1a, 0x1e, 0x28), 1.0));
  p.setBrush(QColor(0x3a, 0x40, 0x4e));
  // The top piece is drawn before the body and reaches 2 pixels into it, so the body covers its
  // lower edge.
  p.drawRoundedRect(QRectF(8, 0, 12, 6), 2, 2);
  QLinearGradient body(0, 4, 0, 34);
  body.setColorAt(0, QColor(0x5a, 0x62, 0x74));
  body.setColorAt(1, QColor(0x26, 0x2a, 0x34));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(0, 4, 40, 28), 4, 4);
  p.setBrush(QColor(0x14, 0x16, 0x1c));
  p.drawEllipse(QPointF(16, 18), 10, 10);
  QRadialGradient glass(QPointF(13, 15), 9);
  glass.setColorAt(0, QColor(0x9c, 0xc8, 0xff));
  glass.setColorAt(1, QColor(0x1c, 0x3a, 0x70));
  p.setBrush(glass);
  p.drawEllipse(QPointF(16, 18), 6.5, 6.5);
  p.setBrush(QColor(0xff, 0xd8, 0x60));
  p.drawRect(QRectF(31, 8, 5, 3));
  p.restore();
}

paint::Register image10("step3/Image10.jpg", 300, 112, [](QPainter& p) {
  backdrop(p, 4, 110, 237);
  // The control shows only the top 97 rows: the card ends inside them.
  card(p, QRectF(1.5, 1.5, 296, 92), 8);
  const QFont label = sans(12, QFont::Bold);

  // The dog in front of the camera: the light is an analog signal.
  dog(p, QPointF(8, 22), 0.92);
  QColor wave(0xe0, 0x8a, 0x10);
  p.setPen(QPen(wave, 1.5));
  p.setBrush(Qt::NoBrush);
  for (int k = 0; k < 3; ++k) {
    QPainterPath w;
    const double y = 44 + (k - 1) * 9;
    w.moveTo(78, y);
    // The argument runs through 4 pi over 32 pixels, which makes two full waves with a swing of
    // 2.6 pixels up and down. Points every half pixel make the straight pieces look like a smooth
    // curve. The three waves lie 9 pixels apart around y = 44, the height of the arrow that
    // follows.
    for (double x = 78; x <= 110; x += 0.5)
      w.lineTo(x, y + 2.6 * std::sin((x - 78) / 32 * 4 * M_PI));
    p.drawPath(w);
  }
  arrowHead(p, QPointF(117, 44), QPointF(110, 44), 6, wave);
  text(p, QRectF(70, 6, 52, 16), QStringLiteral("Analog"), label,
       QColor(0xb0, 0x5a, 0x00));
  text(p, QRectF(70, 62, 52, 24), QStringLiteral("light, a\nsmooth wave"),
       sans(9), QColor(0x5a, 0x5a, 0x6a));
  camera(p, QPointF(118, 26));

  // The stored picture: a grid of pixels, each a number.
  const int n = 6;
  // The dog is really painted into a 6 x 6 image, so the grey squares and the numbers both come
  // from the same pixels and cannot disagree. The image starts with the card's own colour, so
  // empty pixels match the ground around the dog.
  QImage small(n, n, QImage::Format_RGB32);
  small.fill(QColor(0xff, 0xff, 0xfd));
  {
    // The inner block matters: the painter must be finished with the image before its pixels are
    // read below.
    QPainter q(&small);
    q.setRenderHint(QPainter::Antialiasing);
    // An area of 72 x 60 units is squeezed into the 6 x 6 pixels, so each pixel averages 12 x 10
    // units of the drawing. The scales differ because the dog is wider than it is high.
    q.scale(n / 72.0, n / 60.0);
    dog(q, QPointF(1, -3), 1.0, true);
  }
  const double cell = 8, gx = 170, gy = 28;
  arrowHead(p, QPointF(gx - 3, 44), QPointF(gx - 10, 44), 6, kInk);
  p.setPen(QPen(kInk, 1.3));
  p.drawLine(QPointF(160, 44), QPointF(gx - 7, 44));
  const QFont mono = makeFont("DejaVu Sans Mono", 8.4, QFont::Bold);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // qGray weighs the three channels and rounds down. A pixel the dog does not touch keeps
      // FFFFFD, which gives (255 x 11 + 255 x 16 + 253 x 5) / 32 = 254, and is printed as FE.
      const int grey = qGray(small.pixel(x, y));
      p.fillRect(QRectF(gx + x * cell, gy + y * cell, cell, cell),
                 QColor(grey, grey, grey));
      // The numbers form a second grid beside the picture with its own spacing, in the same row
      // and column order. Two hexadecimal digits, padded with a zero, keep the columns straight.
      text(p, QRectF(222 + x * 12.4, gy - 4 + y * 8.8, 12.4, 8.8),
           QString::number(grey, 16).toUpper().rightJustified(2, QLatin1Char('0')),
           mono, QColor(0x10, 0x50, 0x30));
    }
  p.setPen(QPen(kLine, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(gx, gy, n * cell, n * cell));
  text(p, QRectF(168, 6, 124, 16), QStringLiteral("Digital"), label,
       QColor(0x10, 0x6a, 0x3a));
  text(p, QRectF(166, 78, 130, 12), QStringLiteral("pixels and their numbers"),
       sans(9), QColor(0x5a, 0x5a, 0x6a));
});

// -------------------------------------------- slides 5 and 6: the movies

struct Count {
  const char* name;
  int value;
  QColor colour;
};

// Shared by the table of slide 5 and the bar chart of slide 6, which keeps them in step. Both have
// loops written for five entries, and the chart's scale ends at 7, so a new entry or a larger
// value needs changes there.
const Count kMovies[] = {
    {"Comedy", 4, QColor(0xf0, 0xa0, 0x1c)},
    {"Action", 5, QColor(0xd8, 0x3c, 0x30)},
    {"Romance", 6, QColor(0xe0, 0x5a, 0x9a)},
    {"Drama", 1, QColor(0x6a, 0x4a, 0xb8)},
    {"Sci-Fi", 4, QColor(0x2a, 0x8c, 0xd0)},
};

// The table's title (Label29, above it) wraps onto a second line, "Movie",
// which this picture covers: the picture paints that word again where the
// label has it, and the table stands to its right.
paint::Register image13("step3/Image13.jpg", 482, 37, [](QPainter& p) {
  backdrop(p, 5, 22, 217);
  labelLine(p, QPointF(22, 217), QPointF(22, 193), 1, QStringLiteral("Movie"),
            cambria(19, true, false), QColor(0x80, 0x00, 0x00));
  Table t;
  t.box = QRectF(70, 1, 409, 33);
  t.headerRow = false;
  t.rows = {{}};
  // Each movie adds two columns, one for the name and one for the number. Five pairs of 57.8 + 24
  // give 409, exactly the width of the table's box.
  for (const Count& m : kMovies) {
    t.widths.push_back(57.8);
    t.widths.push_back(24);
    t.rows[0] << QString::fromLatin1(m.name) << QString::number(m.value);
  }
  t.body = narrow(15, QFont::Bold);
  drawTable(p, t);
  // Shade the names, so each pair reads as name and number.
  for (int i = 0; i < 5; ++i) {
    const QRectF cell = cellRect(t, 0, 2 * i).adjusted(0.6, 0.6, -0.6, -0.6);
    p.fillRect(cell, kHeaderPale);
    text(p, cell, QString::fromLatin1(kMovies[i].name), narrow(14, QFont::Bold),
         kHeader.darker(130));
  }
});

paint::Register image16("step3/Image16.jpg", 355, 267, [](QPainter& p) {
  backdrop(p, 6, 83, 28);
  card(p, QRectF(1.5, 1.5, 350, 262), 8);
  text(p, QRectF(0, 6, 354, 22), QStringLiteral("Favorite Type of Movie"),
       sans(16, QFont::Bold), kInk);
  // One unit of x per movie. The scale goes to 7 though the largest count is 6, which leaves a
  // free row of about 25 pixels above the tallest bar for its number.
  const Axes a{QRectF(58, 40, 280, 176), 0, 5, 0, 7};
  gridLines(p, a, 1);
  yLabels(p, a, 1, sans(11));
  verticalText(p, QPointF(16, a.plot.center().y()),
               QStringLiteral("Number of friends"), sans(12, QFont::Bold), kInk);
  for (int i = 0; i < 5; ++i) {
    // A bar fills the middle 60 percent of its unit, so the gaps stay even. The first bar runs
    // from x = 58 + 0.2 x 56 = 69.2 to 102.8.
    const QPointF top = a.at(i + 0.2, kMovies[i].value);
    const QPointF bottom = a.at(i + 0.8, 0);
    bar(p, QRectF(top, bottom), kMovies[i].colour);
    text(p, QRectF(top.x(), top.y() - 17, bottom.x() - top.x(), 16),
         QString::number(kMovies[i].value), sans(13, QFont::Bold), kInk);
    text(p, QRectF(a.at(i, 0).x(), a.plot.bottom() + 4, a.plot.width() / 5, 16),
         QString::fromLatin1(kMovies[i].name), sans(12, QFont::Bold), kInk);
  }
  axisLines(p, a);
  text(p, QRectF(a.plot.left(), 240, a.plot.width(), 16),
       QStringLiteral("Type of Movie"), sans(12, QFont::Bold),
       QColor(0x4a, 0x52, 0x66));
});

// ------------------------------------ slide 7: bar graph and histogram

paint::Register image19("step3/Image19.jpg", 366, 184, [](QPainter& p) {
  backdrop(p, 7, 77, 70);
  // The control is 363 x 183: the cards stay inside it.
  const QRectF left(1.5, 1.5, 176, 178), right(184.5, 1.5, 176, 178);
  card(p, left, 8);
  card(p, right, 8);
  const QFont title = sans(14, QFont::Bold);
  const QFont small = sans(10);
  const QFont tiny = sans(9.5);

  // Bar graph: separate categories, gaps between the bars.
  text(p, QRectF(left.left(), 5, left.width(), 18), QStringLiteral("Bar Graph"),
       title, QColor(0x1e, 0x4e, 0x9c));
  // Four units over 140 pixels give 35 pixels per fruit, the width of the name boxes below. The
  // bars take 0.2 to 0.8 of each unit, which leaves the gaps this half of the picture is about.
  const Axes b{QRectF(30, 30, 140, 100), 0, 4, 0, 8};
  gridLines(p, b, 2);
  yLabels(p, b, 2, tiny);
  verticalText(p, QPointF(9, b.plot.center().y()), QStringLiteral("Number of people"),
               sans(9), QColor(0x4a, 0x52, 0x66));
  const struct {
    const char* name;
    int value;
  } fruit[] = {{"Apple", 6}, {"Kiwi", 4}, {"Plum", 7}, {"Pear", 3}};
  for (int i = 0; i < 4; ++i) {
    bar(p, QRectF(b.at(i + 0.2, fruit[i].value), b.at(i + 0.8, 0)),
        QColor(0x3a, 0x7c, 0xd0));
    text(p, QRectF(b.at(i, 0).x(), b.plot.bottom() + 2, 35, 13),
         QString::fromLatin1(fruit[i].name), tiny, kInk);
  }
  axisLines(p, b);
  text(p, QRectF(left.left(), 146, left.width(), 14),
       QStringLiteral("Favorite Fruit (categories)"), small, kInk);
  text(p, QRectF(left.left(), 161, left.width(), 14),
       QStringLiteral("gaps between the bars"), sans(10, QFont::Bold),
       QColor(0xb0, 0x3a, 0x1a));

  // Histogram: ranges of numbers, the bars touch.
  text(p, QRectF(right.left(), 5, right.width(), 18), QStringLiteral("Histogram"),
       title, QColor(0x1a, 0x7a, 0x5a));
  // Here x is a true number scale, not a count of categories. Each bar spans a full range of 10
  // cm, so it ends exactly where the next begins: the first runs from 140 to 150, the second from
  // 150 to 160.
  const Axes h{QRectF(222, 30, 124, 100), 140, 180, 0, 10};
  gridLines(p, h, 2);
  yLabels(p, h, 2, tiny);
  verticalText(p, QPointF(193, h.plot.center().y()), QStringLiteral("Number of people"),
               sans(9), QColor(0x4a, 0x52, 0x66));
  const int heights[] = {3, 7, 9, 4};
  for (int i = 0; i < 4; ++i)
    bar(p, QRectF(h.at(140 + i * 10, heights[i]), h.at(150 + i * 10, 0)),
        QColor(0x2a, 0xa0, 0x7a));
  axisLines(p, h);
  // The labels stand at the edges of the bars, since they are the limits of the ranges.
  xLabels(p, h, 140, 180, 10, tiny);
  text(p, QRectF(right.left(), 146, right.width(), 14),
       QStringLiteral("Height in cm (ranges)"), small, kInk);
  text(p, QRectF(right.left(), 161, right.width(), 14),
       QStringLiteral("no gaps between the bars"), sans(10, QFont::Bold),
       QColor(0xb0, 0x3a, 0x1a));
});

// ---------------------------------------------- slide 8: a 72° slice

paint::Register image22("step3/Image22.jpg", 170, 184, [](QPainter& p) {
  backdrop(p, 8, 142, 121);
  card(p, QRectF(1.5, 1.5, 166, 180), 8);
  const QPointF c(85, 104);
  const double r = 58, pr = 76;

  // The pie, with the slice being measured.
  p.setPen(QPen(QColor(0x3a, 0x4a, 0x6c), 1.2));
  p.setBrush(QColor(0xe4, 0xec, 0xf8));
  p.drawEllipse(c, r, r);
  QPainterPath slice;
  slice.moveTo(c);
  // arcTo counts in degrees, from three o'clock and counter-clockwise, so the slice lies with one
  // edge flat to the right where the protractor's zero is. Having moved to the centre first, the
  // path gains the straight edge out to the arc by itself, and closing it adds the other.
  slice.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 72);
  slice.closeSubpath();
  p.setBrush(QColor(0xf0, 0x8a, 0x24));
  p.drawPath(slice);

  // The protractor: a see-through half disc on the slice's lower edge.
  QPainterPath half;
  half.moveTo(c + QPointF(pr, 0));
  // The arc goes from the right end over the top to the left end, and closing the path draws the
  // flat base through the centre. The fill is partly transparent so that the slice shows through.
  half.arcTo(QRectF(c.x() - pr, c.y() - pr, 2 * pr, 2 * pr), 0, 180);
  half.closeSubpath();
  p.setPen(QPen(QColor(0x2a, 0x5a, 0x9a), 1.2));
  p.setBrush(QColor(0xa8, 0xd0, 0xf8, 90));
  p.drawPath(half);
  for (int d = 0; d <= 180; d += 5) {
    const double a = d * M_PI / 180;
    // The sine is negated because y grows downwards on the picture; this way angles run
    // counter-clockwise, as they do for the slice.
    const QPointF dir(std::cos(a), -std::sin(a));
    // Ticks shrink from 9 to 6 to 3.5 pixels for multiples of 30, of 10 and of 5. They start at
    // the rim and point inwards.
    const double len = d % 30 == 0 ? 9 : (d % 10 == 0 ? 6 : 3.5);
    p.setPen(QPen(QColor(0x1a, 0x3a, 0x70), d % 10 == 0 ? 1.0 : 0.6));
    p.drawLine(c + dir * pr, c + dir * (pr - len));
    if (d % 30 == 0)
      textAt(p, c + dir * (pr - 16) - QPointF(0, d % 180 == 0 ? 7 : 0),
             QString::number(d), sans(8),
             QColor(0x1a, 0x3a, 0x70));
  }
  p.setPen(QPen(QColor(0x1a, 0x3a, 0x70), 1.0));
  p.drawLine(c - QPointF(pr, 0), c + QPointF(pr, 0));

  // The reading: 72° on the scale, marked.
  const double a72 = 72 * M_PI / 180;
  const QPointF d72(std::cos(a72), -std::sin(a72));
  p.setPen(QPen(kAccent, 1.6));
  p.drawLine(c + d72 * r, c + d72 * (pr + 4));
  p.setBrush(Qt::NoBrush);
  // Unlike arcTo, drawArc takes sixteenths of a degree, hence the factor of 16. The start and the
  // turning direction are the same as for the slice.
  p.drawArc(QRectF(c.x() - 20, c.y() - 20, 40, 40), 0, 72 * 16);
  text(p, QRectF(c.x() + 14, c.y() - 34, 34, 16), QStringLiteral("72") + kDegree,
       sans(13, QFont::Bold), kAccent, Qt::AlignLeft | Qt::AlignVCenter);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(c, 2, 2);
  text(p, QRectF(0, 164, 170, 16),
       QStringLiteral("72") + kDegree + QStringLiteral(" of 360") + kDegree +
           QStringLiteral(" = 1/5 of the pie"),
       sans(10, QFont::Bold), kInk);
});

// -------------------------------------------- slide 9: student grades

const Count kGrades[] = {
    {"A", 4, QColor(0x2a, 0x9a, 0x5a)},
    {"B", 12, QColor(0x2a, 0x7a, 0xd0)},
    {"C", 10, QColor(0xf0, 0xa0, 0x1c)},
    {"D", 2, QColor(0xd8, 0x3c, 0x30)},
};

paint::Register image25("step3/Image25.jpg", 112, 47, [](QPainter& p) {
  backdrop(p, 9, 12, 182);
  Table t;
  t.box = QRectF(1, 1, 108, 43);
  // The first width is for the row names, then one for each grade: 40 + 4 x 17 = 108, the width of
  // the box. The two rows begin with their names and are filled from the grades in the loop.
  t.widths = {40, 17, 17, 17, 17};
  t.headerColumn = true;
  t.rows = {{QStringLiteral("Grade")}, {QStringLiteral("Count")}};
  for (const Count& g : kGrades) {
    t.rows[0] << QString::fromLatin1(g.name);
    t.rows[1] << QString::number(g.value);
  }
  t.body = narrow(12.5, QFont::Bold);
  t.head = narrow(12, QFont::Bold);
  drawTable(p, t);
});

paint::Register image26("step3/Image26.jpg", 310, 224, [](QPainter& p) {
  backdrop(p, 9, 200, 43);
  card(p, QRectF(1.5, 1.5, 306, 218), 8);
  text(p, QRectF(0, 6, 310, 22), QStringLiteral("Student Grades"),
       sans(16, QFont::Bold), kInk);
  // The total has to be known before the first slice, since each angle is a share of it. Here it
  // is 4 + 12 + 10 + 2 = 28.
  int total = 0;
  for (const Count& g : kGrades) total += g.value;
  const QPointF c(100, 122);
  const double r = 82;
  const QRectF disc(c.x() - r, c.y() - r, 2 * r, 2 * r);
  double start = 90;  // from the top, clockwise
  for (const Count& g : kGrades) {
    // Grade A gets 360 x 4 / 28 = 51.4 degrees, B 154.3, C 128.6 and D 25.7, which closes the
    // circle.
    const double span = 360.0 * g.value / total;
    QPainterPath s;
    s.moveTo(c);
    // A negative sweep turns clockwise. Start is then lowered by the same span, so the next slice
    // begins where this one ends.
    s.arcTo(disc, start, -span);
    s.closeSubpath();
    p.setPen(QPen(QColor(255, 255, 255), 1.6));
    p.setBrush(g.colour);
    p.drawPath(s);
    // The label goes on the line that halves the slice. For A that is 90 - 25.7 = 64.3 degrees, to
    // the upper right. The y part is negated for the same reason as on the protractor.
    const double mid = (start - span / 2) * M_PI / 180;
    const QPointF dir(std::cos(mid), -std::sin(mid));
    // A slice of at least 4 has room for its letter and count, at 0.6 of the radius. A smaller
    // one, here D, gets only its letter, placed 10 pixels outside the rim in a darker shade of its
    // colour.
    if (g.value >= 4) {
      textAt(p, c + dir * r * 0.6 - QPointF(0, 7), QString::fromLatin1(g.name),
             sans(17, QFont::Bold), QColor(255, 255, 255));
      textAt(p, c + dir * r * 0.6 + QPointF(0, 10), QString::number(g.value),
             sans(12, QFont::Bold), QColor(255, 255, 255));
    } else {
      textAt(p, c + dir * (r + 10), QString::fromLatin1(g.name),
             sans(14, QFont::Bold), g.colour.darker(130));
    }
    start -= span;
  }
  // The key: grade, count and share of the class.
  const double x = 198, y0 = 74;
  text(p, QRectF(x, y0 - 22, 106, 16), QStringLiteral("Grade  Count   %"),
       sans(11, QFont::Bold), QColor(0x4a, 0x52, 0x66),
       Qt::AlignLeft | Qt::AlignVCenter);
  for (int i = 0; i < 4; ++i) {
    const double y = y0 + i * 24;
    p.setPen(QPen(kGrades[i].colour.darker(140), 1.0));
    p.setBrush(kGrades[i].colour);
    p.drawRect(QRectF(x, y - 6, 12, 12));
    const QFont f = sans(12, QFont::Bold);
    text(p, QRectF(x + 16, y - 8, 20, 16), QString::fromLatin1(kGrades[i].name),
         f, kInk, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(x + 30, y - 8, 30, 16), QString::number(kGrades[i].value), f,
         kInk, Qt::AlignRight | Qt::AlignVCenter);
    // The share is worked out from the same total as the slices: 14.3, 42.9, 35.7 and 7.1, which
    // still add up to 100.0 after rounding, in line with the fixed 100% below. Other counts may
    // not do so.
    text(p, QRectF(x + 60, y - 8, 44, 16),
         number(100.0 * kGrades[i].value / total, 1) + QStringLiteral("%"),
         sans(12), kInk, Qt::AlignRight | Qt::AlignVCenter);
  }
  p.setPen(QPen(kLine, 1.0));
  p.drawLine(QPointF(x, y0 + 84), QPointF(x + 104, y0 + 84));
  text(p, QRectF(x, y0 + 86, 60, 16), QStringLiteral("Total ") + QString::number(total),
       sans(12, QFont::Bold), kInk, Qt::AlignLeft | Qt::AlignVCenter);
  text(p, QRectF(x + 60, y0 + 86, 44, 16), QStringLiteral("100%"), sans(12), kInk,
       Qt::AlignRight | Qt::AlignVCenter);
});

// --------------------------------------- slide 10: minutes for breakfast

// How many people take 0, 1, ... 12 minutes to eat breakfast.
const int kBreakfast[13] = {2, 3, 5, 6, 4, 7, 5, 3, 2, 1, 2, 0, 1};

paint::Register image29("step3/Image29.jpg", 359, 38, [](QPainter& p) {
  backdrop(p, 10, 6, 256);
  Table t;
  t.box = QRectF(1, 1, 355, 35);
  t.headerRow = false;
  t.headerColumn = true;
  t.widths = {56};
  t.rows = {{QStringLiteral("Minutes")}, {QStringLiteral("People")}};
  for (int m = 0; m <= 12; ++m) {
    // Thirteen equal columns share the 299 pixels that the 56 pixel name column leaves of the 355.
    t.widths.push_back(299.0 / 13);
    t.rows[0] << QString::number(m);
    t.rows[1] << QString::number(kBreakfast[m]);
  }
  t.body = narrow(13, QFont::Bold);
  t.head = narrow(13, QFont::Bold);
  t.stripe = QColor(0xf4, 0xf7, 0xfc);
  drawTable(p, t);
});

paint::Register image30("step3/Image30.jpg", 284, 105, [](QPainter& p) {
  backdrop(p, 10, 230, 26);
  card(p, QRectF(1.5, 1.5, 280, 101), 7);
  // Half a unit is added at both ends so that the columns over 0 and 12 stand fully inside the
  // plot. That makes 13 units of about 19.4 pixels.
  const Axes a{QRectF(16, 8, 252, 76), -0.5, 12.5, 0, 7.6};
  p.setPen(QPen(kAxis, 1.4));
  p.drawLine(a.at(-0.5, 0), a.at(12.5, 0));
  p.setPen(Qt::NoPen);
  for (int m = 0; m <= 12; ++m) {
    const QPointF base = a.at(m, 0);
    for (int k = 0; k < kBreakfast[m]; ++k) {
      p.setBrush(QColor(0x2a, 0x6a, 0xc8));
      // The dots are stacked at a fixed 9.6 pixels and do not use the vertical scale. The tallest
      // column has 7 and reaches 6.5 + 6 x 9.6 + 4.1 = 68.2 pixels, within the plot's 76; a count
      // of 8 would go past its top. A count of 0 leaves the column empty.
      p.drawEllipse(base - QPointF(0, 6.5 + k * 9.6), 4.1, 4.1);
    }
  }
  xLabels(p, a, 0, 12, 1, sans(10, QFont::Bold));
  // It stands above the survey it shows: the title names it, where the
  // columns of the last minutes leave room.
  text(p, QRectF(176, 6, 102, 14), QStringLiteral("Minutes to Eat Breakfast"),
       sans(9.5, QFont::Bold), kInk, Qt::AlignRight | Qt::AlignVCenter);
  text(p, QRectF(176, 19, 102, 13), QStringLiteral("(the survey on the left)"),
       sans(9, QFont::Normal, true), QColor(0x4a, 0x52, 0x66),
       Qt::AlignRight | Qt::AlignVCenter);
});

paint::Register image31("step3/Image31.jpg", 280, 103, [](QPainter& p) {
  backdrop(p, 10, 223, 154);
  // The control shows 101 rows.
  card(p, QRectF(1.5, 1.5, 276, 97), 7);
  const Axes a{QRectF(30, 8, 238, 62), 0, 12, 0, 7};
  // Grid lines run at each whole minute and each whole person, so a point falls exactly on a
  // crossing.
  gridLines(p, a, 1, 1);
  axisLines(p, a);
  // Only 0, 2, 4 and 6 are labelled, while the grid has a line for each person: the rows are under
  // 9 pixels apart, too close for a number on each.
  for (double y = 0; y <= 7; y += 2) {
    const QPointF at = a.at(0, y);
    text(p, QRectF(at.x() - 20, at.y() - 6, 16, 12), number(y), sans(8.5), kInk,
         Qt::AlignRight | Qt::AlignVCenter);
  }
  xLabels(p, a, 0, 12, 1, sans(9));
  text(p, QRectF(30, 84, 238, 12), QStringLiteral("Minutes"), sans(9.5, QFont::Bold),
       QColor(0x4a, 0x52, 0x66));
  verticalText(p, QPointF(8, a.plot.center().y()), QStringLiteral("People"),
               sans(9.5, QFont::Bold), QColor(0x4a, 0x52, 0x66));
  p.setPen(QPen(QColor(0x9c, 0x1c, 0x5a), 1.0));
  p.setBrush(QColor(0xe0, 0x3c, 0x8a));
  // Unlike in the dot plot, a minute with no people still gets a point: at 11 it lies on the base
  // line.
  for (int m = 0; m <= 12; ++m) p.drawEllipse(a.at(m, kBreakfast[m]), 3.3, 3.3);
});

// ------------------------------------------- slide 11: facts about dogs

const int kFacts[4] = {3, 4, 12, 15};

paint::Register image34("step3/Image34.jpg", 272, 115, [](QPainter& p) {
  backdrop(p, 11, 7, 181);
  // The line graph covers the top right corner (44 x 52): the table keeps
  // clear of it.
  Table t;
  t.box = QRectF(1, 1, 214, 110);
  t.widths = {64, 150};
  t.rows = {{QStringLiteral("Day"), QStringLiteral("Facts I Got Correct")}};
  for (int d = 0; d < 4; ++d)
    t.rows.push_back({QString::number(d + 1), QString::number(kFacts[d])});
  t.body = narrow(15, QFont::Bold);
  t.head = narrow(15, QFont::Bold);
  drawTable(p, t);
});

paint::Register image35("step3/Image35.jpg", 280, 206, [](QPainter& p) {
  backdrop(p, 11, 235, 27);
  card(p, QRectF(1.5, 1.5, 276, 202), 8);
  text(p, QRectF(0, 6, 280, 20), QStringLiteral("Facts I Got Correct"),
       sans(15, QFont::Bold), kInk);
  // The range from 0.5 to 4.5 puts each day in the middle of a 53 pixel strip, with day 1 at 76.5,
  // clear of the left axis. The top of 16 lets the grid step of 4 end exactly on the edge, just
  // above the largest value, 15.
  const Axes a{QRectF(50, 34, 212, 130), 0.5, 4.5, 0, 16};
  gridLines(p, a, 4);
  yLabels(p, a, 4, sans(11));
  axisLines(p, a);
  for (int d = 1; d <= 4; ++d) {
    const QPointF at = a.at(d, 0);
    p.setPen(QPen(kAxis, 1.0));
    p.drawLine(at, at + QPointF(0, 3));
    text(p, QRectF(at.x() - 20, at.y() + 4, 40, 14), QString::number(d),
         sans(11, QFont::Bold), kInk);
  }
  text(p, QRectF(50, 184, 212, 14), QStringLiteral("Day"), sans(12, QFont::Bold),
       QColor(0x4a, 0x52, 0x66));
  verticalText(p, QPointF(15, a.plot.center().y()), QStringLiteral("Facts"),
               sans(12, QFont::Bold), QColor(0x4a, 0x52, 0x66));
  // The days are joined in one path and not as separate lines, so the corners are rounded and no
  // seams show. The points are drawn afterwards and hide the corners.
  QPainterPath line;
  for (int d = 0; d < 4; ++d) {
    if (d == 0)
      line.moveTo(a.at(1, kFacts[0]));
    else
      line.lineTo(a.at(d + 1, kFacts[d]));
  }
  p.setPen(QPen(QColor(0x1e, 0x6a, 0xd0), 2.6, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(line);
  for (int d = 0; d < 4; ++d) {
    const QPointF at = a.at(d + 1, kFacts[d]);
    p.setPen(QPen(QColor(255, 255, 255), 1.5));
    p.setBrush(QColor(0xd8, 0x3c, 0x30));
    p.drawEllipse(at, 5, 5);
    // The number stands up and to the left of its point. The line climbs from left to right, so
    // that side stays free of it.
    text(p, QRectF(at.x() - 26, at.y() - 22, 24, 16), QString::number(kFacts[d]),
         sans(12, QFont::Bold), QColor(0xb0, 0x28, 0x20),
         Qt::AlignRight | Qt::AlignVCenter);
  }
});

// ------------------------------------------- slides 12 to 15: ice cream

struct Day {
  double celsius;
  int dollars;
};

// Twelve days of noon temperatures and sales; the least-squares line
// through them gives $480 at 21° and $750 at 29°.
const Day kIceCream[12] = {
    {12.4, 175}, {14.8, 294}, {16.1, 286}, {13.5, 244},
    {18.9, 435}, {21.6, 486}, {19.7, 410}, {24.8, 615},
    {23.2, 582}, {17.4, 339}, {22.5, 514}, {15.9, 327},
};

// A straight line: dollars as a function of degrees. The intercept is the value at 0°, far outside
// the plotted range and here negative.
struct Trend {
  double intercept, slope;
  double at(double x) const { return intercept + slope * x; }
};

// Fits the line that makes the sum of squared vertical distances smallest, from four running sums.
// The temperatures average 18.4° and the sales $392.25, and the slope comes to about 33.75 dollars
// per degree, so the intercept is 392.25 - 33.75 x 18.4 = -228.75.
Trend trend() {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const Day& d : kIceCream) {
    sx += d.celsius;
    sy += d.dollars;
    sxx += d.celsius * d.celsius;
    sxy += d.celsius * d.dollars;
  }
  // Must equal the number of days in the array. The divisor in the next line is 0 if the
  // temperatures are all the same, so they have to differ.
  const double n = 12;
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return {(sy - slope * sx) / n, slope};
}

paint::Register image38("step3/Image38.jpg", 300, 281, [](QPainter& p) {
  backdrop(p, 12, 110, 50);
  card(p, QRectF(1.5, 1.5, 296, 277), 8);
  text(p, QRectF(0, 6, 300, 20), QStringLiteral("Ice Cream Sales vs Temperature"),
       sans(14.5, QFont::Bold), kInk);
  Table t;
  t.box = QRectF(34, 30, 232, 242);
  t.widths = {116, 116};
  t.rows = {{QStringLiteral("Temperature ") + kDegree + QStringLiteral("C"),
             QStringLiteral("Ice Cream Sales")}};
  // The header and the twelve days make 13 rows, each about 18.6 pixels high. One decimal is
  // forced so that the degrees keep the same form throughout.
  for (const Day& d : kIceCream)
    t.rows.push_back({number(d.celsius, 1) + kDegree,
                      QStringLiteral("$") + QString::number(d.dollars)});
  t.body = narrow(14);
  t.head = narrow(14, QFont::Bold);
  drawTable(p, t);
});

// The scatter plot of the ice cream days in a plot area, optionally with
// the trend line from one temperature to another.
void scatter(QPainter& p, const Axes& a) {
  p.setPen(QPen(QColor(0x7a, 0x14, 0x44), 1.0));
  p.setBrush(QColor(0xe0, 0x3c, 0x8a));
  for (const Day& d : kIceCream) p.drawEllipse(a.at(d.celsius, d.dollars), 3.6, 3.6);
}

void trendLine(QPainter& p, const Axes& a, double from, double to,
               Qt::PenStyle style = Qt::SolidLine) {
  const Trend t = trend();
  p.setPen(QPen(QColor(0x1e, 0x5a, 0xc0), 2.0, style, Qt::RoundCap));
  // The line is straight on these linear axes, so its two ends are enough. They are not clipped:
  // the caller picks temperatures whose values stay in the plot. At 11° the line is at $142.50,
  // just above the axis start of $100, which is why it does not begin at 10°.
  p.drawLine(a.at(from, t.at(from)), a.at(to, t.at(to)));
}

// Names the trend line: the lesson texts read it as the line of best fit.
void nameTrendLine(QPainter& p, const Axes& a, double celsius, double dollars) {
  const QColor blue(0x1e, 0x5a, 0xc0);
  const QPointF label = a.at(celsius, dollars);
  const QPointF onLine = a.at(celsius, trend().at(celsius));
  text(p, QRectF(label.x() - 50, label.y() - 8, 100, 16),
       QStringLiteral("line of best fit"), sans(10.5, QFont::Bold, true), blue);
  // Picture y grows downwards, so a smaller y means the label is above the line. The sign then
  // lets the arrow leave the label on the side facing the line and stop 4 pixels short of it. At
  // 20.5° the line is near $463, so a label at $260 stands below and its arrow points up.
  const double side = label.y() < onLine.y() ? 1 : -1;
  arrow(p, label + QPointF(0, 8 * side), onLine - QPointF(0, 4 * side), blue,
        1.2, Qt::SolidLine, 5);
}

// Puts down the parts that the three ice cream charts share, in an order that keeps the axis lines
// on top of the grid. The sales axis starts at a.y0, which is $100 in these charts and not 0.
void iceCreamAxes(QPainter& p, const Axes& a, double yStep, double xStep,
                  double xFrom) {
  gridLines(p, a, yStep);
  yLabels(p, a, yStep, sans(10), QStringLiteral("$"));
  axisLines(p, a);
  xLabels(p, a, xFrom, a.x1, xStep, sans(10), kDegree);
}

paint::Register image41("step3/Image41.jpg", 350, 221, [](QPainter& p) {
  backdrop(p, 13, 104, 69);
  // The last line of the text above (Label48) reaches into the top rows.
  labelLine(p, QPointF(104, 69), QPointF(106, 16), 2,
            QStringLiteral("This scatter plot shows its figures for the last 12 days:"),
            cambria(15, true, true), QColor(0x80, 0x00, 0x80));
  card(p, QRectF(1.5, 4.5, 346, 214), 8);
  text(p, QRectF(0, 8, 350, 18), QStringLiteral("Ice Cream Sales vs Temperature"),
       sans(13, QFont::Bold), kInk);
  const Axes a{QRectF(56, 30, 280, 148), 10, 26, 100, 700};
  iceCreamAxes(p, a, 100, 2, 10);
  // The order is line, points, name: the points cover the line, and the arrow of the name ends
  // close to the line last.
  trendLine(p, a, 11, 26);
  scatter(p, a);
  nameTrendLine(p, a, 20.5, 260);
  text(p, QRectF(56, 197, 280, 16),
       QStringLiteral("Temperature (") + kDegree + QStringLiteral("C)"),
       sans(11, QFont::Bold), QColor(0x4a, 0x52, 0x66));
  verticalText(p, QPointF(13, a.plot.center().y()), QStringLiteral("Sales ($)"),
               sans(11, QFont::Bold), QColor(0x4a, 0x52, 0x66));
});

// Arrows that read the trend line at a temperature: up from the axis to
// the line, then across to the sales axis, with both values marked.
void reading(QPainter& p, const Axes& a, double celsius, int dollars) {
  const QPointF onAxis = a.at(celsius, a.y0);
  const QPointF onLine = a.at(celsius, trend().at(celsius));
  // The second arrow runs level, so it ends at exactly the height of the line's value. The dollars
  // passed in are only printed; they must be the line's own value, suitably rounded, or the tag
  // and the arrow disagree.
  const QPointF onSales(a.plot.left(), onLine.y());
  arrow(p, onAxis, onLine, kAccent, 1.6, Qt::DashLine);
  arrow(p, onLine, onSales, kAccent, 1.6, Qt::DashLine);
  p.setPen(QPen(QColor(255, 255, 255), 1.2));
  p.setBrush(kAccent);
  // Drawn after both arrows, the dot hides the first one's head and the start of the second.
  p.drawEllipse(onLine, 3.8, 3.8);
  // The values stand inside the plot, clear of the axes' own numbers.
  tag(p, onAxis + QPointF(celsius < (a.x0 + a.x1) / 2 ? 18 : -18, -11),
      QString::number(celsius) + kDegree, sans(11, QFont::Bold), kAccent,
      QColor(0xff, 0xee, 0xee));
  tag(p, onSales + QPointF(24, -11), QStringLiteral("$") + QString::number(dollars),
      sans(11, QFont::Bold), kAccent, QColor(0xff, 0xee, 0xee));
}

paint::Register image44("step3/Image44.jpg", 336, 180, [](QPainter& p) {
  backdrop(p, 14, 80, 108);
  card(p, QRectF(1.5, 1.5, 332, 176), 8);
  const Axes a{QRectF(50, 10, 272, 132), 10, 26, 100, 700};
  iceCreamAxes(p, a, 100, 2, 10);
  trendLine(p, a, 11, 26);
  scatter(p, a);
  nameTrendLine(p, a, 17.5, 610);
  // The value is rounded to the nearest ten dollars by dividing, rounding and multiplying back. At
  // 21° the fit gives almost exactly 480, and the tag reads $480.
  reading(p, a, 21, static_cast<int>(std::lround(trend().at(21) / 10) * 10));
  text(p, QRectF(50, 160, 272, 14),
       QStringLiteral("Temperature (") + kDegree + QStringLiteral("C)"),
       sans(10.5, QFont::Bold), QColor(0x4a, 0x52, 0x66));
});

paint::Register image47("step3/Image47.jpg", 397, 200, [](QPainter& p) {
  backdrop(p, 15, 59, 88);
  card(p, QRectF(1.5, 1.5, 393, 196), 8);
  // The temperature axis goes on to 30 and the sales axis to 800 to make room for a reading beyond
  // the data. The line's last point, at 29.6°, comes to about $770.
  const Axes a{QRectF(56, 10, 328, 152), 10, 30, 100, 800};
  iceCreamAxes(p, a, 100, 2, 10);
  // The line through the data, then on past the hottest day, dashed.
  double hottest = 0;
  for (const Day& d : kIceCream) hottest = std::max(hottest, d.celsius);
  // The solid part ends at the warmest day, 24.8°, and the dashed part starts from the same point,
  // so they join without a gap.
  trendLine(p, a, 11, hottest);
  trendLine(p, a, hottest, 29.6, Qt::DashLine);
  scatter(p, a);
  // 29° lies past the warmest day, so this reading falls on the dashed part. The fit gives almost
  // exactly 750 there.
  reading(p, a, 29, static_cast<int>(std::lround(trend().at(29) / 10) * 10));
  text(p, QRectF(56, 180, 328, 14),
       QStringLiteral("Temperature (") + kDegree + QStringLiteral("C)"),
       sans(10.5, QFont::Bold), QColor(0x4a, 0x52, 0x66));
});

// --------------------------------------------- slide 16: correlation

// A fixed pseudo-random sequence, so every run paints the same points.
struct Random {
  std::uint32_t state;
  double next() {
    // The unsigned 32 bit state wraps around by definition, so the same seed gives the same
    // sequence on any platform. Library generators' distributions do not promise that.
    state = state * 1664525u + 1013904223u;
    // Drops the lowest 8 bits and divides the other 24 by 2 to the 24th, which gives a value from
    // 0 up to but not including 1.
    return (state >> 8) / double(1 << 24);
  }
  double normal() {
    // Turns two even draws into one normally distributed value. The lower limit is needed because
    // next can return 0, whose logarithm is minus infinity. The two draws are made in this order,
    // u first, and swapping them would move the points.
    const double u = std::max(next(), 1e-9), v = next();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
  }
};

// Points whose sample correlation is exactly r, in -1..1 on both axes.
std::vector<QPointF> correlated(double r, std::uint32_t seed) {
  // Each plot starts its own sequence from its seed, so the points of one do not depend on how
  // many values another has used.
  Random rnd{seed};
  const int n = 26;
  std::vector<double> x(n), e(n);
  for (int i = 0; i < n; ++i) {
    // The x values are spread evenly over -1 to 1 and shaken by at most 0.025 either way. The
    // spacing is 2 / 26 = 0.077, so they stay in rising order and the first remains the smallest.
    x[i] = (i + 0.5) / n * 2 - 1 + (rnd.next() - 0.5) * 0.05;
    e[i] = rnd.normal();
  }
  auto centre = [](std::vector<double>& v) {
    double m = 0;
    for (double a : v) m += a;
    m /= v.size();
    for (double& a : v) a -= m;
  };
  auto dot = [](const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
  };
  centre(x);
  centre(e);
  // Take out of e what goes with x, then scale both to one length.
  const double k = dot(e, x) / dot(x, x);
  for (int i = 0; i < n; ++i) e[i] -= k * x[i];
  const double lx = std::sqrt(dot(x, x)), le = std::sqrt(dot(e, e));
  std::vector<QPointF> points;
  double reach = 0;
  std::vector<double> y(n);
  for (int i = 0; i < n; ++i) {
    // With both parts at length 1 and at right angles, y also has length 1 and its product with x
    // is exactly r. For r = 0.5 the noise has weight 0.866; for r = 1 or -1 it has none and the
    // points form a straight line. The max guards against a root of a tiny negative number.
    y[i] = r * x[i] / lx + std::sqrt(std::max(0.0, 1 - r * r)) * e[i] / le;
    reach = std::max(reach, std::abs(y[i]));
  }
  // x[0] is the leftmost point, so this puts it at -0.92. The y values are scaled by their largest
  // size to the same 0.92. Multiplying an axis by a positive factor leaves the correlation
  // unchanged, so this can be done last.
  const double xs = 1 / std::abs(x[0]) * 0.92;
  for (int i = 0; i < n; ++i)
    points.push_back(QPointF(x[i] * xs, y[i] / reach * 0.92));
  return points;
}

paint::Register image50("step3/Image50.jpg", 500, 107, [](QPainter& p) {
  backdrop(p, 16, 8, 168);
  card(p, QRectF(1.5, 1.5, 496, 103), 8);
  const struct {
    const char* name;
    double r;
    QColor colour;
  } plots[7] = {
      {"Perfect\npositive", 1.0, QColor(0x1a, 0x8a, 0x4a)},
      {"High\npositive", 0.9, QColor(0x2a, 0x9a, 0x5a)},
      {"Moderate\npositive", 0.5, QColor(0x6a, 0xa8, 0x3a)},
      {"No\ncorrelation", 0.0, QColor(0x6a, 0x6a, 0x7a)},
      {"Moderate\nnegative", -0.5, QColor(0xd0, 0x7a, 0x2a)},
      {"High\nnegative", -0.9, QColor(0xd0, 0x4a, 0x2a)},
      {"Perfect\nnegative", -1.0, QColor(0xc0, 0x2a, 0x2a)},
  };
  const double step = 496.0 / 7;
  for (int i = 0; i < 7; ++i) {
    const double cx = 1.5 + step * (i + 0.5);
    const QRectF frame(cx - 27, 6, 54, 50);
    p.setPen(QPen(kLine, 1.0));
    p.setBrush(QColor(0xf6, 0xf9, 0xfe));
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(plots[i].colour);
    // The seed depends on the plot's position in the list, so each has its own cloud and
    // reordering the list changes the points. The y value is subtracted so that a positive
    // correlation rises to the right. Points reach about 0.92 x 24 + 1.9 = 24 pixels from the
    // centre, inside the frame's 27.
    for (const QPointF& v : correlated(plots[i].r, 17u + 31u * i))
      p.drawEllipse(QPointF(cx + v.x() * 24, frame.center().y() - v.y() * 22),
                    1.9, 1.9);
    text(p, QRectF(cx - step / 2, 58, step, 26), QString::fromLatin1(plots[i].name),
         narrow(11.5, QFont::Bold), kInk);
    // Whole values are shown without decimals and the others with one: 1, 0.9, 0.5, 0 and the
    // negatives with a true minus sign.
    text(p, QRectF(cx - step / 2, 85, step, 16), number(plots[i].r, plots[i].r == std::round(plots[i].r) ? 0 : 1),
         sans(12, QFont::Bold), plots[i].colour.darker(120));
  }
});

// ------------------------------------------------ slide 17: pictograph

// An apple, or its left half, in a box of about 22 x 22 at a point.
void apple(QPainter& p, QPointF at, bool half) {
  p.save();
  p.translate(at);
  // The clip keeps only what lies left of the middle and is set after the move, so it is relative
  // to the apple. The same drawing code thus serves both forms, and the left half matches a whole
  // apple exactly.
  if (half) p.setClipRect(QRectF(-12, -14, 12, 28));
  QPainterPath body;
  // The outline is one closed run of curves from the dip at the top, down the right side, over the
  // notch below and up the left.
  body.moveTo(0, -6);
  body.cubicTo(4, -11, 12, -9, 11, 0);
  body.cubicTo(10, 8, 5, 11, 2, 10);
  body.cubicTo(1, 9.5, -1, 9.5, -2, 10);
  body.cubicTo(-5, 11, -10, 8, -11, 0);
  body.cubicTo(-12, -9, -4, -11, 0, -6);
  QRadialGradient g(QPointF(-4, -4), 14);
  g.setColorAt(0.0, QColor(0xff, 0x7a, 0x6a));
  g.setColorAt(0.6, QColor(0xd8, 0x22, 0x1c));
  g.setColorAt(1.0, QColor(0x9a, 0x10, 0x0c));
  p.setPen(QPen(QColor(0x7a, 0x0c, 0x08), 0.9));
  p.setBrush(g);
  p.drawPath(body);
  p.setPen(QPen(QColor(0x5a, 0x36, 0x14), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, -6), QPointF(1.5, -12));
  QPainterPath leaf;
  leaf.moveTo(1.5, -10);
  leaf.cubicTo(4, -15, 9, -14, 10, -12);
  leaf.cubicTo(8, -9, 4, -9, 1.5, -10);
  p.setPen(QPen(QColor(0x1e, 0x6a, 0x1e), 0.7));
  p.setBrush(QColor(0x3a, 0xa0, 0x3a));
  p.drawPath(leaf);
  p.restore();
  if (half) {
    p.save();
    p.setPen(QPen(QColor(0x7a, 0x0c, 0x08), 1.0, Qt::DashLine));
    // The dashed cut edge is drawn after the clip has ended; under the clip only the left half of
    // its width would show. Painter coordinates are absolute again here, hence the added position.
    p.drawLine(at + QPointF(0, -6), at + QPointF(0, 10));
    p.restore();
  }
}

paint::Register image53("step3/Image53.jpg", 370, 153, [](QPainter& p) {
  backdrop(p, 17, 88, 133);
  card(p, QRectF(1.5, 1.5, 366, 149), 8);
  const struct {
    const char* month;
    int apples;
  } sold[4] = {{"January", 35}, {"February", 20}, {"March", 45}, {"April", 55}};
  const double top = 8, row = 26, split = 96;
  for (int i = 0; i < 4; ++i) {
    const double y = top + i * row;
    p.fillRect(QRectF(6, y, 356, row), i % 2 ? QColor(255, 255, 255)
                                              : QColor(0xf3, 0xf6, 0xfb));
    text(p, QRectF(14, y, split - 18, row), QString::fromLatin1(sold[i].month),
         sans(13, QFont::Bold), kInk, Qt::AlignLeft | Qt::AlignVCenter);
    // One whole apple per ten, then a half if five remain: 35 gives three and a half, 20 gives
    // two. Sales must be multiples of 5, as any other remainder is not drawn. The half takes the
    // next place in the row, 27 pixels after the last whole one.
    const int whole = sold[i].apples / 10;
    for (int k = 0; k < whole; ++k)
      apple(p, QPointF(split + 16 + k * 27, y + row / 2 + 1), false);
    if (sold[i].apples % 10 == 5)
      apple(p, QPointF(split + 16 + whole * 27, y + row / 2 + 1), true);
  }
  p.setPen(QPen(kLine, 1.0));
  p.drawLine(QPointF(split, top), QPointF(split, top + 4 * row));
  p.setPen(QPen(QColor(0x4a, 0x5a, 0x7a), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(6, top, 356, 4 * row));

  // The key.
  const double ky = top + 4 * row + 8, kh = 30;
  p.setPen(QPen(QColor(0xc0, 0x90, 0x30), 1.0));
  p.setBrush(QColor(0xff, 0xf6, 0xdc));
  p.drawRoundedRect(QRectF(40, ky, 290, kh), 6, 6);
  text(p, QRectF(48, ky, 40, kh), QStringLiteral("Key:"), sans(13, QFont::Bold),
       kInk, Qt::AlignLeft | Qt::AlignVCenter);
  apple(p, QPointF(100, ky + kh / 2 + 1), false);
  text(p, QRectF(114, ky, 90, kh), QStringLiteral("= 10 apples"),
       sans(13, QFont::Bold), kInk, Qt::AlignLeft | Qt::AlignVCenter);
  apple(p, QPointF(222, ky + kh / 2 + 1), true);
  text(p, QRectF(232, ky, 90, kh), QStringLiteral("= 5 apples"),
       sans(13, QFont::Bold), kInk, Qt::AlignLeft | Qt::AlignVCenter);
});

// --------------------------------------------- slide 18: newspapers

// Papers sold on ten days, as the lesson text lists them.
const int kPapers[10] = {22, 20, 18, 23, 20, 25, 22, 20, 18, 20};

// Counts the days whose sales lie between the two limits, both included; the comparison adds 1 or
// 0. For 20 to 24 it finds 7 days, for 18 to 18 it finds 2. A range with from above to gives 0.
int papersSold(int from, int to) {
  int n = 0;
  for (int v : kPapers) n += v >= from && v <= to;
  return n;
}

paint::Register image56("step3/Image56.jpg", 203, 204, [](QPainter& p) {
  backdrop(p, 18, 104, 136);
  // The first line of the text above (Label70) reaches into the top rows.
  labelLine(p, QPointF(104, 136), QPointF(41, 119), 0,
            QStringLiteral("Let us count how many of each number"),
            cambria(15, true, true), QColor(0x80, 0x00, 0x80));
  // The control shows 202 x 202.
  Table t;
  t.box = QRectF(1, 4, 198, 195);
  t.widths = {99, 99};
  t.rows = {{QStringLiteral("Papers Sold"), QStringLiteral("Frequency")}};
  // Each number from 18 to 25 gets a row, also those that never occur: 19, 21 and 24 show a
  // frequency of 0. The frequencies add up to the ten days as long as the range covers the
  // smallest and largest value.
  for (int v = 18; v <= 25; ++v)
    t.rows.push_back({QString::number(v), QString::number(papersSold(v, v))});
  t.body = narrow(15, QFont::Bold);
  t.head = narrow(15, QFont::Bold);
  drawTable(p, t);
});

paint::Register image57("step3/Image57.jpg", 170, 82, [](QPainter& p) {
  backdrop(p, 18, 318, 160);
  Table t;
  t.box = QRectF(1, 1, 166, 78);
  t.widths = {84, 82};
  t.rows = {{QStringLiteral("Papers Sold"), QStringLiteral("Frequency")}};
  // Groups of five numbers: 15–19, 20–24 and 25–29, with frequencies 2, 7 and 1. Since both limits
  // count, the upper one is from + 4; with from + 5 a day could fall into two groups.
  for (int from = 15; from <= 25; from += 5)
    t.rows.push_back({QString::number(from) + QString(QChar(0x2013)) +
                          QString::number(from + 4),
                      QString::number(papersSold(from, from + 4))});
  t.body = narrow(14, QFont::Bold);
  t.head = narrow(14, QFont::Bold);
  drawTable(p, t);
});

// ---------------------------------------- slide 19: stem and leaf plot

paint::Register image59("step3/Image59.jpg", 300, 202, [](QPainter& p) {
  backdrop(p, 19, 16, 92);
  card(p, QRectF(1.5, 1.5, 296, 198), 8);
  const int scores[10] = {15, 16, 21, 23, 23, 26, 26, 30, 32, 41};
  // Must be one of the scores, or the rings and the curve would be placed around the picture's
  // corner. The captions for stem and leaf further down are fixed text and have to be changed
  // along with it.
  const int marked = 32;

  // The list of scores, 32 ringed. Its heading names them scores, so the
  // slide's text may call them so.
  const QFont list = sans(14, QFont::Bold);
  const QFontMetricsF m(list);
  QStringList parts;
  for (int s : scores) parts << QString::number(s);
  const QString comma = QStringLiteral(", ");
  const QString heading = QStringLiteral("Scores:");
  const double headingWidth = m.horizontalAdvance(heading);
  const double gap = m.horizontalAdvance(QLatin1Char(' ')) * 1.5;
  // The whole line is measured before anything is drawn, so that it can be centred in the 300
  // pixels. It is then written piece by piece, because one score has its own colour, and x moves
  // on by the measured width of each piece.
  double width = headingWidth + gap + m.horizontalAdvance(parts.join(comma));
  double x = (300 - width) / 2;
  const double y = 22;
  text(p, QRectF(x, y - 10, headingWidth, 20), heading, list, kHeader,
       Qt::AlignLeft | Qt::AlignVCenter);
  x += headingWidth + gap;
  QPointF markedAt;
  for (int i = 0; i < 10; ++i) {
    const QString s = parts[i];
    const double w = m.horizontalAdvance(s);
    // Remembers the middle of the marked number; the ring is drawn after the loop, and the curve
    // starts from it.
    if (scores[i] == marked) markedAt = QPointF(x + w / 2, y);
    text(p, QRectF(x, y - 10, w, 20), s, list,
         scores[i] == marked ? kAccent : kInk, Qt::AlignLeft | Qt::AlignVCenter);
    x += w;
    if (i < 9) {
      text(p, QRectF(x, y - 10, 20, 20), comma, list, kInk,
           Qt::AlignLeft | Qt::AlignVCenter);
      x += m.horizontalAdvance(comma);
    }
  }
  p.setPen(QPen(kAccent, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(markedAt, 12.5, 10.5);

  // The plot: stems down the left, leaves across.
  const double top = 52, row = 34, stemX = 80, stemW = 50;
  text(p, QRectF(stemX, top - 4, stemW, 18), QStringLiteral("Stem"),
       sans(13, QFont::Bold), kHeader);
  text(p, QRectF(stemX + stemW + 10, top - 4, 120, 18), QStringLiteral("Leaf"),
       sans(13, QFont::Bold), kHeader, Qt::AlignLeft | Qt::AlignVCenter);
  // The level line under the headings. The rows are counted from here, so moving top moves the
  // whole plot.
  const double first = top + 18;
  p.setPen(QPen(kInk, 1.6));
  p.drawLine(QPointF(stemX + stemW, first), QPointF(stemX + stemW, first + 4 * row - 4));
  p.drawLine(QPointF(stemX, first), QPointF(stemX + stemW + 140, first));
  QPointF stemMark, leafMark;
  for (int stem = 1; stem <= 4; ++stem) {
    const double ry = first + (stem - 1) * row + row / 2 - 2;
    text(p, QRectF(stemX, ry - 12, stemW - 6, 24), QString::number(stem),
         sans(19, QFont::Bold), kInk, Qt::AlignRight | Qt::AlignVCenter);
    double lx = stemX + stemW + 14;
    for (int s : scores) {
      // A whole-number division by 10 gives the stem and the remainder the leaf: 23 belongs to
      // stem 2 with leaf 3. Equal scores each get a leaf, so 23 appears as two 3s. The leaves come
      // out in rising order only because the list of scores is sorted, and only scores from 10 to
      // 49 find a stem here.
      if (s / 10 != stem) continue;
      const bool mark = s == marked;
      text(p, QRectF(lx, ry - 12, 18, 24), QString::number(s % 10),
           sans(19, QFont::Bold), mark ? kAccent : kInk);
      if (mark) {
        // For 32 this is the second leaf of stem 3: x = 80 + 50 + 14 + 22 + 9 = 175 at height 153.
        // Both marks are kept for the rings, the captions and the end of the curve.
        leafMark = QPointF(lx + 9, ry);
        stemMark = QPointF(stemX + stemW - 16, ry);
      }
      lx += 22;
    }
  }
  p.setPen(QPen(kAccent, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(leafMark, 12, 13);
  p.drawEllipse(stemMark, 12, 13);
  text(p, QRectF(4, stemMark.y() - 9, 54, 18), QStringLiteral("stem 3"),
       sans(11, QFont::Bold), kAccent, Qt::AlignRight | Qt::AlignVCenter);
  text(p, QRectF(leafMark.x() + 16, leafMark.y() - 9, 60, 18),
       QStringLiteral("leaf 2"), sans(11, QFont::Bold), kAccent,
       Qt::AlignLeft | Qt::AlignVCenter);
  // From the ringed score down to its place in the plot.
  // Around the right of the leaves, so it crosses none of them.
  const QPointF from = markedAt + QPointF(14, 3);
  // The target is the upper right edge of the leaf's ring, so the arrow touches the ring and
  // leaves the digit free.
  const QPointF to = leafMark + QPointF(9, -10);
  QPainterPath curve;
  curve.moveTo(from);
  // Both control points lie at x = 296, close to the right edge of the picture, and pull the curve
  // outwards. It ends up and to the right of the target, at the same slant as the arrow head.
  curve.cubicTo(QPointF(296, from.y() + 14), QPointF(296, to.y() - 36),
                to + QPointF(14, -14));
  p.setPen(QPen(kAccent, 1.4, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
  p.setPen(QPen(kAccent, 1.4));
  // The last piece is solid, so that the shaft meets the head without a dash gap. It stops short
  // of the tip, under the head.
  p.drawLine(to + QPointF(14, -14), to + QPointF(4, -4));
  arrowHead(p, to, to + QPointF(14, -14), 6, kAccent);
});

}  // namespace
