// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Pictures of the Step 2 window: the introduction page, the letters
// background, and the five pieces of one annotated sample letter in block
// style (a reader's complaint about a magazine subscription). The letter
// pieces share one sheet, one type size and one line spacing, so they read
// as parts of the same letter: coloured tags mark the spaces between the
// parts, and each part is named beside the sheet in red.
#include "paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <cmath>

// Unhinted fonts keep the 1x and the 2x picture alike.
static QFont makeFont(const char* family, int pixels, int weight,
                      bool italic = false, double spacing = 0) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

static QPainterPath centredText(const QString& text, const QFont& font,
                                QPointF centre) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  path.translate(centre - box.center());
  return path;
}

// Text on a baseline with the painter's font and pen, noted for the checks.
static void say(QPainter& p, QPointF baseline, const QString& text) {
  p.drawText(baseline, text);
  const QFontMetricsF metrics(p.font());
  paint::NoteText(p, QRectF(baseline.x(), baseline.y() - metrics.ascent(),
                            metrics.horizontalAdvance(text), metrics.height()),
                  text);
}

// Letter text may set a title in italics between two "*": the publication's
// name, as in print. Each part is drawn in its own style on one baseline,
// and the whole line is noted as one text without the marks.
static QFont styled(const QFont& font, bool italic) {
  QFont f = font;
  f.setItalic(italic);
  return f;
}

static double styledWidth(const QFont& font, const QString& text) {
  double width = 0;
  bool italic = false;
  for (const QString& part : text.split(QLatin1Char('*'))) {
    width += QFontMetricsF(styled(font, italic)).horizontalAdvance(part);
    italic = !italic;
  }
  return width;
}

static void sayStyled(QPainter& p, QPointF baseline, const QString& text) {
  const QFont font = p.font();
  double x = baseline.x();
  bool italic = false;
  for (const QString& part : text.split(QLatin1Char('*'))) {
    p.setFont(styled(font, italic));
    p.drawText(QPointF(x, baseline.y()), part);
    x += QFontMetricsF(p.font()).horizontalAdvance(part);
    italic = !italic;
  }
  p.setFont(font);
  const QFontMetricsF metrics(font);
  paint::NoteText(p, QRectF(baseline.x(), baseline.y() - metrics.ascent(),
                            x - baseline.x(), metrics.height()),
                  QString(text).remove(QLatin1Char('*')));
}

// A text path filled with the painter's brush, noted for the checks.
static void sayPath(QPainter& p, const QPainterPath& path, const QString& text) {
  p.drawPath(path);
  paint::NoteText(p, path.boundingRect(), text);
}

// Breaks a paragraph into lines no wider than width.
static QStringList wrap(const QFont& font, const QString& text, double width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && styledWidth(font, candidate) > width) {
      lines << line;
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.isEmpty()) lines << line;
  // An italic run that a line break cuts ends on its line and goes on at
  // the start of the next.
  bool open = false;
  for (QString& l : lines) {
    if (open) l.prepend(QLatin1Char('*'));
    open = l.count(QLatin1Char('*')) % 2 == 1;
    if (open) l.append(QLatin1Char('*'));
  }
  return lines;
}

// ------------------------------------------------------------ sample letter

// Type of the letter: 12 px serif on 15 px lines. A blank line between two
// parts ("double space") puts the next baseline 30 px below the last one.
static const double kLine = 15;
static const double kAscent = 9;    // from baseline to the top of capitals
static const double kDescent = 3;   // from baseline to the foot of descenders
static const double kBodyWidth = 224;

static const QColor kInk(0x23, 0x22, 0x2a);
static const QColor kPartRed(0xc4, 0x12, 0x1c);
static const QColor kNoteInk(0x2c, 0x3e, 0x66);
static const QColor kDoubleTag(0x1d, 0x5c, 0xc0);
static const QColor kQuadrupleTag(0x1b, 0x86, 0x3c);
static const QColor kMarginTag(0xd2, 0x6a, 0x10);

static QFont letterFont() { return makeFont("Liberation Serif", 12, QFont::Normal); }

// The writer's address as international mail wants it: the town and its
// postcode on one line, the country alone on the last.
static const QStringList kHeading = {
    QStringLiteral("17 Chinor Street"),
    QStringLiteral("Samarkand 140100"),
    QStringLiteral("Uzbekistan"),
    QStringLiteral("March 4, 2024"),
};

// An American publisher, so the letter's American style (Ms., the colon,
// the date) and its dollars match the addressee.
static const QStringList kInsideAddress = {
    QStringLiteral("Ms. Laura Whitfield"),
    QStringLiteral("Subscription Manager"),
    QStringLiteral("Global Trade Monthly"),
    QStringLiteral("210 Harbor Road"),
    QStringLiteral("Boston, MA 02110"),
    QStringLiteral("USA"),
};

static const QString kSalutation = QStringLiteral("Dear Ms. Whitfield:");

// A complaint as the Step 2 reading advises: the purpose in the first
// sentence, the facts the reader needs (the subscription number, the
// dates), one clear request, and thanks. The magazine's name is a title
// in the text, so it is set in italics ("*" marks them).
static const QString kBody[3] = {
    QStringLiteral(
        "I am writing to complain that I have not received any issues of "
        "*Global Trade Monthly*, although I paid $48 for a one-year "
        "subscription in November. My subscription number is GTM-20417."),
    QStringLiteral(
        "Your office confirmed my order on November 20 and promised that the "
        "first issue would arrive in January. It is now March, and my two "
        "letters to your customer service office have not been answered."),
    QStringLiteral(
        "Please send me the January, February, and March issues at once. "
        "Thank you for your prompt attention to this matter."),
};

static const QString kClose = QStringLiteral("Sincerely yours,");
static const QString kName = QStringLiteral("Aziz Rakhimov");

// A warm grey desk behind the sheet.
static void desk(QPainter& p, double w, double h) {
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(0xee, 0xe8, 0xdc));
  g.setColorAt(1, QColor(0xe2, 0xda, 0xcb));
  p.fillRect(QRectF(0, 0, w, h), g);
}

// The letter sheet from left to right; top < 0 means the sheet goes on
// above the picture, so no top edge shows.
static void sheet(QPainter& p, double left, double right, double top,
                  double bottom) {
  p.save();
  p.setPen(Qt::NoPen);
  for (int i = 4; i >= 1; --i) {
    p.setBrush(QColor(60, 40, 20, 14));
    p.drawRect(QRectF(left - i * 0.5 + 1.5, top - i * 0.5 + 2,
                      right - left + i, bottom - top + i));
  }
  p.setBrush(QColor(0xff, 0xfe, 0xfa));
  p.setPen(QPen(QColor(0xb8, 0xae, 0x9c), 1));
  p.drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
  p.restore();
}

// Lines of the letter from a first baseline; returns the last baseline.
static double lines(QPainter& p, double x, double baseline,
                    const QStringList& text) {
  p.save();
  p.setFont(letterFont());
  p.setPen(kInk);
  for (const QString& line : text) {
    sayStyled(p, QPointF(x, baseline), line);
    baseline += kLine;
  }
  p.restore();
  return baseline - kLine;
}

static QStringList bodyLines(int paragraph) {
  return wrap(letterFont(), kBody[paragraph], kBodyWidth);
}

// A vertical double arrow over a space of the letter, with its coloured tag
// to the right of it.
static void spaceTag(QPainter& p, double x, double top, double bottom,
                     const QString& text, QColor colour) {
  p.save();
  const double head = 3;
  p.setPen(QPen(colour, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x, top + 0.5), QPointF(x, bottom - 0.5));
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  QPainterPath up, down;
  up.moveTo(x, top);
  up.lineTo(x - head, top + head + 1);
  up.lineTo(x + head, top + head + 1);
  up.closeSubpath();
  down.moveTo(x, bottom);
  down.lineTo(x - head, bottom - head - 1);
  down.lineTo(x + head, bottom - head - 1);
  down.closeSubpath();
  p.drawPath(up);
  p.drawPath(down);

  const QFont font = makeFont("Carlito", 11, QFont::Bold, false, 0.2);
  const double width = QFontMetricsF(font).horizontalAdvance(text) + 9;
  const double mid = (top + bottom) / 2;
  const QRectF box(x + 6, mid - 7, width, 14);
  p.setPen(QPen(colour, 1));
  p.drawLine(QPointF(x, mid), QPointF(box.left(), mid));
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(box, 4, 4);
  p.setBrush(Qt::white);
  sayPath(p, centredText(text, font, box.center() + QPointF(0, 0.2)), text);
  p.restore();
}

// A red bracket beside a part of the letter and the part's name (one or
// more lines) to its right, with an optional note in smaller type under it.
static void partName(QPainter& p, double x, double top, double bottom,
                     const QStringList& name, const QStringList& note = {}) {
  p.save();
  p.setPen(QPen(kPartRed, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const double mid = (top + bottom) / 2;
  QPainterPath bracket;
  bracket.moveTo(x - 3, top);
  bracket.lineTo(x, top);
  bracket.lineTo(x, bottom);
  bracket.lineTo(x - 3, bottom);
  bracket.moveTo(x, mid);
  bracket.lineTo(x + 3, mid);
  p.drawPath(bracket);

  const QFont font = makeFont("Carlito", 13, QFont::Bold);
  const QFont small = makeFont("Carlito", 11, QFont::Normal, true);
  const double nameLine = 13, noteLine = 12;
  // The name is centred on the bracket; a note follows under it.
  double baseline = mid - name.size() * nameLine / 2 + 10;
  p.setFont(font);
  p.setPen(kPartRed);
  for (const QString& line : name) {
    say(p, QPointF(x + 7, baseline), line);
    baseline += nameLine;
  }
  p.setFont(small);
  p.setPen(kNoteInk);
  for (const QString& line : note) {
    say(p, QPointF(x + 7, baseline), line);
    baseline += noteLine;
  }
  p.restore();
}

// The dashed left margin from top to bottom, ending in a note under the
// letter text.
static void marginNote(QPainter& p, double x, double top, double noteTop,
                       const QStringList& note) {
  p.save();
  const QColor guide(0x1d, 0x5c, 0xc0, 130);
  const double lineX = x - 4.5;
  const double last = noteTop + 10 + (note.size() - 1) * 14;
  p.setPen(QPen(guide, 1, Qt::DashLine));
  p.drawLine(QPointF(lineX, top), QPointF(lineX, noteTop - 2));
  p.setPen(QPen(guide, 1));
  p.drawLine(QPointF(lineX, noteTop - 2), QPointF(lineX, last + 3));
  p.drawLine(QPointF(lineX, noteTop - 2), QPointF(lineX + 3, noteTop - 2));
  p.drawLine(QPointF(lineX, last + 3), QPointF(lineX + 3, last + 3));
  p.setFont(makeFont("Carlito", 12, QFont::Normal, true));
  p.setPen(kNoteInk);
  double baseline = noteTop + 10;
  for (const QString& line : note) {
    say(p, QPointF(x + 4, baseline), line);
    baseline += 14;
  }
  p.restore();
}

// P1: the title, the top of the sheet with its margin, and the heading.
static void paintLetterTop(QPainter& p) {
  desk(p, 360, 138);
  const QFont title = makeFont("TeX Gyre Heros", 15, QFont::Bold, false, 0.3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1e, 0x2c, 0x5a));
  const QPainterPath heading = centredText(
      QStringLiteral("Business letter (block style)"), title, QPointF(182, 15));
  sayPath(p, heading, QStringLiteral("Business letter (block style)"));
  p.setPen(QPen(QColor(0x1e, 0x2c, 0x5a, 150), 1));
  const QRectF box = heading.boundingRect();
  p.drawLine(QPointF(box.left(), 25.5), QPointF(box.right(), 25.5));

  const double left = 12, right = 256, top = 32;
  sheet(p, left, right, top, 150);
  const double x = left + 14;
  const double first = 74;
  const double last = lines(p, x, first, kHeading);
  spaceTag(p, 124, top + 2, first - kAscent - 2,
           QStringLiteral("Minimum top margin"), kMarginTag);
  // The left margin that every part of a block letter starts from.
  p.setPen(QPen(QColor(0x1d, 0x5c, 0xc0, 120), 1, Qt::DashLine));
  p.drawLine(QPointF(x - 4.5, top + 4), QPointF(x - 4.5, 136));
  partName(p, right + 6, first - kAscent, last + kDescent,
           {QStringLiteral("Return-address"), QStringLiteral("heading")},
           {QStringLiteral("at the left margin"),
            QStringLiteral("in block style")});
}

// P2: the heading, a double space and the inside address. The inside
// address practice page shows this picture from row 116 down, so the
// inside address starts just below that row and the tag above it ends
// before it.
static const double kPracticeCut = 116;

static void paintHeadingAndAddress(QPainter& p) {
  desk(p, 329, 270);
  const double left = 6, right = 224;
  sheet(p, left, right, 12, 290);
  const double x = left + 14;
  const double address = kPracticeCut + 11;
  const double heading = address - 2 * kLine - (kHeading.size() - 1) * kLine;
  const double headingEnd = lines(p, x, heading, kHeading);
  const double addressEnd = lines(p, x, address, kInsideAddress);
  spaceTag(p, 112, headingEnd + kDescent, kPracticeCut - 4,
           QStringLiteral("Double space"), kDoubleTag);
  marginNote(p, x, heading - kAscent - 6, addressEnd + 28,
             {QStringLiteral("In block style, every part starts"),
              QStringLiteral("at the left margin.")});
  partName(p, right + 6, heading - kAscent, headingEnd + kDescent,
           {QStringLiteral("Return-address"), QStringLiteral("heading")});
  partName(p, right + 6, address - kAscent, addressEnd + kDescent,
           {QStringLiteral("Inside"), QStringLiteral("address")},
           {QStringLiteral("name, title,"), QStringLiteral("organization,"),
            QStringLiteral("address")});
}

// P3: the end of the inside address, a double space and the salutation.
static void paintAddressAndSalutation(QPainter& p) {
  desk(p, 350, 145);
  const double left = 6, right = 254;
  sheet(p, left, right, -10, 160);
  const double x = left + 14;
  const double first = 34;
  const QStringList end = kInsideAddress.mid(2);
  const double endLast = lines(p, x, first, end);
  const double salutation = endLast + 2 * kLine;
  lines(p, x, salutation, {kSalutation});
  spaceTag(p, 160, endLast + kDescent + 1, salutation - kAscent - 1,
           QStringLiteral("Double space"), kDoubleTag);
  partName(p, right + 6, first - kAscent, endLast + kDescent,
           {QStringLiteral("Inside"), QStringLiteral("address")});
  partName(p, right + 6, salutation - kAscent, salutation + kDescent,
           {QStringLiteral("Salutation")},
           {QStringLiteral("followed by"), QStringLiteral("a colon")});
}

// P4: the salutation and the three paragraphs of the body.
static void paintSalutationAndBody(QPainter& p) {
  desk(p, 350, 318);
  const double left = 6, right = 254;
  sheet(p, left, right, -10, 330);
  const double x = left + 14;
  const double salutation = 30;
  lines(p, x, salutation, {kSalutation});
  double previous = salutation;
  double bodyTop = 0, bodyEnd = 0;
  for (int i = 0; i < 3; ++i) {
    const double first = previous + 2 * kLine;
    if (i == 0) bodyTop = first - kAscent;
    spaceTag(p, 168, previous + kDescent + 1, first - kAscent - 1,
             QStringLiteral("Double space"), kDoubleTag);
    previous = lines(p, x, first, bodyLines(i));
  }
  bodyEnd = previous + kDescent;
  partName(p, right + 6, salutation - kAscent, salutation + kDescent,
           {QStringLiteral("Salutation")});
  partName(p, right + 6, bodyTop, bodyEnd, {QStringLiteral("Body")},
           {QStringLiteral("paragraphs at"), QStringLiteral("the left margin,"),
            QStringLiteral("not indented,"), QStringLiteral("single-spaced")});
}

// P5: the end of the body, the close, the signature and the typed name.
static void paintCloseAndSignature(QPainter& p) {
  desk(p, 324, 229);
  const double left = 6, right = 252;
  sheet(p, left, right, -10, 245);
  const double x = left + 14;
  const QStringList body = bodyLines(2);
  const double first = 20;
  const double bodyLast = lines(p, x, first, body.mid(body.size() - 2));
  const double close = bodyLast + 2 * kLine;
  lines(p, x, close, {kClose});
  const double name = close + 4 * kLine;
  lines(p, x, name, {kName});

  // The handwritten signature fills the space above the typed name.
  p.save();
  p.setFont(makeFont("TeX Gyre Chorus", 22, QFont::Normal));
  p.setPen(QColor(0x1a, 0x2a, 0x78));
  say(p, QPointF(x + 2, name - kLine - 3), kName);
  p.restore();

  spaceTag(p, 156, bodyLast + kDescent + 1, close - kAscent - 1,
           QStringLiteral("Double space"), kDoubleTag);
  spaceTag(p, 156, close + kDescent + 1, name - kAscent - 1,
           QStringLiteral("Quadruple space"), kQuadrupleTag);
  partName(p, right + 5, first - kAscent, bodyLast + kDescent,
           {QStringLiteral("Body")});
  partName(p, right + 5, close - kAscent, close + kDescent,
           {QStringLiteral("Close")});
  partName(p, right + 5, close + kDescent + 8, name + kDescent,
           {QStringLiteral("Signature")});

  marginNote(p, x, close - kAscent - 4, name + kDescent + 16,
             {QStringLiteral("The close and the signature align with the"),
              QStringLiteral("return-address heading, at the left margin.")});
}

// ----------------------------------------------------------- backgrounds

static const QRectF kWhole(0, 0, 800, 500);

// A deep red ground, a little lighter in the middle.
static void redGround(QPainter& p) {
  QLinearGradient base(0, 0, 0, 500);
  base.setColorAt(0.0, QColor(0x5e, 0x0f, 0x16));
  base.setColorAt(1.0, QColor(0x3a, 0x06, 0x0b));
  p.fillRect(kWhole, base);
  QRadialGradient light(QPointF(400, 240), 480);
  light.setColorAt(0.0, QColor(200, 60, 60, 36));
  light.setColorAt(1.0, QColor(200, 60, 60, 0));
  p.fillRect(kWhole, light);
}

// A double gold line around a rectangle.
static void goldFrame(QPainter& p, const QRectF& r) {
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0xd8, 0xb0, 0x5c), 2));
  p.drawRect(r);
  p.setPen(QPen(QColor(0xd8, 0xb0, 0x5c, 150), 1));
  p.drawRect(r.adjusted(-4.5, -4.5, 4.5, 4.5));
  p.restore();
}

// A closed envelope with a pen lying across it.
static void envelopeAndPen(QPainter& p) {
  p.save();
  p.translate(84, 50);
  p.rotate(-8);
  const QRectF env(-58, -32, 116, 68);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(env.translated(3, 4), 3, 3);
  QLinearGradient paper(0, env.top(), 0, env.bottom());
  paper.setColorAt(0, QColor(0xfb, 0xf3, 0xde));
  paper.setColorAt(1, QColor(0xe9, 0xdc, 0xbb));
  p.setBrush(paper);
  p.setPen(QPen(QColor(0x8a, 0x70, 0x48), 1.2));
  p.drawRoundedRect(env, 3, 3);
  // Flap and side folds.
  p.setPen(QPen(QColor(0x9c, 0x84, 0x5c), 1.1, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  QPainterPath folds;
  folds.moveTo(env.left() + 2, env.bottom() - 2);
  folds.lineTo(-8, 6);
  folds.moveTo(env.right() - 2, env.bottom() - 2);
  folds.lineTo(8, 6);
  p.drawPath(folds);
  QPainterPath flap;
  flap.moveTo(env.left() + 1, env.top() + 1);
  flap.lineTo(0, 10);
  flap.lineTo(env.right() - 1, env.top() + 1);
  p.setBrush(QColor(0xf2, 0xe6, 0xc8));
  p.drawPath(flap);
  // Wax seal.
  QRadialGradient seal(QPointF(-2, 8), 10);
  seal.setColorAt(0, QColor(0xd8, 0x30, 0x30));
  seal.setColorAt(1, QColor(0x8a, 0x0c, 0x12));
  p.setBrush(seal);
  p.setPen(QPen(QColor(0x6a, 0x08, 0x0c), 1));
  p.drawEllipse(QPointF(0, 10), 8.5, 8.5);
  // Stamp in the top right corner.
  const QRectF stamp(env.right() - 24, env.top() + 6, 17, 20);
  p.setBrush(QColor(0x3c, 0x6e, 0xb4));
  p.setPen(QPen(QColor(0xff, 0xff, 0xff), 1.4, Qt::DotLine));
  p.drawRect(stamp);
  p.restore();

  // The pen: a dark barrel with a gold clip and a nib.
  p.save();
  p.translate(116, 70);
  p.rotate(-32);
  const double len = 104;
  QLinearGradient barrel(0, -5, 0, 5);
  barrel.setColorAt(0, QColor(0x4a, 0x4a, 0x5a));
  barrel.setColorAt(0.4, QColor(0x1c, 0x1c, 0x26));
  barrel.setColorAt(1, QColor(0x08, 0x08, 0x0e));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawRoundedRect(QRectF(-len / 2 + 3, -4, len - 22, 10), 5, 5);
  p.setBrush(barrel);
  p.setPen(QPen(QColor(0, 0, 0), 0.8));
  p.drawRoundedRect(QRectF(-len / 2, -5, len - 24, 10), 5, 5);
  // Gold ring and clip.
  p.setBrush(QColor(0xe0, 0xb8, 0x58));
  p.setPen(QPen(QColor(0x8a, 0x68, 0x20), 0.6));
  p.drawRect(QRectF(len / 2 - 34, -5, 4, 10));
  p.drawRoundedRect(QRectF(-len / 2 + 6, -7, 30, 3), 1.5, 1.5);
  // Grip and nib.
  QPainterPath grip;
  grip.moveTo(len / 2 - 24, -4.5);
  grip.lineTo(len / 2 - 12, -3);
  grip.lineTo(len / 2 - 12, 3);
  grip.lineTo(len / 2 - 24, 4.5);
  grip.closeSubpath();
  p.setBrush(QColor(0x22, 0x22, 0x2c));
  p.setPen(Qt::NoPen);
  p.drawPath(grip);
  QPainterPath nib;
  nib.moveTo(len / 2 - 12, -3);
  nib.quadTo(len / 2 - 2, -1.5, len / 2 + 2, 0);
  nib.quadTo(len / 2 - 2, 1.5, len / 2 - 12, 3);
  nib.closeSubpath();
  p.setBrush(QColor(0xe6, 0xc2, 0x64));
  p.setPen(QPen(QColor(0x8a, 0x68, 0x20), 0.6));
  p.drawPath(nib);
  p.setPen(QPen(QColor(0x6a, 0x50, 0x18), 0.6));
  p.drawLine(QPointF(len / 2 - 9, 0), QPointF(len / 2 + 1, 0));
  p.restore();
}

// The introduction: title, the tab row on the red ground below it, and a
// framed page with a short introduction and three guidelines.
static void paintIntroduction(QPainter& p) {
  redGround(p);
  envelopeAndPen(p);

  const QFont titleFont =
      makeFont("TeX Gyre Pagella", 34, QFont::Bold, true, 0.4);
  const QPainterPath title = centredText(
      QStringLiteral("Writing business letters and memos"), titleFont,
      QPointF(470, 44));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1a, 0x00, 0x04, 150));
  p.drawPath(title.translated(1.5, 2));
  QLinearGradient gold(0, 28, 0, 60);
  gold.setColorAt(0, QColor(0xff, 0xf0, 0xc4));
  gold.setColorAt(1, QColor(0xe8, 0xbc, 0x5c));
  p.setBrush(gold);
  sayPath(p, title, QStringLiteral("Writing business letters and memos"));
  p.setPen(QPen(QColor(0xd8, 0xb0, 0x5c, 170), 1.2));
  p.drawLine(QPointF(190, 74.5), QPointF(752, 74.5));

  // The page: parchment inside a double gold frame.
  const QRectF page(36, 122, 728, 360);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawRect(page.translated(3, 4));
  QLinearGradient parchment(0, page.top(), 0, page.bottom());
  parchment.setColorAt(0, QColor(0xfb, 0xf5, 0xe6));
  parchment.setColorAt(1, QColor(0xf1, 0xe6, 0xcc));
  p.setBrush(parchment);
  p.drawRect(page);
  goldFrame(p, page.adjusted(-1, -1, 1, 1));
  p.setPen(QPen(QColor(0xa8, 0x80, 0x40, 140), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(page.adjusted(8.5, 8.5, -8.5, -8.5));

  const QColor ink(0x3a, 0x1e, 0x12);
  const QColor accent(0x8a, 0x10, 0x18);
  const QFont text = makeFont("TeX Gyre Pagella", 16, QFont::Normal);
  const QFont bold = makeFont("TeX Gyre Pagella", 16, QFont::Bold);
  const double left = 78, width = 628, lineHeight = 26;
  double y = 182;

  auto paragraph = [&](const QString& s, double indent) {
    p.setFont(text);
    p.setPen(ink);
    for (const QString& line : wrap(text, s, width - indent)) {
      say(p, QPointF(left + indent, y), line);
      y += lineHeight;
    }
  };
  paragraph(QStringLiteral(
                "Letters and memos are still the everyday tools of business. "
                "A well-written letter wins customers and settles problems; a "
                "careless one costs time, money, and goodwill. Before you "
                "write, decide what you want your reader to know or to do, "
                "and build every sentence around that purpose. Three general "
                "guidelines will help you:"),
            0);
  y += 14;
  const QString guide[3][2] = {
      {QStringLiteral("Be clear."),
       QStringLiteral("Use plain words and short sentences, and say exactly "
                      "what you mean.")},
      {QStringLiteral("Be brief."),
       QStringLiteral("Give only the information your reader needs, and come "
                      "to the point.")},
      {QStringLiteral("Be courteous."),
       QStringLiteral("Stay polite and positive, even when you complain or "
                      "refuse a request.")},
  };
  const QFontMetricsF boldMetrics(bold);
  for (int i = 0; i < 3; ++i) {
    const double indent = 34;
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QPointF(left + 12, y - 9), 10, 10);
    p.setBrush(QColor(0xff, 0xf4, 0xdc));
    sayPath(p, centredText(QString::number(i + 1),
                           makeFont("TeX Gyre Pagella", 13, QFont::Bold),
                           QPointF(left + 12, y - 9)), QString::number(i + 1));
    p.setFont(bold);
    p.setPen(accent);
    say(p, QPointF(left + indent, y), guide[i][0]);
    const double lead = boldMetrics.horizontalAdvance(guide[i][0] + QLatin1Char(' '));
    p.setFont(text);
    p.setPen(ink);
    const QStringList rest = wrap(text, guide[i][1], width - indent - lead);
    say(p, QPointF(left + indent + lead, y), rest.value(0));
    y += lineHeight;
    if (rest.size() > 1) {
      paragraph(rest.mid(1).join(QLatin1Char(' ')), indent);
    }
    y += 10;
  }
  y += 4;
  paragraph(QStringLiteral(
                "Finally, read every letter again and check it carefully "
                "before you send it."),
            0);
}

// The letters background: two framed columns on the red ground, the left
// one behind the letter pages, the right one behind the letter preview.
static void paintLettersBackground(QPainter& p) {
  redGround(p);
  const QRectF leftColumn(13, 39, 368, 453);
  const QRectF rightColumn(389, 12, 397, 480);
  for (const QRectF& column : {leftColumn, rightColumn}) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRect(column.translated(2, 3));
    QLinearGradient fill(0, column.top(), 0, column.bottom());
    fill.setColorAt(0, QColor(0x4e, 0x0a, 0x10));
    fill.setColorAt(1, QColor(0x36, 0x05, 0x09));
    p.setBrush(fill);
    p.drawRect(column);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xd8, 0xb0, 0x5c, 210), 1.5));
    p.drawRect(column.adjusted(0.75, 0.75, -0.75, -0.75));
    p.setPen(QPen(QColor(0xd8, 0xb0, 0x5c, 90), 1));
    p.drawRect(column.adjusted(3.5, 3.5, -3.5, -3.5));
  }
}

static paint::Register r1("step2/Image1.jpg", 800, 500, paintIntroduction);
static paint::Register r2("step2/Image2.jpg", 800, 500, paintLettersBackground);
static paint::Register r3("step2/Image3.jpg", 360, 138, paintLetterTop);
static paint::Register r4("step2/Image4.jpg", 329, 270, paintHeadingAndAddress);
static paint::Register r5("step2/Image5.jpg", 329, 270, paintHeadingAndAddress);
static paint::Register r6("step2/Image6.jpg", 350, 145, paintAddressAndSalutation);
static paint::Register r7("step2/Image7.jpg", 350, 318, paintSalutationAndBody);
static paint::Register r8("step2/Image8.jpg", 324, 229, paintCloseAndSignature);
