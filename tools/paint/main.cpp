// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Usage: paint OUTDIR [FILTER]
// Writes every registered picture to OUTDIR/<path> (1x) and
// OUTDIR/<stem>@2x.jpg (2x), and every icon to OUTDIR/icon/<name>-<size>.png.
// FILTER, when given, limits the run to the files whose path contains it.
// OUTDIR/texts.tsv lists the texts painted into each picture.
#include "paint.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <map>
#include <string>

namespace paint {
std::vector<Picture>& registry() {
  static std::vector<Picture> pictures;
  return pictures;
}

std::vector<Icon>& icons() {
  static std::vector<Icon> all;
  return all;
}

const std::vector<int>& iconSizes() {
  static const std::vector<int> sizes{16, 32, 48, 64, 128, 256};
  return sizes;
}
}  // namespace paint

namespace {

bool writeJpeg(const QImage& image, const QString& file) {
  QDir().mkpath(QFileInfo(file).path());
  QImageWriter writer(file, "jpeg");
  writer.setQuality(92);
  writer.setOptimizedWrite(true);
  return writer.write(image);
}

QImage render(const paint::Picture& picture, int scale,
             std::vector<paint::DrawnText>* texts = nullptr) {
  QImage image(picture.width * scale, picture.height * scale,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(scale, scale);
  paint::Recording() = texts;
  paint::SceneCut() = false;
  picture.draw(painter);
  paint::Recording() = nullptr;
  painter.end();
  // A picture cut from a larger scene draws texts that it never shows:
  // they are not its texts. Any other picture keeps them all, so that the
  // checks see a text painted past its edge.
  if (texts && paint::SceneCut())
    std::erase_if(*texts, [&](const paint::DrawnText& t) {
      return !t.labelLine &&
             !t.box.intersects(QRectF(0, 0, picture.width, picture.height));
    });
  return image;
}

// texts.tsv: the texts every picture shows, one a line (picture, kind,
// left, top, width, height in logical pixels, text), for the checks in
// ./test. The kind is "text", or "label" for a label's line painted again.
// A run with a filter keeps the lines of the pictures it did not paint.
// The tags are split so that REUSE does not read them as this file's own.
const char kTextsHeader[] =
    "# SPDX-" "License-Identifier: CC-BY-SA-4.0\n"
    "# SPDX-" "FileCopyrightText: The Zarvo developers\n"
    "# Written by tools/paint: the texts painted into each picture, where its\n"
    "# glyphs lie in logical pixels: picture, kind (text, or label: a label's\n"
    "# line painted again where the picture covers it), left, top, width,\n"
    "# height, text.\n";

bool writeTexts(const QString& file,
                const std::map<std::string, std::vector<paint::DrawnText>>& painted) {
  QStringList kept;
  QFile old(file);
  if (old.open(QIODevice::ReadOnly | QIODevice::Text)) {
    for (const QString& line : QString::fromUtf8(old.readAll()).split(QLatin1Char('\n'))) {
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      if (!painted.count(line.section(QLatin1Char('\t'), 0, 0).toStdString()))
        kept << line;
    }
  }
  for (const auto& [path, texts] : painted)
    for (const paint::DrawnText& t : texts)
      kept << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
                  .arg(QString::fromStdString(path))
                  .arg(t.labelLine ? QStringLiteral("label") : QStringLiteral("text"))
                  .arg(t.box.left(), 0, 'f', 1)
                  .arg(t.box.top(), 0, 'f', 1)
                  .arg(t.box.width(), 0, 'f', 1)
                  .arg(t.box.height(), 0, 'f', 1)
                  .arg(t.text);
  kept.sort();
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
    return false;
  out.write(kTextsHeader);
  out.write(kept.join(QLatin1Char('\n')).toUtf8() + "\n");
  return true;
}

// Icons need an alpha channel, so they start fully transparent.
QImage renderIcon(const paint::Icon& icon, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(size / 256.0, size / 256.0);
  icon.draw(painter, size);
  painter.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: paint OUTDIR [FILTER]\n");
    return 2;
  }
  const QString outdir = QString::fromLocal8Bit(argv[1]);
  const std::string filter = argc > 2 ? argv[2] : "";
  int written = 0;
  std::map<std::string, std::vector<paint::DrawnText>> texts;
  for (const auto& picture : paint::registry()) {
    if (!filter.empty() && picture.path.find(filter) == std::string::npos)
      continue;
    const QString one = outdir + "/" + QString::fromStdString(picture.path);
    QString two = one;
    two.replace(QLatin1String(".jpg"), QLatin1String("@2x.jpg"));
    if (!writeJpeg(render(picture, 1, &texts[picture.path]), one) ||
        !writeJpeg(render(picture, 2), two)) {
      std::fprintf(stderr, "paint: cannot write %s\n", picture.path.c_str());
      return 1;
    }
    ++written;
  }
  if (!texts.empty() && !writeTexts(outdir + "/texts.tsv", texts)) {
    std::fprintf(stderr, "paint: cannot write texts.tsv\n");
    return 1;
  }
  for (const auto& icon : paint::icons()) {
    for (int size : paint::iconSizes()) {
      const std::string path =
          "icon/" + icon.name + "-" + std::to_string(size) + ".png";
      if (!filter.empty() && path.find(filter) == std::string::npos) continue;
      const QString file = outdir + "/" + QString::fromStdString(path);
      QDir().mkpath(QFileInfo(file).path());
      if (!renderIcon(icon, size).save(file, "png")) {
        std::fprintf(stderr, "paint: cannot write %s\n", path.c_str());
        return 1;
      }
      ++written;
    }
  }
  std::printf("paint: %d files written to %s\n", written, argv[1]);
  return 0;
}
