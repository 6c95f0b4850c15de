#pragma once

#include "TForm.h"
#include "TMediaPlayer.h"

class Tstep1 : public screens::TForm {
 public:
  Tstep1() : TForm("step1") {}
  void Load();

  screens::TMediaPlayer* MediaPlayer1 = nullptr;
  screens::TXPManifest* XPManifest1 = nullptr;

  void FormClose();
};

extern Tstep1* step1;
