// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TMediaPlayer.h"

#include <QWidget>

#include "TForm.h"
#include "sound/Cues.h"

namespace screens {

// Registers player_ under the form's name once loaded and withdraws it on destruction. window_
// keeps that name, so both calls use the same one; without a form it is empty.
TMediaPlayer::TMediaPlayer(std::string name, TWinControl* parent)
    : TWinControl(name, parent), player_(name) {
  SetWidget(new QWidget(parent->Widget()));
  SetVisible(false);
}

void TMediaPlayer::Loaded() {
  window_ = Form() ? Form()->Name() : std::string();
  sound::RegisterPlayer(window_, &player_);
}

TMediaPlayer::~TMediaPlayer() {
  player_.Close();
  sound::UnregisterPlayer(window_, &player_);
}

}  // namespace screens
