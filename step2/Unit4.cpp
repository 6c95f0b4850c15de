#include "Unit4.h"

#include "Definition.h"
#include "menu/Unit2.h"

Tstep2* step2 = nullptr;

void Tstep2::Load() {
  LoadDefinition(":/screens/step2.yaml",
                 {ZARVO_FIELD(MediaPlayer1)},
                 {ZARVO_HANDLER(FormClose)});
}

// Closing the step window brings the main menu back; the window itself is
// only hidden and keeps its state.
void Tstep2::FormClose() { Zarvo->Show(); }
