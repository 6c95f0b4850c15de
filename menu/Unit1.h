// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The entry screen: the main window, whose title oval opens the main menu.
#pragma once

#include "TForm.h"
#include "TImage.h"
#include "TMediaPlayer.h"

class TForm1 : public screens::TForm {
 public:
  TForm1() : TForm("Form1") {}
  void Load();

  screens::TImage* Image1 = nullptr;
  screens::TXPManifest* XPManifest1 = nullptr;
  screens::TMediaPlayer* MediaPlayer1 = nullptr;
  screens::TImage* Image2 = nullptr;
  screens::TImage* Image3 = nullptr;

  void Image1MouseMove();
  void Image2MouseMove();
  void Image3Click();
};

extern TForm1* Form1;
