// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// On Windows the fonts the screens name are the system's own (Office adds
// the rarer ones): a named font that is installed draws itself, with its
// own metrics. The free stand-ins ship in the "fonts" folder beside the
// program and draw only the fonts that are missing.
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <map>
#include <string_view>

#include "Fonts.h"

namespace screens {

namespace {

void AddBundledFonts() {
  static bool added = false;
  if (added) return;
  added = true;
  const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
  for (const QString& file :
       folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
    QFontDatabase::addApplicationFont(folder.filePath(file));
}

bool Installed(const QString& family) {
  // A bitmap font (MS Sans Serif itself is one) would blur or jump in size
  // on a scaled screen; only outline fonts count.
  return QFontDatabase::hasFamily(family) && QFontDatabase::isSmoothlyScalable(family);
}

}  // namespace

const FontSubstitute& FaceFor(const std::string& name) {
  // Keyed by name; the map's keys give the faces' names a stable home.
  static std::map<std::string, FontSubstitute> faces;
  if (auto it = faces.find(name); it != faces.end()) return it->second;
  AddBundledFonts();
  const QString family = QString::fromStdString(name);
  auto it = faces.emplace(name, SubstituteFor(name)).first;
  if (Installed(family)) {
    it->second = {it->first.c_str(), it->first.c_str(), 100};
  } else if (name == "MS Sans Serif" && Installed(QStringLiteral("Microsoft Sans Serif"))) {
    // Windows itself draws dialogs that ask for MS Sans Serif with its
    // outline twin, whose letters and widths are the same.
    it->second = {it->first.c_str(), "Microsoft Sans Serif", 100};
  }
  return it->second;
}

QFont::StyleStrategy FieldTextStrategy(const std::string& name) {
  // The letter preview's Book Antiqua stands in as P052, whose strokes GDI
  // smooths to light grey on white; unsmoothed they are whole black pixels.
  const std::string_view family = FaceFor(name).family;
  const bool installed = family == name || family == "Microsoft Sans Serif";
  return installed ? QFont::PreferAntialias : QFont::NoAntialias;
}

}  // namespace screens
