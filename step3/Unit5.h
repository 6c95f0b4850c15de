// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Step 3, charts and graphs: nineteen slides, one visible at a time, paged
// by back and next buttons and a restart on the last slide.
#pragma once

#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMediaPlayer.h"
#include "TPanel.h"

// Describes the slide screen as two tables and a form class built from them. The control table
// becomes the pointer fields here and the field bindings in Load; the move table becomes the
// handler declarations here, and their bodies and bindings in Unit5.cpp. A new control or button
// is therefore added as one row, and the three uses of a move can't drift apart. A click runs its
// handler, which gives the row's two slides to MoveSlide.
#define STEP3_CONTROLS(X) \
  X(TImage, Image1) X(TPanel, Panel1) X(TPanel, Panel2) X(TPanel, Panel3) \
  X(TPanel, Panel4) X(TPanel, Panel5) X(TPanel, Panel6) X(TPanel, Panel7) \
  X(TPanel, Panel8) X(TPanel, Panel9) X(TPanel, Panel10) \
  X(TPanel, Panel11) X(TPanel, Panel12) X(TPanel, Panel13) \
  X(TPanel, Panel14) X(TPanel, Panel15) X(TPanel, Panel16) \
  X(TPanel, Panel17) X(TPanel, Panel18) X(TPanel, Panel19) \
  X(TPanel, Panel20) X(TLabel, Label1) X(TLabel, Label2) \
  X(TLabel, Label3) X(TLabel, Label4) X(TLabel, Label5) X(TLabel, Label6) \
  X(TLabel, Label7) X(TLabel, Label8) X(TLabel, Label9) \
  X(TLabel, Label10) X(TLabel, Label11) X(TLabel, Label12) \
  X(TLabel, Label13) X(TLabel, Label14) X(TLabel, Label15) \
  X(TLabel, Label16) X(TLabel, Label17) X(TLabel, Label18) \
  X(TLabel, Label19) X(TLabel, Label20) X(TLabel, Label21) \
  X(TLabel, Label22) X(TLabel, Label23) X(TLabel, Label24) \
  X(TLabel, Label25) X(TLabel, Label26) X(TLabel, Label27) \
  X(TLabel, Label28) X(TLabel, Label29) X(TLabel, Label30) \
  X(TLabel, Label31) X(TLabel, Label32) X(TLabel, Label33) \
  X(TLabel, Label34) X(TLabel, Label35) X(TLabel, Label36) \
  X(TLabel, Label37) X(TLabel, Label38) X(TLabel, Label39) \
  X(TLabel, Label40) X(TLabel, Label41) X(TLabel, Label42) \
  X(TLabel, Label43) X(TLabel, Label44) X(TLabel, Label45) \
  X(TLabel, Label46) X(TLabel, Label47) X(TLabel, Label48) \
  X(TLabel, Label49) X(TLabel, Label50) X(TLabel, Label51) \
  X(TLabel, Label52) X(TLabel, Label53) X(TLabel, Label54) \
  X(TLabel, Label55) X(TLabel, Label56) X(TLabel, Label57) \
  X(TLabel, Label58) X(TLabel, Label59) X(TLabel, Label60) \
  X(TLabel, Label61) X(TLabel, Label62) X(TLabel, Label63) \
  X(TLabel, Label64) X(TLabel, Label65) X(TLabel, Label66) \
  X(TLabel, Label67) X(TLabel, Label68) X(TLabel, Label69) \
  X(TLabel, Label70) X(TLabel, Label71) X(TLabel, Label72) \
  X(TLabel, Label73) X(TLabel, Label74) X(TLabel, Label75) \
  X(TLabel, Label76) X(TImage, Image2) X(TImage, Image3) \
  X(TImage, Image4) X(TImage, Image5) X(TImage, Image6) X(TImage, Image7) \
  X(TImage, Image8) X(TImage, Image9) X(TImage, Image10) \
  X(TImage, Image11) X(TImage, Image12) X(TImage, Image13) \
  X(TImage, Image14) X(TImage, Image15) X(TImage, Image16) \
  X(TImage, Image17) X(TImage, Image18) X(TImage, Image19) \
  X(TImage, Image20) X(TImage, Image21) X(TImage, Image22) \
  X(TImage, Image23) X(TImage, Image24) X(TImage, Image25) \
  X(TImage, Image26) X(TImage, Image27) X(TImage, Image28) \
  X(TImage, Image29) X(TImage, Image30) X(TImage, Image31) \
  X(TImage, Image32) X(TImage, Image33) X(TImage, Image34) \
  X(TImage, Image35) X(TImage, Image36) X(TImage, Image37) \
  X(TImage, Image38) X(TImage, Image39) X(TImage, Image40) \
  X(TImage, Image41) X(TImage, Image42) X(TImage, Image43) \
  X(TImage, Image44) X(TImage, Image45) X(TImage, Image46) \
  X(TImage, Image47) X(TImage, Image48) X(TImage, Image49) \
  X(TImage, Image50) X(TImage, Image51) X(TImage, Image52) \
  X(TImage, Image53) X(TImage, Image54) X(TImage, Image55) \
  X(TImage, Image56) X(TImage, Image57) X(TImage, Image58) \
  X(TImage, Image59) X(TMediaPlayer, MediaPlayer1)

// The slide moves: handler, the slide that holds its button, the slide it
// shows. Every move is the same three steps with these two slides.
#define STEP3_MOVES(X) \
  X(Image6Click, Panel1, Panel2) \
  X(Image3Click, Panel2, Panel1) \
  X(Image4Click, Panel2, Panel3) \
  X(Image5Click, Panel3, Panel2) \
  X(Image7Click, Panel3, Panel4) \
  X(Image8Click, Panel4, Panel3) \
  X(Image9Click, Panel4, Panel5) \
  X(Image11Click, Panel5, Panel4) \
  X(Image12Click, Panel5, Panel6) \
  X(Image14Click, Panel6, Panel5) \
  X(Image15Click, Panel6, Panel7) \
  X(Image17Click, Panel7, Panel6) \
  X(Image18Click, Panel7, Panel8) \
  X(Image20Click, Panel8, Panel7) \
  X(Image21Click, Panel8, Panel9) \
  X(Image27Click, Panel9, Panel8) \
  X(Image23Click, Panel9, Panel10) \
  X(Image24Click, Panel10, Panel9) \
  X(Image28Click, Panel10, Panel11) \
  X(Image32Click, Panel11, Panel10) \
  X(Image33Click, Panel11, Panel12) \
  X(Image36Click, Panel12, Panel11) \
  X(Image37Click, Panel12, Panel13) \
  X(Image39Click, Panel13, Panel12) \
  X(Image40Click, Panel13, Panel14) \
  X(Image42Click, Panel14, Panel13) \
  X(Image43Click, Panel14, Panel15) \
  X(Image45Click, Panel15, Panel14) \
  X(Image46Click, Panel15, Panel16) \
  X(Image48Click, Panel16, Panel15) \
  X(Image49Click, Panel16, Panel17) \
  X(Image51Click, Panel17, Panel16) \
  X(Image52Click, Panel17, Panel18) \
  X(Image54Click, Panel18, Panel17) \
  X(Image55Click, Panel18, Panel19) \
  X(Image58Click, Panel19, Panel18) \
  X(Panel20Click, Panel19, Panel1)

// Holds no current slide number: the visible panel is the position. The 37 moves are 18 forward,
// 18 back and the restart from Panel19 to Panel1. Image numbers don't follow the paging order, so
// look a button up in the table: on Panel9, Image27 goes back and Image23 goes on.
class Tstep3 : public screens::TForm {
 public:
  // Only names the form; the control pointers are still null after construction.
  Tstep3() : TForm("step3") {}
  // Must run before any handler, as MoveSlide uses the slide pointers without a null check.
  void Load();

// Each row turns into one pointer that starts null, for example TPanel, Panel1 into
// screens::TPanel* Panel1 = nullptr. Load passes the same rows to LoadDefinition, so a field and
// its binding always share a name.
#define STEP3_DECLARE(kind, name) screens::kind* name = nullptr;
  STEP3_CONTROLS(STEP3_DECLARE)
#undef STEP3_DECLARE

#define STEP3_DECLARE_MOVE(handler, from, to) void handler();
  STEP3_MOVES(STEP3_DECLARE_MOVE)
#undef STEP3_DECLARE_MOVE
  void FormClose();

  // Slides 1 to 19 at indexes 0 to 18.
  std::vector<screens::TPanel*> Slides() const;

 private:
  // Relies on from being the slide on show. That holds because a row's from is the slide its
  // button sits on, so the button can be clicked only while that slide is visible. A row with the
  // wrong from would leave two slides showing at once.
  void MoveSlide(screens::TPanel* from, screens::TPanel* to);
};

// Starts as null in Unit5.cpp, and the constructor doesn't set it, so a form has to be stored here
// before it is used.
extern Tstep3* step3;
