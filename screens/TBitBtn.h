// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A picture button that the keyboard reaches: Tab brings the focus to it,
// Space or Enter presses it. It shows its picture, its lit picture under
// the pointer or with the focus (the hover pictures of the windows, in one
// control), and its muted picture while what it does cannot be done; a
// muted button still takes a press, which may find that it can now. A
// button that starts something that goes on (a recording) shows its active
// picture while it does, with a level meter drawn over it, and screen
// readers hear it as a pressed toggle.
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
  void SetActivePicture(Picture picture);

  bool Hot() const { return hot_; }
  void SetHot(bool hot);
  bool Muted() const { return muted_; }
  // Mutes or brings back the button; why it is muted is its tooltip and
  // what screen readers describe it with.
  void SetMuted(bool muted, const QString& why = QString());
  // Whether it has an active picture: a button that starts and stops.
  bool Toggles() const { return !active_picture_.IsEmpty(); }
  bool Active() const { return active_; }
  // Shows the active picture, or the others again; what is going on is its
  // tooltip and what screen readers describe it with.
  void SetActive(bool active, const QString& what = QString());
  // What became of the last press (a note beside the buttons), which
  // screen readers describe the button with while it is neither active
  // nor muted; empty: none.
  void SetNote(const QString& note);
  float Level() const { return level_; }
  // The input level while active, 0 (silence) to 1 (full scale) on the
  // scale the meter shows, drawn as a bar along the foot of the active
  // picture.
  void SetLevel(float level);
  // The picture on show now.
  const Picture& Shown() const;

  void PaintFace(QPainter& painter) override;
  void LetGo() override;
  void Prepare(qreal devicePixelRatio) override;

 private:
  void Describe();
  int LevelPixels(float level) const;

  Picture picture_, hot_picture_, muted_picture_, active_picture_;
  bool hot_ = false;
  bool muted_ = false;
  bool active_ = false;
  float level_ = 0;
  QString why_, what_, note_;
};

}  // namespace screens
