// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// tools/paint: paints every picture that the screen definitions embed.
// Each picture registers itself with its path under screens/pictures and
// its exact pixel size; the tool renders it at 1x and at 2x and writes both
// as JPEG. Painting code works in logical pixels: the 2x pass only scales
// the painter, so one function serves both sizes.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace paint {

struct Picture {
  std::string path;  // relative to screens/pictures, e.g. "Form1/Image1.jpg"
  int width;
  int height;
  std::function<void(QPainter&)> draw;
};

std::vector<Picture>& registry();

struct Register {
  Register(std::string path, int width, int height,
           std::function<void(QPainter&)> draw) {
    registry().push_back({std::move(path), width, height, std::move(draw)});
  }
};

// An application icon: written as PNG with transparency at every size in
// iconSizes() to icon/<name>-<size>.png. It paints into a 256 x 256 logical
// square; size tells the drawing how many pixels it really gets, so it can
// thicken lines and drop detail where they would blur.
struct Icon {
  std::string name;  // file stem, e.g. "zarvo"
  std::function<void(QPainter&, int size)> draw;
};

std::vector<Icon>& icons();
const std::vector<int>& iconSizes();

struct RegisterIcon {
  RegisterIcon(std::string name, std::function<void(QPainter&, int)> draw) {
    icons().push_back({std::move(name), std::move(draw)});
  }
};

// A text that a picture shows: its rectangle in the picture's logical
// pixels (where the glyphs lie) and the text. The painter writes them all to
// texts.tsv beside the pictures, and the tests check there that every such
// text lies wholly inside the part of the picture its control shows and
// under no other control.
struct DrawnText {
  QRectF box;
  QString text;
  // A line of a label that this picture lies over, painted again in the
  // label's font and colour at the label's place so that it still reads;
  // it may reach beyond the picture, where the label itself shows it.
  bool labelLine = false;
};

// Notes a text drawn into box, given in the painter's current coordinates;
// only the 1x pass records. Every helper that draws text calls it.
void NoteText(const QPainter& p, const QRectF& box, const QString& text,
              bool labelLine = false);
// The list the notes go to while a picture paints (none: not recording).
std::vector<DrawnText>*& Recording();

// Set by a picture that is cut from a larger scene (a hover picture painted
// as its background and moved under its own place): the scene's texts that
// fall wholly outside the picture are not the picture's.
bool& SceneCut();

// A font for painting: unhinted, so the 1x and the 2x picture agree.
QFont Font(const char* family, double pixels, int weight, bool italic = false,
           double spacing = 0);
// Text as a path centred on a point, so it can be outlined and glowed.
QPainterPath CentredText(const QString& text, const QFont& font, QPointF centre);
// A soft halo along a path: wide faint strokes under narrow stronger ones.
void Glow(QPainter& p, const QPainterPath& path, QColor colour, double width,
          int steps = 8);

}  // namespace paint
