#include "Unit3.h"

#include "Definition.h"
#include "menu/Unit2.h"

Tstep1* step1 = nullptr;

void Tstep1::Load() {
  LoadDefinition(":/screens/step1.yaml",
                 {ZARVO_FIELD(MediaPlayer1), ZARVO_FIELD(XPManifest1)},
                 {ZARVO_HANDLER(FormClose)});
}

// Closing the step window brings the main menu back; the window itself is
// only hidden and keeps its state.
void Tstep1::FormClose() { Zarvo->Show(); }
