// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Unit1.h"

#include "Definition.h"
#include "Unit2.h"

TForm1* Form1 = nullptr;

void TForm1::Load() {
  LoadDefinition(":/screens/Form1.yaml",
                 {ZARVO_FIELD(Image1), ZARVO_FIELD(XPManifest1),
                  ZARVO_FIELD(MediaPlayer1), ZARVO_FIELD(Image2),
                  ZARVO_FIELD(Image3)},
                 {ZARVO_HANDLER(Image1MouseMove), ZARVO_HANDLER(Image2MouseMove),
                  ZARVO_HANDLER(Image3Click)});
}

void TForm1::Image1MouseMove() { Image3->Hide(); }

// The overlay form: the plain picture stays visible under the bright one.
void TForm1::Image2MouseMove() { Image3->Show(); }

void TForm1::Image3Click() {
  PlayCue();
  Form1->Hide();
  Form1->SetEnabled(false);
  // The entry screen does not show again.
  Form1->LetGoForGood();
  Zarvo->ShowModal();
}
