// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A JPEG picture carried inside the program, decoded with libjpeg-turbo on
// first use and kept until its control is hidden. Where the screen is high-density (any device pixel ratio above
// 1, fractional ones too) and a twice-as-large version exists
// ("name@2x.jpg"), that one is drawn at the same logical size.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace screens {

// Decodes JPEG bytes; a null image when they are not a JPEG.
QImage DecodeJpeg(const QByteArray& bytes);

class Picture {
 public:
  Picture() = default;
  // path: under the pictures folder of the resources, e.g. "Form1/Image1.jpg".
  explicit Picture(QString path) : path_(std::move(path)) {}
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  ~Picture();

  const QString& Path() const { return path_; }
  bool IsEmpty() const { return path_.isEmpty(); }
  // Whether the resource exists (checked when the definition loads).
  bool Exists() const;
  // The picture for a device pixel ratio, with that ratio set on it.
  const QImage& Image(qreal devicePixelRatio) const;
  // The logical size, decoding the 1x picture when needed.
  QSize Size() const;
  // Lets go of the decoded pictures: the few let go of last stay at hand
  // (kRestingBytes in all, so paging back and forth decodes nothing), the
  // others go; the next use of one gone decodes it again.
  void Release();
  static constexpr qsizetype kRestingBytes = 4 << 20;
  // Whether decoded pixels are held.
  bool IsDecoded() const { return Bytes() > 0; }

  static QString ResourcePath(const QString& path);

 private:
  QString path_;
  mutable QImage one_;
  mutable QImage two_;
  mutable bool triedTwo_ = false;
  bool resting_ = false;  // let go of, kept at hand for now

  void Wake() const;
  void Drop();
  qsizetype Bytes() const { return one_.sizeInBytes() + two_.sizeInBytes(); }
};

}  // namespace screens
