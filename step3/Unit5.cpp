// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Unit5.h"

#include "Definition.h"
#include "menu/Unit2.h"

// Pages through the chart slides: Load binds the buttons, and each generated handler passes its
// own pair of slides to MoveSlide, which hides one and shows the other. Closing the form shows
// Zarvo again.
Tstep3* step3 = nullptr;

void Tstep3::Load() {
#define STEP3_FIELD(kind, name) ZARVO_FIELD(name),
// Takes just the handler from each row; from and to matter only where the handler bodies are
// generated.
#define STEP3_MOVE_BINDING(handler, from, to) ZARVO_HANDLER(handler),
  LoadDefinition(":/screens/step3.yaml", {STEP3_CONTROLS(STEP3_FIELD)},
                 {STEP3_MOVES(STEP3_MOVE_BINDING) ZARVO_HANDLER(FormClose)});
#undef STEP3_MOVE_BINDING
#undef STEP3_FIELD
}

// Panel20 is left out: it is the restart button on Panel19, not a slide.
std::vector<screens::TPanel*> Tstep3::Slides() const {
  return {Panel1,  Panel2,  Panel3,  Panel4,  Panel5,  Panel6,  Panel7,
          Panel8,  Panel9,  Panel10, Panel11, Panel12, Panel13, Panel14,
          Panel15, Panel16, Panel17, Panel18, Panel19};
}

// The cue comes last here: a missing cue file still moves the slide.
void Tstep3::MoveSlide(screens::TPanel* from, screens::TPanel* to) {
  from->Hide();
  to->Show();
  PlayCue();
}

#define STEP3_DEFINE_MOVE(handler, from, to) \
  void Tstep3::handler() { MoveSlide(from, to); }
STEP3_MOVES(STEP3_DEFINE_MOVE)
#undef STEP3_DEFINE_MOVE

void Tstep3::FormClose() { Zarvo->Show(); }
