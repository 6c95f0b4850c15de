// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Step 1, business vocabulary: the topic list with its twelve hot spots and
// the phrase view that pages through a topic's phrase pairs, where the
// learner hears each English phrase ("Listen"), records their own attempt
// ("Record") and hears it again ("Play back").
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "TBitBtn.h"
#include "TForm.h"
#include "TGroupBox.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMediaPlayer.h"
#include "TMelody.h"
#include "TPanel.h"
#include "sound/Recorder.h"
#include "sound/Recordings.h"
#include "sound/SdlMicrophone.h"
#include "step1/MelodyMaker.h"
#include "voice/ModelMaker.h"
#include "voice/Speaker.h"

class QTimer;

#define STEP1_CONTROLS(X)                                                   \
  X(TImage, Image1) X(TLabel, Label1) X(TLabel, Label2) X(TLabel, Label3)   \
  X(TLabel, Label4) X(TLabel, Label5) X(TLabel, Label6) X(TLabel, Label7)   \
  X(TLabel, Label8) X(TLabel, Label9) X(TLabel, Label10) X(TLabel, Label11) \
  X(TLabel, Label12) X(TLabel, Label13) X(TImage, Image2) X(TImage, Image3) \
  X(TImage, Image4) X(TLabel, Label14) X(TLabel, Label15) X(TLabel, Label16) \
  X(TLabel, Label17) X(TLabel, Label18) X(TLabel, Label19) X(TLabel, Label20) \
  X(TLabel, Label21) X(TLabel, Label22) X(TLabel, Label23) X(TLabel, Label24) \
  X(TLabel, Label25) X(TMelody, Melody1) X(TImage, Image5) X(TImage, Image6) X(TImage, Image7) \
  X(TGroupBox, GroupBox1) X(TGroupBox, GroupBox2) X(TGroupBox, GroupBox3)   \
  X(TGroupBox, GroupBox4) X(TGroupBox, GroupBox5) X(TGroupBox, GroupBox6)   \
  X(TGroupBox, GroupBox7) X(TGroupBox, GroupBox8) X(TGroupBox, GroupBox9)   \
  X(TGroupBox, GroupBox10) X(TGroupBox, GroupBox11) X(TGroupBox, GroupBox12) \
  X(TMediaPlayer, MediaPlayer1) X(TPanel, Panel1) X(TPanel, Panel2)         \
  X(TBitBtn, BitBtn1) X(TBitBtn, BitBtn2) X(TBitBtn, BitBtn3)               \
  X(TXPManifest, XPManifest1)

// The twelve hot spots' handlers, named after their controls.
#define STEP1_HOT_SPOTS(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12)

class Tstep1 : public screens::TForm {
 public:
  Tstep1() : TForm("step1") {}
  void Load();

#define STEP1_DECLARE(kind, name) screens::kind* name = nullptr;
  STEP1_CONTROLS(STEP1_DECLARE)
#undef STEP1_DECLARE

  std::uint8_t CurrentTopic = 0;
  std::int32_t CurrentPhrase = 0;

  // Makes the voice that "Listen" speaks with, once the phrase view has
  // first shown: never at start-up.
  voice::SpeakerMaker MakeSpeaker = voice::MakeSystemSpeaker;
  voice::Speaker* Speaker() const { return speaker_.get(); }
  // Makes the recorder behind "Record" and "Play back" on the system's
  // default microphone, once the phrase view has first shown.
  std::function<std::unique_ptr<sound::Recorder>()> MakeRecorder = [] {
    return std::make_unique<sound::Recorder>(sound::MakeSdlMicrophone());
  };
  sound::Recorder* Recorder() const { return recorder_.get(); }
  // Make the models of the phrases (the system's voice) and the pictures
  // of takes beside them, each on a worker of its own, with the recorder.
  std::function<std::unique_ptr<voice::ModelMaker>()> MakeModels = [] {
    return std::make_unique<voice::ModelMaker>();
  };
  std::function<std::unique_ptr<melody::MelodyMaker>()> MakeMelody = [] {
    return std::make_unique<melody::MelodyMaker>();
  };
  // Where the latest recording of the phrase on show is kept.
  QString PhraseRecording() const;

#define STEP1_HOT_SPOT_HANDLERS(k) \
  void GroupBox##k##Click();       \
  void GroupBox##k##MouseMove();   \
  void GroupBox##k##MouseDown();   \
  void GroupBox##k##MouseUp();
  STEP1_HOT_SPOTS(STEP1_HOT_SPOT_HANDLERS)
#undef STEP1_HOT_SPOT_HANDLERS

  void FormClose();
  void Image1MouseMove();
  void Image2MouseMove();
  void Image3MouseMove();
  void Image4MouseMove();
  void Image6Click();
  void Image7Click();
  void Panel2Click();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

  // The hover label of hot spot k (1 to 12) is Label(k + 1).
  screens::TLabel* HoverLabel(int topic) const;
  screens::TGroupBox* HotSpot(int topic) const;

 private:
  void ShowHoverLabel(int topic);
  void SelectTopic(int topic);
  void ShowPhrase(int width);
  void NameCounter();
  void EnsureSpeaker();
  void ShowVoice();
  void StopSpeaking();
  void EnsureRecorder();
  void ShowMicrophone(bool present, const QString& why = QString());
  void ShowPlayBack();
  void EndRecording();
  void LeavePhrase();
  void RecordingEnded();
  void RecordingFinished(const QString& path, int attempt, sound::Recorder::Outcome outcome);
  void ShowNote(const QString& text);
  void HideNote();
  void EnsureMelody();
  QString SpokenPhrase() const;
  void RequestModel();
  void ModelReady(const QString& text, const voice::Model& model);
  void TakePlaying(const QString& path, std::shared_ptr<const sound::Samples> take);
  void MelodyReady(std::uint64_t token, const screens::MelodyView& view);
  void HideMelody();

  std::unique_ptr<voice::Speaker> speaker_;
  std::unique_ptr<sound::Recorder> recorder_;
  // The file the attempt under way or last ended is kept in, and its
  // number.
  QString recording_;
  int attempt_ = 0;
  // The voice's stops asked for and answered (in order), and how many had
  // been asked for when it last spoke: it may still be heard until a stop
  // asked for after that is answered.
  int stopsAsked_ = 0, stopsAnswered_ = 0, saidAfter_ = -1;
  bool VoiceMayBeHeard() const { return stopsAnswered_ <= saidAfter_; }
  // While "Record" is muted for want of a microphone, it looks for one now
  // and then.
  QTimer* look_ = nullptr;
  // Presses of "Listen" on the phrase on show: every second one is slower.
  int listens_ = 0;

  std::unique_ptr<voice::ModelMaker> models_;
  std::unique_ptr<melody::MelodyMaker> melody_;
  // The models made, each text once, the most recent last: the same model
  // each time, so its analysis is made once.
  std::deque<std::pair<QString, std::shared_ptr<const voice::Model>>> made_;
  // The take whose picture is asked for, and while its model is still being
  // made, the take and the model's text.
  std::uint64_t take_ = 0;
  std::shared_ptr<const sound::Samples> waitingTake_;
  QString waitingText_;
};

extern Tstep1* step1;
