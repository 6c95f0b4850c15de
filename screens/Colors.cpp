// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Colors.h"

#include <array>
#include <charconv>
#include <utility>

namespace screens {

namespace {

// Turns the colour strings of the screen definitions into opaque QColor values. ColorByName scans
// a table of names, whose values have red in the high byte, with an exact, case-sensitive match. A
// string the table lacks is parsed as eight hex digits with blue in the high byte instead, so the
// two forms must not be mixed.
constexpr std::array<std::pair<std::string_view, QRgb>, 26> kColors = {{
    {"clBlack", 0x000000},     {"clMaroon", 0x800000},
    {"clGreen", 0x008000},     {"clOlive", 0x808000},
    {"clNavy", 0x000080},      {"clPurple", 0x800080},
    {"clTeal", 0x008080},      {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},    {"clRed", 0xFF0000},
    {"clLime", 0x00FF00},      {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},      {"clFuchsia", 0xFF00FF},
    {"clAqua", 0x00FFFF},      {"clWhite", 0xFFFFFF},
    {"clCream", 0xFFFBF0},     {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xA6CAF0},   {"clMedGray", 0xA0A0A4},
    // System colours as the classic light desktop shows them.
    {"clBtnFace", 0xF0F0F0},   {"clWindow", 0xFFFFFF},
    {"clWindowText", 0x000000}, {"clBtnShadow", 0xA0A0A0},
    {"clBtnHighlight", 0xFFFFFF}, {"clBtnText", 0x000000},
}};

}  // namespace

std::optional<QColor> ColorByName(std::string_view name) {
  for (const auto& [known, rgb] : kColors)
    if (known == name) return QColor::fromRgb(rgb);
  // "$00BBGGRR": the stored form of a colour without a name.
  if (name.size() == 9 && name[0] == '$') {
    unsigned value = 0;
    auto [end, ec] =
        std::from_chars(name.data() + 1, name.data() + name.size(), value, 16);
    // The number must fill the string, since from_chars stops quietly at the first character that
    // is no hex digit. "$00FF8000" gives red 0x00, green 0x80 and blue 0xFF.
    if (ec == std::errc() && end == name.data() + name.size() &&
        value <= 0xFFFFFF)
      return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
  }
  return std::nullopt;
}

QColor BtnFace() { return QColor::fromRgb(0xF0F0F0); }

}  // namespace screens
