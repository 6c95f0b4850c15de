// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Picture.h"

#include <QFile>
#include <turbojpeg.h>

namespace screens {

namespace {

QImage Load(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return DecodeJpeg(file.readAll());
}

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes) {
  tjhandle handle = tjInitDecompress();
  if (!handle) return {};
  auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  const auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  QImage image;
  if (tjDecompressHeader3(handle, data, size, &width, &height, &subsampling,
                          &colorspace) == 0 &&
      width > 0 && height > 0 && width <= 16384 && height <= 16384) {
    image = QImage(width, height, QImage::Format_RGB32);
    if (tjDecompress2(handle, data, size, image.bits(), width,
                      static_cast<int>(image.bytesPerLine()), height,
                      TJPF_BGRX, TJFLAG_ACCURATEDCT) != 0)
      image = QImage();
  }
  tjDestroy(handle);
  return image;
}

QString Picture::ResourcePath(const QString& path) {
  return QStringLiteral(":/pictures/") + path;
}

bool Picture::Exists() const {
  return !path_.isEmpty() && QFile::exists(ResourcePath(path_));
}

const QImage& Picture::Image(qreal devicePixelRatio) const {
  if (devicePixelRatio > 1.0) {
    if (!triedTwo_) {
      triedTwo_ = true;
      QString two = path_;
      two.replace(QLatin1String(".jpg"), QLatin1String("@2x.jpg"));
      two_ = Load(ResourcePath(two));
      if (!two_.isNull()) two_.setDevicePixelRatio(2.0);
    }
    if (!two_.isNull()) return two_;
  }
  if (one_.isNull() && !path_.isEmpty()) one_ = Load(ResourcePath(path_));
  return one_;
}

QSize Picture::Size() const { return Image(1.0).size(); }

}  // namespace screens
