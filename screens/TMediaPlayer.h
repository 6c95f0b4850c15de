// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The window's sound player. Always hidden; its buttons are never seen.
// It registers its player under its window's name so that the cues of
// other windows can silence it.
#pragma once

#include "Control.h"
#include "sound/Player.h"

namespace screens {

class TMediaPlayer : public TWinControl {
 public:
  TMediaPlayer(std::string name, TWinControl* parent);
  ~TMediaPlayer() override;
  const char* Kind() const override { return "TMediaPlayer"; }

  sound::Player& Player() { return player_; }

  void Loaded() override;

 private:
  sound::Player player_;
  std::string window_;
};

// The marker of the visual-styles manifest: no control on screen and no
// behaviour; visual styles are always on.
class TXPManifest : public TGraphicControl {
 public:
  TXPManifest(std::string name, TWinControl* parent)
      : TGraphicControl(std::move(name), parent) {
    SetVisible(false);
  }
  const char* Kind() const override { return "TXPManifest"; }
  void Paint(QPainter&) override {}
};

}  // namespace screens
