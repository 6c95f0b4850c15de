// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Fonts.h"

#include <cmath>
#include <iterator>
#include <map>
#include <tuple>

#include <QFontMetrics>

namespace screens {

namespace {

// Chosen by look and metrics. Wide Latin has no free twin; a bold serif
// stretched to its width keeps the labels that use it at their widths.
constexpr FontSubstitute kSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans", 100},
    {"Comic Sans MS", "Comic Neue", 100},
    // Carlito runs a little wider than Candara at display sizes.
    {"Candara", "Carlito", 97},
    {"Cambria", "Caladea", 100},
    // Cambria Math sets very tall lines, with the text low in them.
    {"Cambria Math", "Caladea", 100, 3.94, 3.3},
    {"Papyrus", "Cabin Sketch", 100},
    {"Wide Latin", "C059", 160},
    {"Lucida Sans Unicode", "DejaVu Sans", 100},
    // Go comes from Lucida's designers and keeps Lucida Fax's widths.
    {"Lucida Fax", "Go", 100},
    {"Lucida Bright", "DejaVu Serif", 100},
    {"Courier", "Liberation Mono", 100},
    {"Consolas", "Inconsolata", 100},
    {"Book Antiqua", "P052", 100},
    {"Bookman Old Style", "URW Bookman", 100},
    {"Maiandra GD", "Andika", 100},
    {"Franklin Gothic Medium Cond", "Roboto Condensed", 100},
    {"Franklin Gothic Demi Cond", "Roboto Condensed", 100},
};

}  // namespace

const FontSubstitute* FontTable(int* count) {
  *count = static_cast<int>(std::size(kSubstitutes));
  return kSubstitutes;
}

const FontSubstitute& SubstituteFor(const std::string& name) {
  for (const FontSubstitute& substitute : kSubstitutes)
    if (name == substitute.name) return substitute;
  return kSubstitutes[0];
}

void TFont::SetSize(int points) {
  Height = -static_cast<int>(std::lround(points * 96.0 / 72.0));
}

int TFont::Size() const {
  return static_cast<int>(std::lround(-Height * 72.0 / 96.0));
}

const QFontMetrics& MetricsOf(const TFont& font) {
  // Windows use a handful of fonts many times over; each is resolved once.
  static std::map<std::tuple<std::string, int, bool, bool, bool>, QFontMetrics> cache;
  const auto key = std::make_tuple(font.Name, font.Height, font.Bold, font.Italic, font.Underline);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, QFontMetrics(font.ToQFont())).first;
  return it->second;
}

LineMetrics LineMetricsOf(const TFont& font) {
  const FontSubstitute& substitute = FaceFor(font.Name);
  const QFontMetrics& metrics = MetricsOf(font);
  const int px = std::max(1, std::abs(font.Height));
  LineMetrics line{metrics.height(), metrics.ascent()};
  if (substitute.lineEm > 0) line.height = static_cast<int>(std::lround(substitute.lineEm * px));
  if (substitute.ascentEm > 0) line.ascent = static_cast<int>(std::lround(substitute.ascentEm * px));
  return line;
}

QFont TFont::ToQFont() const {
  const FontSubstitute& substitute = FaceFor(Name);
  QFont font(QString::fromLatin1(substitute.family));
  font.setPixelSize(std::max(1, std::abs(Height)));
  font.setBold(Bold);
  font.setItalic(Italic);
  font.setUnderline(Underline);
  if (substitute.stretch != 100) font.setStretch(substitute.stretch);
  // A demi-bold face shows as bold even where the definition says regular.
  if (Name == "Franklin Gothic Demi Cond") font.setWeight(QFont::DemiBold);
  font.setStyleStrategy(QFont::PreferAntialias);
  // Qt drops hinting when it scales a screen and keeps the desktop's at
  // scale 1; unhinted advances break labels into the same lines at every
  // scale factor and whatever hinting the desktop asks for.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace screens
