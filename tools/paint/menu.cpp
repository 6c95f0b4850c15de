// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Pictures of the entry screen (Form1) and the main menu (Zarvo).
// Every button picture paints the window's whole background shifted by
// its own place first, so the plain picture is exactly what the background
// shows there and the highlighted one blends into it at its edges.
#include "paint.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

QPainterPath ellipse(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

// A glossy white sheen over the upper part of an oval.
void gloss(QPainter& p, QPointF centre, double rx, double ry, double strength) {
  // The sheen spans from 0.92 ry above the centre to 0.08 ry below it. The cut with a slightly
  // smaller oval keeps it off the rim, and the gradient is clear by 0.05 ry, so its lower edge
  // never shows as a line.
  QPainterPath sheen = ellipse(centre - QPointF(0, ry * 0.42), rx * 0.86,
                               ry * 0.5);
  sheen = sheen.intersected(ellipse(centre, rx * 0.97, ry * 0.94));
  QLinearGradient g(0, centre.y() - ry, 0, centre.y() + ry * 0.05);
  // A strength above about 1.1 would push this alpha past 255; the callers stay between 0.8 and
  // 1.0.
  g.setColorAt(0, QColor(255, 255, 255, int(230 * strength)));
  g.setColorAt(0.55, QColor(255, 255, 255, int(90 * strength)));
  g.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(sheen);
}

// ---------------------------------------------------------------- Form1

const QPointF kTitleCentre(303.5, 242.0);
const QPointF kRingCentre(307.0, 246.0);

// Paints the entry screen without the title oval, in the 614 by 513 coordinates of Form1/Image1.
// It is separate from paintEntry so that the highlighted button can be painted on a field that has
// no plain oval on it yet.
void paintEntryField(QPainter& p) {
  QRadialGradient field(QPointF(307, 236), 430);
  field.setColorAt(0.0, QColor(0x2a, 0x66, 0xd0));
  field.setColorAt(0.45, QColor(0x14, 0x3a, 0x9a));
  field.setColorAt(1.0, QColor(0x03, 0x0b, 0x38));
  p.fillRect(QRectF(0, 0, 614, 513), field);

  // Faint rays from the middle give the flat field some depth.
  p.save();
  p.setPen(Qt::NoPen);
  // 36 rays start 10 degrees apart, and each is about 3.5 degrees wide, which leaves gaps of about
  // 6.5 degrees. The farthest corner is about 407 from the ring's centre, so rays of length 520
  // run off the picture on all sides.
  for (int i = 0; i < 36; ++i) {
    const double a0 = i * M_PI / 18.0;
    const double a1 = a0 + M_PI / 52.0;
    QPainterPath ray;
    ray.moveTo(kRingCentre);
    ray.lineTo(kRingCentre + QPointF(std::cos(a0), std::sin(a0)) * 520);
    ray.lineTo(kRingCentre + QPointF(std::cos(a1), std::sin(a1)) * 520);
    ray.closeSubpath();
    QRadialGradient g(kRingCentre, 520);
    g.setColorAt(0.0, QColor(255, 255, 255, 0));
    g.setColorAt(0.45, QColor(160, 200, 255, 22));
    g.setColorAt(1.0, QColor(160, 200, 255, 0));
    p.setBrush(g);
    p.drawPath(ray);
  }
  p.restore();

  // The large pale ring around the title.
  const double rx = 262, ry = 172, w = 13;
  // The band is w wide, centred on the oval of rx and ry: 268.5 by 178.5 outside and 255.5 by
  // 165.5 inside.
  QPainterPath ring = ellipse(kRingCentre, rx + w / 2, ry + w / 2)
                          .subtracted(ellipse(kRingCentre, rx - w / 2,
                                              ry - w / 2));
  // The glow follows the band's middle line and the ring is painted over it, so of its 14 pixels
  // about 7.5 show past each edge.
  paint::Glow(p, ellipse(kRingCentre, rx, ry), QColor(150, 200, 255, 70), 14);
  QLinearGradient rim(0, kRingCentre.y() - ry, 0, kRingCentre.y() + ry);
  rim.setColorAt(0.0, QColor(0xf4, 0xf9, 0xff));
  rim.setColorAt(0.5, QColor(0xb8, 0xd6, 0xf6));
  rim.setColorAt(1.0, QColor(0xe2, 0xee, 0xff));
  p.setPen(QPen(QColor(0x0a, 0x24, 0x70, 160), 1.2));
  p.setBrush(rim);
  p.drawPath(ring);
  // A thin inner line echoes the ring.
  p.setPen(QPen(QColor(200, 225, 255, 110), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(kRingCentre, rx - 22, ry - 22);

  // Top line: what the program is.
  const QFont top = paint::Font("TeX Gyre Adventor", 17, QFont::Bold, false, 3.2);
  QPainterPath heading = paint::CentredText(
      QStringLiteral("BUSINESS ENGLISH FOR UZBEK SPEAKERS"), top,
      QPointF(307, 38));
  paint::Glow(p, heading, QColor(0, 10, 50, 120), 3, 4);
  p.setPen(Qt::NoPen);
  QLinearGradient gold(0, 28, 0, 48);
  gold.setColorAt(0, QColor(0xff, 0xf2, 0xc0));
  gold.setColorAt(1, QColor(0xf0, 0xc2, 0x58));
  p.setBrush(gold);
  p.drawPath(heading);
  // The heading is painted as an outline, so its wording has to be reported here by hand; keep
  // this string the same as the one given to CentredText, or texts.tsv will list a text the
  // picture does not show.
  paint::NoteText(p, heading.boundingRect(),
                  QStringLiteral("BUSINESS ENGLISH FOR UZBEK SPEAKERS"));
  p.setPen(QPen(QColor(0xf0, 0xc8, 0x70, 170), 1.2));
  // This rule and the one at 456 frame the ring, whose band runs from y 67.5 to 424.5; a taller
  // ring would run into them.
  p.drawLine(QPointF(60, 56), QPointF(554, 56));

  // Bottom line: what the learner will find inside.
  const QFont credit = paint::Font("TeX Gyre Pagella", 16, QFont::Normal, true);
  QPainterPath line = paint::CentredText(
      QStringLiteral(
          "A self-study tutorial in business vocabulary, letters, and charts"),
      credit, QPointF(307, 478));
  paint::Glow(p, line, QColor(0, 10, 50, 120), 2.5, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xdc, 0xea, 0xff));
  p.drawPath(line);
  paint::NoteText(p, line.boundingRect(),
                  QStringLiteral("A self-study tutorial in business vocabulary, "
                                 "letters, and charts"));
  p.setPen(QPen(QColor(0xf0, 0xc8, 0x70, 170), 1.2));
  p.drawLine(QPointF(60, 456), QPointF(554, 456));
}

// The title oval; scale > 1 with bright set gives the highlighted button.
void paintTitleOval(QPainter& p, double scale, bool bright) {
  // With the origin at the title's centre, the scale grows the oval evenly about that point, so
  // the highlighted button stays centred on the plain one. Everything up to the restore is in
  // these local units.
  p.save();
  p.translate(kTitleCentre);
  p.scale(scale, scale);
  const QPointF c(0, 0);
  const double rx = 192, ry = 78, rimW = 6;

  if (bright) {
    paint::Glow(p, ellipse(c, rx + rimW, ry + rimW), QColor(255, 236, 150, 150), 5,
         8);
  } else {
    // The plain oval gets a dark glow moved 4 down, which reads as a shadow, while the bright one
    // gets an even halo of light.
    paint::Glow(p, ellipse(c + QPointF(0, 4), rx + rimW, ry + rimW),
         QColor(0, 8, 40, 120), 5, 6);
  }

  // Rim.
  QLinearGradient rim(0, -ry - rimW, 0, ry + rimW);
  if (bright) {
    rim.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    rim.setColorAt(0.45, QColor(0xff, 0xe8, 0x8a));
    rim.setColorAt(1.0, QColor(0xff, 0xc4, 0x3c));
  } else {
    rim.setColorAt(0.0, QColor(0xf0, 0xf6, 0xff));
    rim.setColorAt(0.5, QColor(0xa8, 0xc8, 0xec));
    rim.setColorAt(1.0, QColor(0x6a, 0x90, 0xc8));
  }
  p.setPen(QPen(QColor(0x08, 0x1c, 0x5c), 1.2));
  p.setBrush(rim);
  p.drawPath(ellipse(c, rx + rimW, ry + rimW));

  // Body: light sky blue so the dark script reads well.
  QLinearGradient body(0, -ry, 0, ry);
  if (bright) {
    body.setColorAt(0.0, QColor(0xee, 0xf8, 0xff));
    body.setColorAt(0.5, QColor(0xa6, 0xd8, 0xff));
    body.setColorAt(1.0, QColor(0x58, 0xa4, 0xf4));
  } else {
    body.setColorAt(0.0, QColor(0xd6, 0xea, 0xfc));
    body.setColorAt(0.5, QColor(0x8c, 0xbe, 0xf0));
    body.setColorAt(1.0, QColor(0x3c, 0x7e, 0xd4));
  }
  p.setPen(QPen(QColor(0x10, 0x2c, 0x78, 200), 1.0));
  p.setBrush(body);
  p.drawPath(ellipse(c, rx, ry));

  // Darker lower edge makes the oval look rounded.
  QRadialGradient shade(QPointF(0, -ry * 0.35), rx * 1.05);
  // The shade starts about 121 from its centre, and the bottom middle of the oval is only about
  // 105 away, so the darkening falls towards the left and right ends.
  shade.setColorAt(0.6, QColor(0, 20, 80, 0));
  shade.setColorAt(1.0, QColor(0, 20, 80, 70));
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawPath(ellipse(c, rx, ry));

  gloss(p, c, rx, ry, bright ? 0.95 : 0.8);

  // The title word.
  const QFont script = paint::Font("Dancing Script", 118, QFont::Bold);
  QPainterPath title = paint::CentredText(QStringLiteral("Zarvo"), script,
                                   QPointF(0, 4));
  paint::Glow(p, title, QColor(255, 255, 255, bright ? 200 : 150), 3.5, 5);
  QLinearGradient ink(0, -50, 0, 60);
  ink.setColorAt(0.0, QColor(0x18, 0x34, 0xa0));
  ink.setColorAt(1.0, QColor(0x06, 0x10, 0x52));
  p.setPen(QPen(QColor(0x04, 0x0a, 0x36), 1.0));
  p.setBrush(ink);
  p.drawPath(title);
  // This must come before the restore: NoteText maps the box with the painter's current transform,
  // and without the shift to kTitleCentre the word would be listed around the picture's top-left
  // corner.
  paint::NoteText(p, title.boundingRect(), QStringLiteral("Zarvo"));
  p.restore();
}

void paintEntry(QPainter& p) {
  paintEntryField(p);
  paintTitleOval(p, 1.0, false);
}

paint::Register form1Image1("Form1/Image1.jpg", 614, 513, paintEntry);

// A cut of the entry screen whose top-left corner is at (99, 158). The heading and the bottom line
// are still drawn, but land outside the picture; SceneCut makes render() drop them from its texts.
paint::Register form1Image2("Form1/Image2.jpg", 420, 179, [](QPainter& p) {
  paint::SceneCut() = true;
  p.translate(-99, -158);
  paintEntry(p);
});

// Starts from the bare field, so the title is noted once. The enlarged oval with its halo reaches
// about 217 by 95 from its centre, which lies at (227.5, 103) here, so the halo ends inside the
// picture and the edges match the plain screen. A larger scale needs a larger cut.
paint::Register form1Image3("Form1/Image3.jpg", 461, 232, [](QPainter& p) {
  paint::SceneCut() = true;
  p.translate(-76, -139);
  paintEntryField(p);
  paintTitleOval(p, 1.07, true);
});

// ----------------------------------------------------------------- Zarvo

struct StepButton {
  QPointF centre;  // same for the plain and the highlighted oval
  const char* label;
};

// The centres are in the coordinates of the whole menu, 700 by 525. The order matters, since
// paintBright picks a step by its index from 0.
const StepButton kSteps[3] = {
    {QPointF(156, 78.5), "STEP-1"},
    {QPointF(157, 223.5), "STEP-2"},
    {QPointF(155, 373.5), "STEP-3"},
};

// The rainbow is a circle band about the top-left corner; it passes between
// the step descriptions and the "Close" button.
const QPointF kRainbowCentre(0, 0);
// With these radii the band leaves the top right of the menu and meets the bottom edge between
// about x 420 and 481.
const double kRainbowInner = 672, kRainbowOuter = 712;

void paintMenuField(QPainter& p) {
  const QRectF all(0, 0, 700, 525);
  QRadialGradient field(QPointF(170, 200), 640);
  field.setColorAt(0.0, QColor(0x8a, 0x1a, 0x66));
  field.setColorAt(0.5, QColor(0x5a, 0x0c, 0x46));
  field.setColorAt(1.0, QColor(0x26, 0x03, 0x1e));
  p.fillRect(all, field);

  // A soft light column behind the buttons.
  QLinearGradient column(0, 0, 330, 0);
  column.setColorAt(0.0, QColor(255, 120, 210, 0));
  column.setColorAt(0.45, QColor(255, 120, 210, 34));
  column.setColorAt(1.0, QColor(255, 120, 210, 0));
  p.fillRect(QRectF(0, 0, 330, 525), column);

  // Rainbow: colours by radius, fading in and out at both edges.
  const double r0 = kRainbowInner, r1 = kRainbowOuter, R = r1 + 30;
  QRadialGradient bow(kRainbowCentre, R);
  const struct {
    double at;
    QColor colour;
  } bands[] = {
      {r0 - 30, QColor(120, 60, 200, 0)},
      {r0 - 4, QColor(110, 60, 210, 60)},
      {r0, QColor(120, 70, 230, 150)},
      {r0 + 6, QColor(60, 90, 240, 170)},
      {r0 + 12, QColor(40, 170, 240, 175)},
      {r0 + 18, QColor(60, 210, 90, 175)},
      {r0 + 25, QColor(250, 230, 60, 180)},
      {r0 + 31, QColor(255, 150, 40, 180)},
      {r1 - 3, QColor(240, 50, 50, 170)},
      {r1 + 4, QColor(200, 30, 60, 60)},
      {r1 + 28, QColor(200, 30, 60, 0)},
  };
  bow.setColorAt(0.0, QColor(0, 0, 0, 0));
  for (const auto& band : bands) bow.setColorAt(band.at / R, band.colour);
  // Past its radius a gradient repeats its last colour, and the far corner is 875 away, so this
  // stop has to be clear or it would tint the corner.
  bow.setColorAt(1.0, QColor(0, 0, 0, 0));
  p.fillRect(all, bow);

  // A faint light inside the arc, as after rain.
  QRadialGradient haze(kRainbowCentre, r0);
  // The haze peaks at about 652, 20 short of the band, and is clear again where the band begins.
  haze.setColorAt(0.8, QColor(255, 200, 255, 0));
  haze.setColorAt(0.97, QColor(255, 200, 255, 16));
  haze.setColorAt(1.0, QColor(255, 200, 255, 0));
  p.fillRect(all, haze);
}

void paintStepOval(QPainter& p, const StepButton& step, double scale,
                   bool bright) {
  p.save();
  p.translate(step.centre);
  p.scale(scale, scale);
  const QPointF c(0, 0);
  const double rx = 126, ry = 44, rimW = 3;

  if (bright)
    paint::Glow(p, ellipse(c, rx + rimW, ry + rimW), QColor(170, 255, 230, 170), 5,
         8);
  else
    paint::Glow(p, ellipse(c + QPointF(2, 4), rx + rimW, ry + rimW),
         QColor(30, 0, 20, 110), 4, 6);

  QLinearGradient rim(0, -ry, 0, ry);
  rim.setColorAt(0.0, bright ? QColor(0xff, 0xff, 0xff)
                             : QColor(0xd8, 0xff, 0xf8));
  rim.setColorAt(1.0, bright ? QColor(0x5a, 0xd0, 0x80)
                             : QColor(0x1a, 0x70, 0x50));
  p.setPen(QPen(QColor(0x06, 0x30, 0x2a), 1.0));
  p.setBrush(rim);
  p.drawPath(ellipse(c, rx + rimW, ry + rimW));

  QLinearGradient body(0, -ry, 0, ry);
  if (bright) {
    body.setColorAt(0.0, QColor(0x8c, 0xf6, 0xff));
    body.setColorAt(0.5, QColor(0x30, 0xd8, 0xd8));
    body.setColorAt(1.0, QColor(0x3c, 0xe0, 0x5a));
  } else {
    body.setColorAt(0.0, QColor(0x3c, 0xd4, 0xf0));
    body.setColorAt(0.5, QColor(0x14, 0xa8, 0xb4));
    body.setColorAt(1.0, QColor(0x1c, 0xb4, 0x40));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawPath(ellipse(c, rx, ry));

  // Light from below, as through glass.
  QRadialGradient under(QPointF(0, ry * 0.9), rx * 0.8);
  under.setColorAt(0.0, QColor(220, 255, 160, bright ? 150 : 100));
  under.setColorAt(1.0, QColor(220, 255, 160, 0));
  p.save();
  // The clip is set before the squash, so it keeps the oval's true shape. The light is a circle of
  // radius 100.8 flattened to 45 percent about its own centre near the lower edge, and would spill
  // below the oval without it. The inner save and restore keep both from reaching the gloss and
  // label.
  p.setClipPath(ellipse(c, rx, ry));
  p.translate(0, ry * 0.9);
  p.scale(1.0, 0.45);
  p.translate(0, -ry * 0.9);
  p.setBrush(under);
  p.drawEllipse(QPointF(0, ry * 0.9), rx * 0.8, rx * 0.8);
  p.restore();

  gloss(p, c, rx, ry, bright ? 1.0 : 0.85);

  const QFont font = paint::Font("TeX Gyre Heros", 30, QFont::Bold, false, 6.0);
  QPainterPath text = paint::CentredText(QString::fromLatin1(step.label), font,
                                  QPointF(0, 2));
  paint::Glow(p, text.translated(1.5, 2), QColor(0, 40, 40, 110), 2.5, 4);
  p.setPen(QPen(QColor(0x04, 0x3a, 0x40, 130), 1.0));
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(text);
  paint::NoteText(p, text.boundingRect(), QString::fromLatin1(step.label));
  p.restore();
}

void paintMenu(QPainter& p) {
  paintMenuField(p);
  for (const auto& step : kSteps) paintStepOval(p, step, 1.0, false);
}

// The plain picture is the background at its place; the highlighted one
// adds a larger, brighter oval over it.
void paintPlain(QPainter& p, QPoint at) {
  // Moves the menu point `at` to the picture's corner. For `at` (13, 20) the first oval's centre
  // (156, 78.5) lands on (143, 58.5), the middle of a 286 by 117 picture. `at` must be the
  // button's place in the window, or the background will not line up.
  paint::SceneCut() = true;
  p.translate(-at);
  paintMenu(p);
}

void paintBright(QPainter& p, QPoint at, int step) {
  paint::SceneCut() = true;
  p.translate(-at);
  paintMenu(p);
  // The bright rim, about 139 by 51 from the centre, covers the plain one of 129 by 47 beneath it.
  // Both ovals note their label, so the list holds it twice for such a picture. `step` must be 0
  // to 2.
  paintStepOval(p, kSteps[step], 1.08, true);
}

// The whole menu leaves SceneCut false, so a label that ran past the edge would stay in the list
// for the checks to see.
paint::Register zarvoImage1("Zarvo/Image1.jpg", 700, 525, paintMenu);
paint::Register zarvoImage2("Zarvo/Image2.jpg", 286, 117, [](QPainter& p) {
  paintPlain(p, QPoint(13, 20));
});
// The bright cuts have their own corner and size, since the halo reaches about 145 by 56 from the
// centre: here that leaves about 2 pixels free at the left and 1 at the top.
paint::Register zarvoImage3("Zarvo/Image3.jpg", 302, 124, [](QPainter& p) {
  paintBright(p, QPoint(9, 21), 0);
});
paint::Register zarvoImage4("Zarvo/Image4.jpg", 284, 121, [](QPainter& p) {
  paintPlain(p, QPoint(15, 163));
});
paint::Register zarvoImage5("Zarvo/Image5.jpg", 300, 128, [](QPainter& p) {
  paintBright(p, QPoint(8, 163), 1);
});
paint::Register zarvoImage6("Zarvo/Image6.jpg", 286, 124, [](QPainter& p) {
  paintPlain(p, QPoint(12, 313));
});
// The halo of the lowest step ends near y 430, and this cut covers 312 to 442. After a change to
// the scale or to a centre in kSteps, check the corner and size of each cut again.
paint::Register zarvoImage7("Zarvo/Image7.jpg", 300, 130, [](QPainter& p) {
  paintBright(p, QPoint(8, 312), 2);
});

}  // namespace
