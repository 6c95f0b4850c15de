// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Label layout on arbitrary text and widths: at least one line, none with
// a line break, and with word wrap no line wider than the width unless it
// is a single word.
#include <QFontMetrics>
#include <QGuiApplication>
#include <cstdlib>

#include "LabelLayout.h"
#include "Fonts.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int width = (data[0] << 8 | data[1]) % 2000 - 100;
  const bool wrap = data[2] & 1;
  static const QFontMetrics metrics(screens::TFont{}.ToQFont());
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 3),
                                         static_cast<qsizetype>(size - 3));
  const screens::LabelLayout layout = screens::LayOutLabel(metrics, text, width, wrap);
  if (layout.lines.isEmpty()) std::abort();
  for (const QString& line : layout.lines) {
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) std::abort();
    if (wrap && screens::LineWidth(metrics, line) > std::max(width, 0) &&
        line.trimmed().contains(QLatin1Char(' ')) &&
        screens::LineWidth(metrics, line.trimmed().section(' ', 0, 0)) <= width)
      std::abort();
  }
  return 0;
}
