// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Pictures of the Step 1 window: the topic list, the phrase view and its
// arrows, hourglass and the buttons beside "In English:". The arrow and hourglass pictures first paint the
// phrase view's background shifted by their own place, so they sit on it
// without a visible edge.
#include "paint.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

QPainterPath circle(QPointF centre, double r) {
  QPainterPath path;
  path.addEllipse(centre, r, r);
  return path;
}

const QRectF kWhole(0, 0, 800, 500);

// The phrase view: dark purple, a little lighter in the middle where the
// phrases stand, so the yellow, pink and red texts keep their contrast.
void paintPhraseField(QPainter& p) {
  QLinearGradient base(0, 0, 0, 500);
  base.setColorAt(0.0, QColor(0x2c, 0x0c, 0x48));
  base.setColorAt(1.0, QColor(0x18, 0x05, 0x2c));
  p.fillRect(kWhole, base);
  QRadialGradient light(QPointF(400, 250), 430);
  light.setColorAt(0.0, QColor(150, 90, 220, 34));
  light.setColorAt(1.0, QColor(150, 90, 220, 0));
  p.fillRect(kWhole, light);
}

// ---------------------------------------------------------- topic list

// The top-left corners of the twelve topic hot spots, each 139 x 28.
const QPoint kHotSpots[12] = {
    {56, 53},  {56, 84},  {56, 115}, {56, 146}, {56, 178}, {56, 209},
    {56, 244}, {55, 278}, {55, 310}, {55, 343}, {55, 377}, {56, 409},
};

// The ring frames the prompt "Choose one of these parts!".
const QPointF kRingCentre(566, 246);
const double kRingRadius = 160;

void paintTopicButton(QPainter& p, QPoint at, int number) {
  const QRectF box(at.x() + 0.5, at.y() + 0.5, 138, 27);
  p.save();
  // Drop shadow to the lower right makes the button stand out.
  QPainterPath shadow;
  shadow.addRoundedRect(box.translated(2, 2.5), 5, 5);
  paint::Glow(p, shadow, QColor(6, 0, 16, 150), 2, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(6, 0, 16, 150));
  p.drawPath(shadow);

  QPainterPath face;
  face.addRoundedRect(box, 5, 5);
  QLinearGradient fill(0, box.top(), 0, box.bottom());
  fill.setColorAt(0.0, QColor(0x8c, 0x78, 0xf0));
  fill.setColorAt(0.48, QColor(0x5a, 0x44, 0xcc));
  fill.setColorAt(0.52, QColor(0x48, 0x30, 0xb4));
  fill.setColorAt(1.0, QColor(0x30, 0x1c, 0x88));
  p.setBrush(fill);
  p.setPen(QPen(QColor(0x14, 0x08, 0x3c), 1.0));
  p.drawPath(face);

  // Raised bevel: light top and left, dark bottom and right.
  const QRectF inner = box.adjusted(1.5, 1.5, -1.5, -1.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 150), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(inner.left() + 3, inner.top()),
             QPointF(inner.right() - 3, inner.top()));
  p.drawLine(QPointF(inner.left(), inner.top() + 3),
             QPointF(inner.left(), inner.bottom() - 3));
  p.setPen(QPen(QColor(10, 0, 40, 140), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(inner.left() + 3, inner.bottom()),
             QPointF(inner.right() - 3, inner.bottom()));
  p.drawLine(QPointF(inner.right(), inner.top() + 3),
             QPointF(inner.right(), inner.bottom() - 3));

  const QFont font = paint::Font("Carlito", 16, QFont::Bold, false, 1.5);
  QPainterPath text = paint::CentredText(
      QStringLiteral("PART \u2116%1").arg(number), font, box.center());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 0, 50, 170));
  p.drawPath(text.translated(1, 1.2));
  p.setBrush(QColor(0xff, 0xf4, 0xd0));
  p.drawPath(text);
  paint::NoteText(p, text.boundingRect(), QStringLiteral("PART \u2116%1").arg(number));
  p.restore();
}

void paintTopicList(QPainter& p) {
  QLinearGradient base(0, 0, 800, 500);
  base.setColorAt(0.0, QColor(0x34, 0x0e, 0x52));
  base.setColorAt(1.0, QColor(0x16, 0x04, 0x2a));
  p.fillRect(kWhole, base);
  QRadialGradient light(kRingCentre, 330);
  light.setColorAt(0.0, QColor(90, 110, 255, 40));
  light.setColorAt(1.0, QColor(90, 110, 255, 0));
  p.fillRect(kWhole, light);

  // The blue ring: a deep blue band with a faint halo, dark enough that
  // the yellow hover texts stay readable where they cross it.
  const QPainterPath path = circle(kRingCentre, kRingRadius);
  paint::Glow(p, path, QColor(60, 110, 255, 110), 12, 10);
  QPainterPath band = circle(kRingCentre, kRingRadius + 5)
                          .subtracted(circle(kRingCentre, kRingRadius - 5));
  QLinearGradient ringFill(0, kRingCentre.y() - kRingRadius, 0,
                           kRingCentre.y() + kRingRadius);
  ringFill.setColorAt(0.0, QColor(0x5a, 0x8c, 0xff));
  ringFill.setColorAt(0.5, QColor(0x24, 0x48, 0xd0));
  ringFill.setColorAt(1.0, QColor(0x12, 0x26, 0x8a));
  p.setPen(QPen(QColor(0x08, 0x0c, 0x40), 1.0));
  p.setBrush(ringFill);
  p.drawPath(band);
  p.setPen(QPen(QColor(120, 170, 255, 90), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(circle(kRingCentre, kRingRadius - 16));

  // A dark tray behind the column of buttons. It has no edge on the right,
  // where the hover texts begin right beside the buttons.
  QPainterPath tray;
  tray.addRoundedRect(QRectF(40, 38, 190, 414), 14, 14);
  QLinearGradient trayFill(40, 0, 230, 0);
  trayFill.setColorAt(0.0, QColor(8, 2, 24, 170));
  trayFill.setColorAt(0.75, QColor(8, 2, 24, 120));
  trayFill.setColorAt(1.0, QColor(8, 2, 24, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(trayFill);
  p.drawPath(tray);
  QLinearGradient edge(40, 0, 230, 0);
  edge.setColorAt(0.0, QColor(110, 140, 255, 150));
  edge.setColorAt(0.6, QColor(110, 140, 255, 60));
  edge.setColorAt(0.8, QColor(110, 140, 255, 0));
  p.setPen(QPen(QBrush(edge), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tray);

  for (int k = 0; k < 12; ++k) paintTopicButton(p, kHotSpots[k], k + 1);
}

// --------------------------------------------------------------- arrows

// Arrow centres in the window: the plain and the highlighted picture of one
// arrow share it, so the highlight grows in place.
const QPointF kLeftArrow(76, 256);
const QPointF kRightArrow(721, 256);

void paintArrow(QPainter& p, QPointF centre, bool pointsRight, bool bright) {
  p.save();
  p.translate(centre);
  const double outer = bright ? 56 : 54;
  const double inner = outer - 11;

  if (bright)
    paint::Glow(p, circle(QPointF(0, 0), outer), QColor(255, 160, 70, 210), 4.5, 8);
  else
    paint::Glow(p, circle(QPointF(1.5, 3), outer), QColor(4, 0, 12, 140), 3, 6);

  // The ring.
  QPainterPath band =
      circle(QPointF(0, 0), outer).subtracted(circle(QPointF(0, 0), inner));
  QLinearGradient ring(0, -outer, 0, outer);
  ring.setColorAt(0.0, bright ? QColor(0x8c, 0xb4, 0xff)
                              : QColor(0x4a, 0x6a, 0xd8));
  ring.setColorAt(0.5, bright ? QColor(0x2c, 0x56, 0xe8)
                              : QColor(0x1a, 0x2c, 0x9a));
  ring.setColorAt(1.0, bright ? QColor(0x18, 0x30, 0xa0)
                              : QColor(0x0a, 0x12, 0x56));
  p.setPen(QPen(QColor(0x04, 0x06, 0x2a), 1.0));
  p.setBrush(ring);
  p.drawPath(band);

  // The dark disc inside the ring.
  QRadialGradient disc(QPointF(0, -inner * 0.3), inner * 1.2);
  disc.setColorAt(0.0, bright ? QColor(0x22, 0x2c, 0x80)
                              : QColor(0x18, 0x1c, 0x5c));
  disc.setColorAt(1.0, QColor(0x06, 0x06, 0x2a));
  p.setBrush(disc);
  p.drawPath(circle(QPointF(0, 0), inner));

  // Gloss over the top of the ring.
  QPainterPath sheen = band.intersected(circle(QPointF(0, -outer * 0.45),
                                               outer * 0.75));
  QLinearGradient shine(0, -outer, 0, 0);
  shine.setColorAt(0.0, QColor(255, 255, 255, bright ? 170 : 110));
  shine.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(shine);
  p.drawPath(sheen);

  // The arrow, drawn pointing right and mirrored for the left one.
  if (!pointsRight) p.scale(-1, 1);
  QPainterPath arrow;
  arrow.moveTo(-31, -10);
  arrow.lineTo(3, -10);
  arrow.lineTo(3, -26);
  arrow.lineTo(34, 0);
  arrow.lineTo(3, 26);
  arrow.lineTo(3, 10);
  arrow.lineTo(-31, 10);
  arrow.closeSubpath();
  paint::Glow(p, arrow.translated(1.5, 2.5), QColor(0, 0, 0, 160), 2, 4);
  QLinearGradient fill(0, -26, 0, 26);
  fill.setColorAt(0.0, bright ? QColor(0xff, 0xd0, 0x70)
                              : QColor(0xff, 0x9c, 0x40));
  fill.setColorAt(0.5, bright ? QColor(0xff, 0x78, 0x28)
                              : QColor(0xf0, 0x56, 0x14));
  fill.setColorAt(1.0, bright ? QColor(0xe8, 0x30, 0x10)
                              : QColor(0xb8, 0x20, 0x08));
  p.setPen(QPen(QColor(0x5a, 0x0c, 0x00), 1.6, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(arrow);
  QPainterPath top;
  top.addRect(QRectF(-40, -30, 80, 28));
  QLinearGradient shineArrow(0, -26, 0, -2);
  shineArrow.setColorAt(0.0, QColor(255, 255, 255, bright ? 150 : 110));
  shineArrow.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(shineArrow);
  p.drawPath(arrow.intersected(top));
  p.restore();
}

// An arrow picture: the phrase view's background at its place, then the
// arrow about the shared centre.
void paintArrowPicture(QPainter& p, QPoint at, bool pointsRight,
                       bool bright) {
  p.translate(-at);
  paintPhraseField(p);
  paintArrow(p, pointsRight ? kRightArrow : kLeftArrow, pointsRight, bright);
}

// ------------------------------------------------------------- hourglass

void paintHourglass(QPainter& p) {
  const QPointF c(30, 40);  // the waist
  const double halfW = 16, halfH = 30;

  // Glass: two bulbs meeting at a narrow waist.
  QPainterPath glass;
  glass.moveTo(c.x() - halfW, c.y() - halfH);
  glass.cubicTo(c.x() - halfW, c.y() - 10, c.x() - 3, c.y() - 6, c.x() - 2,
                c.y());
  glass.cubicTo(c.x() - 3, c.y() + 6, c.x() - halfW, c.y() + 10,
                c.x() - halfW, c.y() + halfH);
  glass.lineTo(c.x() + halfW, c.y() + halfH);
  glass.cubicTo(c.x() + halfW, c.y() + 10, c.x() + 3, c.y() + 6, c.x() + 2,
                c.y());
  glass.cubicTo(c.x() + 3, c.y() - 6, c.x() + halfW, c.y() - 10,
                c.x() + halfW, c.y() - halfH);
  glass.closeSubpath();

  QLinearGradient glassFill(c.x() - halfW, 0, c.x() + halfW, 0);
  glassFill.setColorAt(0.0, QColor(170, 210, 255, 70));
  glassFill.setColorAt(0.3, QColor(230, 245, 255, 120));
  glassFill.setColorAt(1.0, QColor(120, 160, 230, 60));
  p.setPen(Qt::NoPen);
  p.setBrush(glassFill);
  p.drawPath(glass);

  // Sand: what is left above, a heap below and the thin falling stream.
  QLinearGradient sand(0, c.y() - halfH, 0, c.y() + halfH);
  sand.setColorAt(0.0, QColor(0xff, 0xd8, 0x70));
  sand.setColorAt(1.0, QColor(0xe0, 0x98, 0x28));
  p.setBrush(sand);
  QPainterPath upper;
  upper.addRect(QRectF(c.x() - halfW, c.y() - 13, 2 * halfW, 13));
  p.drawPath(glass.intersected(upper));
  QPainterPath heap;
  heap.moveTo(c.x() - halfW, c.y() + halfH);
  heap.cubicTo(c.x() - 10, c.y() + 18, c.x() - 4, c.y() + 13, c.x(),
               c.y() + 13);
  heap.cubicTo(c.x() + 4, c.y() + 13, c.x() + 10, c.y() + 18,
               c.x() + halfW, c.y() + halfH);
  heap.closeSubpath();
  p.drawPath(glass.intersected(heap));
  p.setPen(QPen(QColor(0xf4, 0xc0, 0x50), 1.2));
  p.drawLine(c, c + QPointF(0, 13));

  // Glass outline and a highlight down the left bulb.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 225, 255, 200), 1.2));
  p.drawPath(glass);
  p.setPen(QPen(QColor(255, 255, 255, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
  QPainterPath streak;
  streak.moveTo(c.x() - halfW + 4, c.y() - halfH + 5);
  streak.cubicTo(c.x() - halfW + 4, c.y() - 14, c.x() - 7, c.y() - 8,
                 c.x() - 5, c.y() - 5);
  p.drawPath(streak);

  // Wooden frame: two caps joined by turned posts.
  QLinearGradient wood(0, 0, 60, 0);
  wood.setColorAt(0.0, QColor(0x6a, 0x34, 0x10));
  wood.setColorAt(0.35, QColor(0xc8, 0x80, 0x3c));
  wood.setColorAt(1.0, QColor(0x5a, 0x2a, 0x0c));
  p.setPen(QPen(QColor(0x30, 0x14, 0x04), 1.0));
  p.setBrush(wood);
  for (double x : {c.x() - halfW - 5, c.x() + halfW + 2})
    p.drawRoundedRect(QRectF(x, c.y() - halfH, 3, 2 * halfH), 1.5, 1.5);
  p.drawRoundedRect(QRectF(c.x() - halfW - 9, c.y() - halfH - 7,
                           2 * halfW + 18, 7), 3, 3);
  p.drawRoundedRect(QRectF(c.x() - halfW - 9, c.y() + halfH,
                           2 * halfW + 18, 7), 3, 3);
}

// ------------------------------------------------- buttons by "In English:"

// The buttons' places beside "In English:": "Listen", "Record", "Play
// back", each a square of kButtonSize.
const QPoint kSpeaker(372, 120);
const QPoint kMicrophone(412, 120);
const QPoint kReplay(452, 120);
constexpr int kButtonSize = 34;

enum class Look { plain, lit, muted, active };

// A button's picture starts with the phrase view's background at its place.
void paintButtonField(QPainter& p, QPoint place) {
  p.translate(-place);
  paintPhraseField(p);
  p.translate(place);
}

// The buttons' fill: the arrows' orange, brighter when lit, grey when
// muted, red while recording.
QLinearGradient buttonFill(Look look, double top, double bottom) {
  QLinearGradient fill(0, top, 0, bottom);
  switch (look) {
    case Look::muted:
      fill.setColorAt(0.0, QColor(0x9a, 0x94, 0xa4));
      fill.setColorAt(1.0, QColor(0x5c, 0x56, 0x66));
      break;
    case Look::lit:
      fill.setColorAt(0.0, QColor(0xff, 0xd0, 0x70));
      fill.setColorAt(1.0, QColor(0xe8, 0x30, 0x10));
      break;
    case Look::active:
      fill.setColorAt(0.0, QColor(0xff, 0x8a, 0x80));
      fill.setColorAt(1.0, QColor(0xc8, 0x06, 0x10));
      break;
    case Look::plain:
      fill.setColorAt(0.0, QColor(0xff, 0x9c, 0x40));
      fill.setColorAt(1.0, QColor(0xb8, 0x20, 0x08));
      break;
  }
  return fill;
}

QPen buttonEdge(Look look) {
  return QPen(look == Look::muted ? QColor(0x2a, 0x26, 0x30) : QColor(0x5a, 0x0c, 0x00), 1.2,
              Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The thin strokes beside a body (sound waves, a stand, an arrow).
QPen buttonStroke(Look look, double width) {
  QColor colour(0xff, 0xb0, 0x50);
  if (look == Look::lit) colour = QColor(0xff, 0xe0, 0x90);
  if (look == Look::muted) colour = QColor(0xb0, 0xaa, 0xba);
  if (look == Look::active) colour = QColor(0xff, 0x9c, 0x94);
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A speaker with its sound waves; muted, a cross where the waves were.
void paintSpeaker(QPainter& p, Look look) {
  paintButtonField(p, kSpeaker);
  QPainterPath body;
  body.moveTo(5, 13);
  body.lineTo(11, 13);
  body.lineTo(19, 6);
  body.lineTo(19, 28);
  body.lineTo(11, 21);
  body.lineTo(5, 21);
  body.closeSubpath();
  if (look == Look::lit) paint::Glow(p, body, QColor(255, 160, 70, 200), 3, 6);
  p.setPen(buttonEdge(look));
  p.setBrush(buttonFill(look, 6, 28));
  p.drawPath(body);
  p.setBrush(Qt::NoBrush);
  if (look == Look::muted) {
    p.setPen(buttonStroke(look, 2.2));
    p.drawLine(QPointF(23, 13), QPointF(30, 21));
    p.drawLine(QPointF(30, 13), QPointF(23, 21));
    return;
  }
  p.setPen(buttonStroke(look, 2.0));
  for (double r : {5.5, 10.0})
    p.drawArc(QRectF(18 - r, 17 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
}

// The groove of the level bar that "Record" draws over its active picture
// (kBar* in screens/TBitBtn.cpp): 5 px in from each side, its top 6 px
// above the foot, 3 px high.
const QRectF kLevelGroove(5, kButtonSize - 6, kButtonSize - 10, 3);

// A microphone on its stand; muted, struck through; recording, red with a
// red glow, and the groove for the level below it.
void paintMicrophone(QPainter& p, Look look) {
  paintButtonField(p, kMicrophone);
  const bool active = look == Look::active;
  // Recording, the microphone moves up to leave the foot to the level.
  if (active) p.translate(0, -1.5);
  QPainterPath capsule;
  capsule.addRoundedRect(QRectF(12.5, 3.5, 9, 15), 4.5, 4.5);
  if (look == Look::lit) paint::Glow(p, capsule, QColor(255, 160, 70, 200), 3, 6);
  if (active) paint::Glow(p, capsule, QColor(255, 40, 40, 220), 2.5, 6);
  p.setPen(buttonEdge(look));
  p.setBrush(buttonFill(look, 3.5, 18.5));
  p.drawPath(capsule);
  // The grille: three slots across the head.
  p.setPen(QPen(QColor(60, 8, 0, look == Look::muted ? 90 : 120), 1.0, Qt::SolidLine,
                Qt::RoundCap));
  for (double y : {7.5, 10.5, 13.5}) p.drawLine(QPointF(14.5, y), QPointF(19.5, y));
  // The holder round the capsule's foot, the stem and the base.
  p.setPen(buttonStroke(look, 1.8));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(9, 7, 16, 16), 200 * 16, 140 * 16);
  p.drawLine(QPointF(17, 23), QPointF(17, 26));
  p.drawLine(QPointF(12.5, 26.5), QPointF(21.5, 26.5));
  if (look == Look::muted) {
    p.setPen(QPen(QColor(0x2a, 0x26, 0x30), 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 5), QPointF(26, 27));
    p.setPen(buttonStroke(look, 2.0));
    p.drawLine(QPointF(8, 5), QPointF(26, 27));
  }
  if (!active) return;
  p.translate(0, 1.5);
  p.setPen(QPen(QColor(0x08, 0x02, 0x14), 1.0));
  p.setBrush(QColor(0x10, 0x04, 0x22));
  p.drawRoundedRect(kLevelGroove.adjusted(-1, -1, 1, 1), 1.5, 1.5);
}

// A play triangle inside a round arrow: the attempt heard again.
void paintReplay(QPainter& p, Look look) {
  paintButtonField(p, kReplay);
  const QPointF centre(17, 17);
  const double r = 12;
  QPainterPath triangle;
  triangle.moveTo(13.5, 10.5);
  triangle.lineTo(23.5, 17);
  triangle.lineTo(13.5, 23.5);
  triangle.closeSubpath();
  QPainterPath ring;
  ring.arcMoveTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 120);
  ring.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 120, 300);
  if (look == Look::lit) {
    paint::Glow(p, triangle, QColor(255, 160, 70, 200), 3, 6);
    paint::Glow(p, ring, QColor(255, 160, 70, 160), 2.5, 6);
  }
  p.setPen(buttonStroke(look, 2.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ring);
  // The arrow's head where the ring ends, pointing on round it.
  const QPointF end = ring.pointAtPercent(1.0);
  const double angle = ring.angleAtPercent(1.0);
  p.save();
  p.translate(end);
  p.rotate(-angle);
  QPainterPath head;
  head.moveTo(4.5, 0);
  head.lineTo(-2.5, -4.5);
  head.lineTo(-2.5, 4.5);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(buttonStroke(look, 1).color());
  p.drawPath(head);
  p.restore();
  p.setPen(buttonEdge(look));
  p.setBrush(buttonFill(look, 10.5, 23.5));
  p.drawPath(triangle);
}

paint::Register image1("step1/Image1.jpg", 800, 500, paintTopicList);
paint::Register image2("step1/Image2.jpg", 800, 500, paintPhraseField);
paint::Register image3("step1/Image3.jpg", 155, 144, [](QPainter& p) {
  paintArrowPicture(p, QPoint(-1, 184), false, false);
});
paint::Register image4("step1/Image4.jpg", 152, 144, [](QPainter& p) {
  paintArrowPicture(p, QPoint(645, 184), true, false);
});
paint::Register image5("step1/Image5.jpg", 60, 85, [](QPainter& p) {
  p.translate(-247, -419);
  paintPhraseField(p);
  p.translate(247, 419);
  paintHourglass(p);
});
paint::Register image6("step1/Image6.jpg", 140, 133, [](QPainter& p) {
  paintArrowPicture(p, QPoint(652, 190), true, true);
});
paint::Register image7("step1/Image7.jpg", 140, 130, [](QPainter& p) {
  paintArrowPicture(p, QPoint(11, 191), false, true);
});

// Each button in each of its looks: NAME.jpg, NAMEHot.jpg (lit),
// NAMEMuted.jpg and, for "Record", NAMEActive.jpg (recording).
struct RegisterButton {
  RegisterButton(const std::string& name, void (*draw)(QPainter&, Look),
                 std::initializer_list<std::pair<const char*, Look>> looks) {
    for (const auto& [suffix, look] : looks)
      paint::Register("step1/" + name + suffix + ".jpg", kButtonSize, kButtonSize,
                      [draw, look = look](QPainter& p) { draw(p, look); });
  }
};

RegisterButton speaker("BitBtn1", paintSpeaker,
                       {{"", Look::plain}, {"Hot", Look::lit}, {"Muted", Look::muted}});
RegisterButton microphone("BitBtn2", paintMicrophone,
                          {{"", Look::plain}, {"Hot", Look::lit}, {"Muted", Look::muted},
                           {"Active", Look::active}});
RegisterButton replay("BitBtn3", paintReplay,
                      {{"", Look::plain}, {"Hot", Look::lit}, {"Muted", Look::muted}});

}  // namespace
