// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Step 2, business letters: three section tabs, two reading memos, and the
// letters section with its eight pages, practice memos and letter preview.
#pragma once

#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMediaPlayer.h"
#include "TMemo.h"
#include "TPanel.h"

#define STEP2_CONTROLS(X)                                                    \
  X(TImage, Image1) X(TImage, Image2) X(TLabel, Label1) X(TLabel, Label30)   \
  X(TPanel, Panel1) X(TPanel, Panel2) X(TPanel, Panel3) X(TPanel, Panel4)    \
  X(TMemo, Memo1) X(TPanel, Panel5) X(TPanel, Panel8) X(TPanel, Panel10)     \
  X(TMediaPlayer, MediaPlayer1) X(TPanel, Panel13) X(TMemo, Memo4)           \
  X(TPanel, Panel16) X(TMemo, Memo6) X(TPanel, Panel19) X(TMemo, Memo8)      \
  X(TPanel, Panel22) X(TPanel, Panel25) X(TMemo, Memo11) X(TMemo, Memo12)    \
  X(TMemo, Memo13) X(TMemo, Memo14)                                          \
  /* page 1 */ X(TLabel, Label4) X(TLabel, Label3) X(TLabel, Label2)         \
  X(TImage, Image3) X(TLabel, Label5) X(TLabel, Label31) X(TMemo, Memo2)     \
  X(TPanel, Panel6)                                                          \
  /* page 2 */ X(TLabel, Label6) X(TLabel, Label7) X(TLabel, Label8)         \
  X(TLabel, Label9) X(TImage, Image4) X(TPanel, Panel7) X(TPanel, Panel9)    \
  /* page 3 */ X(TLabel, Label10) X(TLabel, Label32) X(TImage, Image5)       \
  X(TPanel, Panel11) X(TPanel, Panel12) X(TMemo, Memo3)                      \
  /* page 4 */ X(TLabel, Label11) X(TLabel, Label15) X(TLabel, Label16)      \
  X(TImage, Image6) X(TLabel, Label12) X(TLabel, Label33) X(TPanel, Panel14) \
  X(TPanel, Panel15) X(TMemo, Memo5)                                         \
  /* page 5 */ X(TLabel, Label13) X(TLabel, Label14) X(TLabel, Label17)      \
  X(TImage, Image7) X(TPanel, Panel17) X(TPanel, Panel18)                    \
  /* page 6 */ X(TLabel, Label18) X(TLabel, Label34) X(TPanel, Panel20)      \
  X(TPanel, Panel21) X(TMemo, Memo7)                                         \
  /* page 7 */ X(TLabel, Label19) X(TLabel, Label20) X(TLabel, Label21)      \
  X(TLabel, Label22) X(TLabel, Label23) X(TLabel, Label24) X(TLabel, Label25) \
  X(TPanel, Panel23) X(TPanel, Panel24)                                      \
  /* page 8 */ X(TImage, Image8) X(TLabel, Label26) X(TLabel, Label27)       \
  X(TLabel, Label36) X(TLabel, Label28) X(TLabel, Label29) X(TLabel, Label35) \
  X(TMemo, Memo9) X(TMemo, Memo10) X(TPanel, Panel26)

// The page buttons: handler, page it is on, page it shows, and the practice
// memo it copies into which preview memo (none for most).
#define STEP2_PAGE_TURNS(X)                          \
  X(Panel6Click, Panel5, Panel8, Memo2, Memo1)       \
  X(Panel7Click, Panel8, Panel5, None, None)         \
  X(Panel9Click, Panel8, Panel10, None, None)        \
  X(Panel11Click, Panel10, Panel8, None, None)       \
  X(Panel12Click, Panel10, Panel13, Memo3, Memo4)    \
  X(Panel14Click, Panel13, Panel10, None, None)      \
  X(Panel15Click, Panel13, Panel16, Memo5, Memo6)    \
  X(Panel17Click, Panel16, Panel13, None, None)      \
  X(Panel18Click, Panel16, Panel19, None, None)      \
  X(Panel20Click, Panel19, Panel16, None, None)      \
  X(Panel21Click, Panel19, Panel22, Memo7, Memo8)    \
  X(Panel23Click, Panel22, Panel19, None, None)      \
  X(Panel24Click, Panel22, Panel25, None, None)

class Tstep2 : public screens::TForm {
 public:
  Tstep2() : TForm("step2") {}
  void Load();

#define STEP2_DECLARE(kind, name) screens::kind* name = nullptr;
  STEP2_CONTROLS(STEP2_DECLARE)
#undef STEP2_DECLARE

  void Panel1Click();
  void Panel2Click();
  void Panel3Click();
  void Panel4Click();
  void Image2Click();
  void FormClose();
#define STEP2_DECLARE_TURN(handler, from, to, practice, preview) void handler();
  STEP2_PAGE_TURNS(STEP2_DECLARE_TURN)
#undef STEP2_DECLARE_TURN
  void Panel26Click();

  // The eight letter pages in walkthrough order.
  std::vector<screens::TPanel*> Pages() const;

  // "Nothing!" for an empty practice memo, otherwise its whole text as is.
  static void PreviewCopy(screens::TMemo* practice, screens::TMemo* preview);

 private:
  void TurnPage(screens::TPanel* from, screens::TPanel* to,
                screens::TMemo* practice, screens::TMemo* preview);
  screens::TMemo* None = nullptr;
};

extern Tstep2* step2;
