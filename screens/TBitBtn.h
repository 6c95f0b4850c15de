// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A picture button that the keyboard reaches: Tab brings the focus to it,
// Space or Enter presses it. It shows its picture, its lit picture under
// the pointer or with the focus (the hover pictures of the windows, in one
// control), and its muted picture while what it does cannot be done; a
// muted button still takes a press, which may find that it can now.
#pragma once

#include <QString>

#include "Control.h"
#include "Picture.h"

namespace screens {

class TBitBtn : public TWinControl {
 public:
  TBitBtn(std::string name, TWinControl* parent);
  const char* Kind() const override { return "TBitBtn"; }

  void SetPicture(Picture picture);
  void SetHotPicture(Picture picture);
  void SetMutedPicture(Picture picture);

  bool Hot() const { return hot_; }
  void SetHot(bool hot);
  bool Muted() const { return muted_; }
  // Mutes or brings back the button; why it is muted is its tooltip and
  // what screen readers describe it with.
  void SetMuted(bool muted, const QString& why = QString());
  // The picture on show now.
  const Picture& Shown() const;

  void PaintFace(QPainter& painter) override;
  void LetGo() override;
  void Prepare(qreal devicePixelRatio) override;

 private:
  Picture picture_, hot_picture_, muted_picture_;
  bool hot_ = false;
  bool muted_ = false;
};

}  // namespace screens
