#include "Unit2.h"

#include "Definition.h"

TZarvo* Zarvo = nullptr;

void TZarvo::Load() {
  LoadDefinition(":/screens/Zarvo.yaml",
                 {ZARVO_FIELD(music), ZARVO_FIELD(XPManifest1)},
                 {});
}
