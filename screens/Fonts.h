// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Fonts of the screen definitions and the one table that maps the font
// names they use to free fonts installed with the program.
#pragma once

#include <QColor>
#include <QFont>
#include <string>

namespace screens {

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels
  QColor Color = Qt::black;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  std::string Charset = "DEFAULT_CHARSET";

  // Sets the height from a size in points at 96 pixels per inch, rounded to
  // the nearest whole pixel: 16 points give height -21.
  void SetSize(int points);
  int Size() const;

  // The Qt font that draws this font, at a pixel size, so that layout is
  // the same whatever dots per inch the screen reports.
  QFont ToQFont() const;

  bool operator==(const TFont&) const = default;
};

struct FontSubstitute {
  const char* name;    // the name in the screen definitions
  const char* family;  // the installed family that stands in for it
  int stretch;         // QFont stretch in percent, 100 for none
  // Line height and ascent in ems where the named font's differ much from
  // the substitute's (0: the substitute's own).
  double lineEm = 0;
  double ascentEm = 0;
};

// The height of one line of text and the distance from a line's top to its
// baseline, in pixels, as the named font sets them.
struct LineMetrics {
  int height;
  int ascent;
};
LineMetrics LineMetricsOf(const struct TFont& font);
// The metrics of a font, resolved once per font.
const class QFontMetrics& MetricsOf(const struct TFont& font);

// How the text of a field (a memo: dark letters on white) is smoothed:
// FontsPosix.cpp keeps the desktop's smoothing; FontsWin.cpp draws a
// stand-in from the fonts folder without smoothing, since GDI smooths those
// faces into thin grey strokes there, and keeps the system's smoothing for
// installed fonts.
QFont::StyleStrategy FieldTextStrategy(const std::string& name);

// Every substitute the program knows; a name not in it falls back to the
// window font's substitute.
const FontSubstitute* FontTable(int* count);
const FontSubstitute& SubstituteFor(const std::string& name);
// The face that draws a font name on this system: the free stand-in of the
// table on Linux (FontsPosix.cpp); on Windows the named font itself where
// it is installed, the stand-in only where it is missing (FontsWin.cpp).
const FontSubstitute& FaceFor(const std::string& name);

}  // namespace screens
