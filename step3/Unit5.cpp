#include "Unit5.h"

#include "Definition.h"
#include "menu/Unit2.h"

Tstep3* step3 = nullptr;

void Tstep3::Load() {
  LoadDefinition(":/screens/step3.yaml",
                 {ZARVO_FIELD(MediaPlayer1)},
                 {ZARVO_HANDLER(FormClose)});
}

// Closing the step window brings the main menu back; the window itself is
// only hidden and keeps its state.
void Tstep3::FormClose() { Zarvo->Show(); }
