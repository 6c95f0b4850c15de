// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Unit2.h"

#include "Definition.h"
#include "Unit1.h"
#include "step1/Unit3.h"
#include "step2/Unit4.h"
#include "step3/Unit5.h"

TZarvo* Zarvo = nullptr;

TZarvo::TZarvo() : TForm("Zarvo") {
  // The menu has no close button, but a window manager can still close it.
  // Ending as "Close" does beats leaving the program running with no window.
  OnSystemClose = [this] { Panel1Click(); };
}

void TZarvo::Load() {
  LoadDefinition(
      ":/screens/Zarvo.yaml",
      {ZARVO_FIELD(Image1), ZARVO_FIELD(Label1), ZARVO_FIELD(Label2),
       ZARVO_FIELD(Label3), ZARVO_FIELD(music), ZARVO_FIELD(XPManifest1),
       ZARVO_FIELD(Image2), ZARVO_FIELD(Image3), ZARVO_FIELD(Image4),
       ZARVO_FIELD(Image5), ZARVO_FIELD(Image6), ZARVO_FIELD(Image7),
       ZARVO_FIELD(Panel1)},
      {ZARVO_HANDLER(Image1MouseMove), ZARVO_HANDLER(Image2MouseMove),
       ZARVO_HANDLER(Image3Click), ZARVO_HANDLER(Image4MouseMove),
       ZARVO_HANDLER(Image5Click), ZARVO_HANDLER(Image6MouseMove),
       ZARVO_HANDLER(Image7Click), ZARVO_HANDLER(Panel1Click)});
}

void TZarvo::Image1MouseMove() {
  Image3->Hide();
  Image2->Show();
  Image5->Hide();
  Image4->Show();
  Image7->Hide();
  Image6->Show();
}

void TZarvo::Image2MouseMove() {
  Image2->Hide();
  Image3->Show();
}

void TZarvo::Image4MouseMove() {
  Image4->Hide();
  Image5->Show();
}

void TZarvo::Image6MouseMove() {
  Image6->Hide();
  Image7->Show();
}

void TZarvo::Image3Click() { OpenStep(Image3, step1); }
void TZarvo::Image5Click() { OpenStep(Image5, step2); }
void TZarvo::Image7Click() { OpenStep(Image7, step3); }

// The handler waits in the step's modal display; the step's close handler
// shows the menu again.
void TZarvo::OpenStep(screens::TImage* button, screens::TForm* step) {
  PlayCue();
  button->Hide();
  Zarvo->Hide();
  step->ShowModal();
}

void TZarvo::Panel1Click() {
  Zarvo->Close();
  Form1->Close();
}
