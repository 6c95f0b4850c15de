#pragma once

#include "TForm.h"
#include "TMediaPlayer.h"

class TForm1 : public screens::TForm {
 public:
  TForm1() : TForm("Form1") {}
  void Load();

  screens::TMediaPlayer* MediaPlayer1 = nullptr;
  screens::TXPManifest* XPManifest1 = nullptr;
};

extern TForm1* Form1;
