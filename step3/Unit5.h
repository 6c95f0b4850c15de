#pragma once

#include "TForm.h"
#include "TMediaPlayer.h"

class Tstep3 : public screens::TForm {
 public:
  Tstep3() : TForm("step3") {}
  void Load();

  screens::TMediaPlayer* MediaPlayer1 = nullptr;

  void FormClose();
};

extern Tstep3* step3;
