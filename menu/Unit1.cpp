#include "Unit1.h"

#include "Definition.h"

TForm1* Form1 = nullptr;

void TForm1::Load() {
  LoadDefinition(":/screens/Form1.yaml",
                 {ZARVO_FIELD(MediaPlayer1), ZARVO_FIELD(XPManifest1)},
                 {});
}
