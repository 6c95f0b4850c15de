// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Picture.h"

#include "PixelPages.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <turbojpeg.h>

namespace screens {

namespace {

QImage Load(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return DecodeJpeg(file.readAll());
}

// The pages a picture's pixels live in.
struct Pages {
  void* start;
  size_t length;
};

// Qt calls this when the last QImage sharing the pixels goes, so copies of an image keep the pages
// alive. The Pages record was allocated in DecodeJpeg and is freed here.
void GiveBack(void* info) {
  auto* pages = static_cast<Pages*>(info);
  GiveBackPixelPages(pages->start, pages->length);
  delete pages;
}

// The pictures let go of lately, the oldest first, and their bytes.
std::vector<Picture*> resting;
qsizetype restingBytes = 0;

}  // namespace

// Returns a null image on any failure. A side of at most 16384 keeps the stride at 65536 bytes and
// the whole at 1 GiB, so the int stride can't overflow.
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
    const int stride = width * 4;
    const size_t length = static_cast<size_t>(stride) * height;
    void* start = TakePixelPages(length);
    if (start) {
      if (tjDecompress2(handle, data, size, static_cast<unsigned char*>(start), width, stride,
                        height, TJPF_BGRX, TJFLAG_ACCURATEDCT) == 0)
        image = QImage(static_cast<uchar*>(start), width, height, stride, QImage::Format_RGB32,
                       GiveBack, new Pages{start, length});
      else
        GiveBackPixelPages(start, length);
    }
  }
  tjDestroy(handle);
  return image;
}

// resting_ isn't copied, because the resting list holds the source's address and not the new
// object's.
Picture::Picture(const Picture& other)
    : path_(other.path_), one_(other.one_), two_(other.two_), triedTwo_(other.triedTwo_) {}

Picture& Picture::operator=(const Picture& other) {
  if (this == &other) return *this;
  // Must come before the images change: Wake() subtracts Bytes(), which has to be the amount
  // Release() added.
  Wake();
  path_ = other.path_;
  one_ = other.one_;
  two_ = other.two_;
  triedTwo_ = other.triedTwo_;
  return *this;
}

// The resting list holds plain pointers, so a picture has to leave it before it dies.
Picture::~Picture() { Wake(); }

void Picture::Wake() const {
  if (!resting_) return;
  auto* self = const_cast<Picture*>(this);
  self->resting_ = false;
  restingBytes -= Bytes();
  resting.erase(std::find(resting.begin(), resting.end(), self));
}

void Picture::Drop() {
  one_ = QImage();
  two_ = QImage();
  triedTwo_ = false;
}

// Keeps the images for quick reuse until the total passes kRestingBytes, then drops the longest
// resting first. A picture that alone exceeds the limit ends up dropping itself.
void Picture::Release() {
  if (resting_ || Bytes() == 0) return;
  resting_ = true;
  resting.push_back(this);
  restingBytes += Bytes();
  while (restingBytes > kRestingBytes) {
    Picture* oldest = resting.front();
    // Wake() goes before Drop(), while Bytes() still counts the images.
    oldest->Wake();
    oldest->Drop();
  }
}

QString Picture::ResourcePath(const QString& path) {
  return QStringLiteral(":/pictures/") + path;
}

bool Picture::Exists() const {
  return !path_.isEmpty() && QFile::exists(ResourcePath(path_));
}

const QImage& Picture::Image(qreal devicePixelRatio) const {
  Wake();
  if (devicePixelRatio > 1.0) {
    if (!triedTwo_) {
      triedTwo_ = true;
      QString two = path_;
      two.replace(QLatin1String(".jpg"), QLatin1String("@2x.jpg"));
      two_ = Load(ResourcePath(two));
      // With ratio 2, an image 200 pixels wide counts as 100 wide when drawn.
      if (!two_.isNull()) two_.setDevicePixelRatio(2.0);
    }
    if (!two_.isNull()) return two_;
  }
  if (one_.isNull() && !path_.isEmpty()) one_ = Load(ResourcePath(path_));
  return one_;
}

QSize Picture::Size() const { return Image(1.0).size(); }

}  // namespace screens
