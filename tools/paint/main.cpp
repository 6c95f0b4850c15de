// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Usage: paint OUTDIR [FILTER]
// Writes every registered picture to OUTDIR/<path> (1x) and
// OUTDIR/<stem>@2x.jpg (2x), and every icon to OUTDIR/icon/<name>-<size>.png.
// FILTER, when given, limits the run to the files whose path contains it.
#include "paint.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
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

QImage render(const paint::Picture& picture, int scale) {
  QImage image(picture.width * scale, picture.height * scale,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(scale, scale);
  picture.draw(painter);
  painter.end();
  return image;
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
  for (const auto& picture : paint::registry()) {
    if (!filter.empty() && picture.path.find(filter) == std::string::npos)
      continue;
    const QString one = outdir + "/" + QString::fromStdString(picture.path);
    QString two = one;
    two.replace(QLatin1String(".jpg"), QLatin1String("@2x.jpg"));
    if (!writeJpeg(render(picture, 1), one) ||
        !writeJpeg(render(picture, 2), two)) {
      std::fprintf(stderr, "paint: cannot write %s\n", picture.path.c_str());
      return 1;
    }
    ++written;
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
