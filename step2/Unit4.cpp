// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Unit4.h"

#include "Definition.h"
#include "menu/Unit2.h"

using screens::TControl;

// Runs the letters screen by showing and hiding panels and memos, with no page number kept.
// Panel1Click swaps the tabs for the first letter page, the page buttons go through TurnPage,
// which may copy a practice memo into its preview, and Panel26Click ends the letter. Panel4Click
// empties the memos and brings the tabs back.
Tstep2* step2 = nullptr;

void Tstep2::Load() {
#define STEP2_FIELD(kind, name) ZARVO_FIELD(name),
// Only the handler name is needed here; the trailing comma lets Panel26Click follow the expanded
// rows directly.
#define STEP2_TURN_BINDING(handler, from, to, practice, preview) ZARVO_HANDLER(handler),
  LoadDefinition(":/screens/step2.yaml", {STEP2_CONTROLS(STEP2_FIELD)},
                 {ZARVO_HANDLER(Panel1Click), ZARVO_HANDLER(Panel2Click),
                  ZARVO_HANDLER(Panel3Click), ZARVO_HANDLER(Panel4Click),
                  ZARVO_HANDLER(Image2Click), ZARVO_HANDLER(FormClose),
                  STEP2_PAGE_TURNS(STEP2_TURN_BINDING) ZARVO_HANDLER(Panel26Click)});
#undef STEP2_TURN_BINDING
#undef STEP2_FIELD
}

std::vector<screens::TPanel*> Tstep2::Pages() const {
  return {Panel5, Panel8, Panel10, Panel13, Panel16, Panel19, Panel22, Panel25};
}

void Tstep2::Panel1Click() {
  PlayCue();
  Memo13->Hide();
  Memo14->Hide();
  Image2->Show();
  Panel1->Hide();
  Panel2->Hide();
  Panel3->Hide();
  Panel4->Show();
  Panel5->Show();
  Label1->Show();
}

void Tstep2::Panel2Click() {
  PlayCue();
  Memo14->Hide();
  Memo13->Show();
}

void Tstep2::Panel3Click() {
  PlayCue();
  Memo13->Hide();
  Memo14->Show();
}

// The window-level "Back": the only place the letters section is reset.
void Tstep2::Panel4Click() {
  PlayCue();
  Image2->Hide();
  Panel4->Hide();
  // "Back" can be pressed on any page and none is recorded as current, so all eight are hidden.
  for (screens::TPanel* page : Pages()) page->Hide();
  Label1->Hide();
  for (screens::TMemo* memo : {Memo1, Memo2, Memo4, Memo3, Memo5, Memo6, Memo7,
                               Memo8, Memo9, Memo10, Memo11, Memo12})
    memo->SetText(QString());
  // These six are the previews, shown one by one as pages are finished.
  for (screens::TMemo* memo : {Memo8, Memo6, Memo1, Memo4, Memo11, Memo12}) memo->Hide();
  Panel1->Show();
  Panel2->Show();
  Panel3->Show();
  Label30->Hide();
}

// A click on the letters background copies the first practice as it is,
// empty included, without a cue and without showing the preview.
void Tstep2::Image2Click() { Memo1->SetText(Memo2->Text()); }

void Tstep2::FormClose() { Zarvo->Show(); }

void Tstep2::PreviewCopy(screens::TMemo* practice, screens::TMemo* preview) {
  // Only a zero-length text counts as empty: a single space is copied as it is. The placeholder
  // goes into the preview, never into the practice memo.
  const QString text = practice->Text();
  preview->SetText(text.isEmpty() ? QStringLiteral("Nothing!") : text);
}

void Tstep2::TurnPage(screens::TPanel* from, screens::TPanel* to,
                      screens::TMemo* practice, screens::TMemo* preview) {
  PlayCue();
  // Rows with None pass a null practice memo, so their turns leave the previews alone.
  if (practice) {
    PreviewCopy(practice, preview);
    preview->Show();
  }
  from->Hide();
  to->Show();
}

#define STEP2_DEFINE_TURN(handler, from, to, practice, preview) \
  void Tstep2::handler() { TurnPage(from, to, practice, preview); }
STEP2_PAGE_TURNS(STEP2_DEFINE_TURN)
#undef STEP2_DEFINE_TURN

void Tstep2::Panel26Click() {
  PlayCue();
  Label1->Hide();
  Panel25->Hide();
  // The last page has two practice memos and no page after it, so TurnPage doesn't fit.
  PreviewCopy(Memo9, Memo11);
  Memo11->Show();
  PreviewCopy(Memo10, Memo12);
  Memo12->Show();
  Label30->Show();
}
