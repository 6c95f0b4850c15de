#pragma once

#include "TForm.h"
#include "TMediaPlayer.h"

class Tstep2 : public screens::TForm {
 public:
  Tstep2() : TForm("step2") {}
  void Load();

  screens::TMediaPlayer* MediaPlayer1 = nullptr;

  void FormClose();
};

extern Tstep2* step2;
