// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The main menu: a step button per lesson window, and "Close".
#pragma once

#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMediaPlayer.h"
#include "TPanel.h"

// Pointer moves swap the picture pairs Image2/Image3, Image4/Image5 and Image6/Image7, and
// Image1's handler puts all three back. A click on the second of a pair goes through OpenStep to
// its step window. The pointers start null, so Load must come before any handler.
class TZarvo : public screens::TForm {
 public:
  TZarvo();
  void Load();

  screens::TImage* Image1 = nullptr;
  screens::TLabel* Label1 = nullptr;
  screens::TLabel* Label2 = nullptr;
  screens::TLabel* Label3 = nullptr;
  screens::TMediaPlayer* music = nullptr;
  screens::TXPManifest* XPManifest1 = nullptr;
  screens::TImage* Image2 = nullptr;
  screens::TImage* Image3 = nullptr;
  screens::TImage* Image4 = nullptr;
  screens::TImage* Image5 = nullptr;
  screens::TImage* Image6 = nullptr;
  screens::TImage* Image7 = nullptr;
  screens::TPanel* Panel1 = nullptr;

  void Image1MouseMove();
  void Image2MouseMove();
  void Image3Click();
  void Image4MouseMove();
  void Image5Click();
  void Image6MouseMove();
  void Image7Click();
  // Closes the hidden entry form too; a window manager's close also lands here.
  void Panel1Click();

 private:
  void OpenStep(screens::TImage* button, screens::TForm* step);
};

extern TZarvo* Zarvo;
