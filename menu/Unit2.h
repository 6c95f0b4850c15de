#pragma once

#include "TForm.h"
#include "TMediaPlayer.h"

class TZarvo : public screens::TForm {
 public:
  TZarvo() : TForm("Zarvo") {}
  void Load();

  screens::TMediaPlayer* music = nullptr;
  screens::TXPManifest* XPManifest1 = nullptr;
};

extern TZarvo* Zarvo;
