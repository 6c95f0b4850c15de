// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Unit3.h"

#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "Accessible.h"
#include "Definition.h"
#include "MicrophoneHelp.h"
#include "PhraseFile.h"
#include "menu/Unit2.h"

using screens::TLabel;

Tstep1* step1 = nullptr;

namespace {

// A phrase shown by the previous-phrase arrow wraps wider than one shown by
// the next-phrase arrow or the topic selection.
constexpr int kNextWidth = 457;
constexpr int kPreviousWidth = 535;
constexpr int kCounterLeft = 328;
constexpr int kTotalWidth = 82;
// "Record" without a microphone looks for one this often: a look is a
// glance at the system's list of devices.
constexpr int kLookMs = 1000;

constexpr char kUnopened[] = "The microphone could not be opened";
QString DisconnectedNote() { return QStringLiteral("The microphone was disconnected."); }

}  // namespace

void Tstep1::Load() {
#define STEP1_FIELD(kind, name) ZARVO_FIELD(name),
#define STEP1_HOT_SPOT_BINDINGS(k)                                  \
  ZARVO_HANDLER(GroupBox##k##Click), ZARVO_HANDLER(GroupBox##k##MouseMove), \
      ZARVO_HANDLER(GroupBox##k##MouseDown), ZARVO_HANDLER(GroupBox##k##MouseUp),
  LoadDefinition(":/screens/step1.yaml", {STEP1_CONTROLS(STEP1_FIELD)},
                 {STEP1_HOT_SPOTS(STEP1_HOT_SPOT_BINDINGS) ZARVO_HANDLER(FormClose),
                  ZARVO_HANDLER(Image1MouseMove), ZARVO_HANDLER(Image2MouseMove),
                  ZARVO_HANDLER(Image3MouseMove), ZARVO_HANDLER(Image4MouseMove),
                  ZARVO_HANDLER(Image6Click), ZARVO_HANDLER(Image7Click),
                  ZARVO_HANDLER(Panel2Click), ZARVO_HANDLER(BitBtn1Click),
                  ZARVO_HANDLER(BitBtn2Click), ZARVO_HANDLER(BitBtn3Click)});
#undef STEP1_HOT_SPOT_BINDINGS
#undef STEP1_FIELD
}

TLabel* Tstep1::HoverLabel(int topic) const {
  TLabel* labels[] = {Label2, Label3, Label4, Label5,  Label6,  Label7,
                      Label8, Label9, Label10, Label11, Label12, Label13};
  return labels[topic - 1];
}

screens::TGroupBox* Tstep1::HotSpot(int topic) const {
  screens::TGroupBox* spots[] = {GroupBox1, GroupBox2, GroupBox3,  GroupBox4,
                                 GroupBox5, GroupBox6, GroupBox7,  GroupBox8,
                                 GroupBox9, GroupBox10, GroupBox11, GroupBox12};
  return spots[topic - 1];
}

// Hot spot k's handlers all come down to the same steps with k's values.
#define STEP1_HOT_SPOT_METHODS(k)                                  \
  void Tstep1::GroupBox##k##Click() { SelectTopic(k); }            \
  void Tstep1::GroupBox##k##MouseMove() { ShowHoverLabel(k); }     \
  void Tstep1::GroupBox##k##MouseDown() { HoverLabel(k)->Hide(); } \
  void Tstep1::GroupBox##k##MouseUp() { HoverLabel(k)->Hide(); }
STEP1_HOT_SPOTS(STEP1_HOT_SPOT_METHODS)
#undef STEP1_HOT_SPOT_METHODS

void Tstep1::ShowHoverLabel(int topic) {
  HoverLabel(topic)->Show();
  for (int other = 1; other <= 12; ++other)
    if (other != topic) HoverLabel(other)->Hide();
}

void Tstep1::Image1MouseMove() {
  for (int topic = 1; topic <= 12; ++topic) HoverLabel(topic)->Hide();
}

void Tstep1::SelectTopic(int topic) {
  const Topic& values = Topics()[static_cast<size_t>(topic - 1)];
  LeavePhrase();
  PlayCue();
  for (int k = 1; k <= 12; ++k) HotSpot(k)->Hide();
  Image1->Hide();
  Label1->Hide();
  CurrentTopic = static_cast<std::uint8_t>(topic);
  LoadTopicPhrases(topic);
  Image2->Show();
  Image3->Show();
  Image4->Show();
  Image5->Show();
  Label19->Show();
  Label20->SetFontSize(values.titleSize);
  Label20->SetWidth(647);
  Label20->SetCaption(QString::fromUtf8(values.title));
  Label20->Show();
  Label21->Show();
  Label14->SetWidth(kNextWidth);
  Label14->SetCaption(PhraseText(EnglishPhrases[1]));
  Label14->Show();
  Label22->Show();
  Label15->SetWidth(kNextWidth);
  Label15->SetCaption(PhraseText(UzbekPhrases[1]));
  Label15->Show();
  // Three digits need more room: topic 12's counter starts further left.
  if (topic == 12) {
    Label23->SetLeft(310);
    Label23->SetWidth(85);
  }
  Label23->SetCaption(QStringLiteral("1"));
  Label23->Show();
  // The total wraps at its label's width, which the last total narrowed;
  // a wider one ("/ 20" after "/ 41") would break after the slash. So the
  // width goes back to its stored 82 first (topic 12: 85).
  Label24->SetWidth(topic == 12 ? 85 : kTotalWidth);
  Label24->SetCaption(QStringLiteral("/ %1").arg(values.phraseCount));
  Label24->Show();
  Panel2->Show();
  BitBtn1->Show();
  BitBtn2->Show();
  BitBtn3->Show();
  CurrentPhrase = 1;
  NameCounter();
  ShowPlayBack();
  RequestModel();
  // The voice and the recorder are made once the view is on the screen, so
  // the click that chose the topic is answered first.
  if (!speaker_ || !recorder_)
    QTimer::singleShot(0, Widget(), [this] {
      EnsureSpeaker();
      EnsureRecorder();
      RequestModel();
    });
}

// Screen readers hear the counter as one "n / total".
void Tstep1::NameCounter() {
  Label23->SetAccessibleName(Label23->Caption() + QLatin1Char(' ') + Label24->Caption());
}

void Tstep1::ShowPhrase(int width) {
  Label14->SetWidth(width);
  Label14->SetCaption(PhraseText(EnglishPhrases[static_cast<size_t>(CurrentPhrase)]));
  Label15->SetWidth(width);
  Label15->SetCaption(PhraseText(UzbekPhrases[static_cast<size_t>(CurrentPhrase)]));
  Label23->SetCaption(QString::number(CurrentPhrase));
  NameCounter();
  ShowPlayBack();
  RequestModel();
}

void Tstep1::Image6Click() {
  const int count = Topics()[CurrentTopic - 1].phraseCount;
  LeavePhrase();
  PlayCue();
  if (++CurrentPhrase > count) CurrentPhrase = 1;
  ShowPhrase(kNextWidth);
}

void Tstep1::Image7Click() {
  const int count = Topics()[CurrentTopic - 1].phraseCount;
  LeavePhrase();
  PlayCue();
  if (--CurrentPhrase < 1) CurrentPhrase = count;
  ShowPhrase(kPreviousWidth);
}

void Tstep1::Image4MouseMove() {
  Image4->Hide();
  Image6->Show();
}

void Tstep1::Image3MouseMove() {
  Image3->Hide();
  Image7->Show();
}

void Tstep1::Image2MouseMove() {
  Image6->Hide();
  Image4->Show();
  Image7->Hide();
  Image3->Show();
}

void Tstep1::Panel2Click() {
  LeavePhrase();
  PlayCue();
  for (screens::TControl* control :
       std::initializer_list<screens::TControl*>{Panel2, Image2, Image3, Image4, Image5,
                                                 Label19, Label20, Label21, Label14,
                                                 Label22, Label15, Label23, Label24,
                                                 BitBtn1, BitBtn2, BitBtn3})
    control->Hide();
  Label23->SetLeft(kCounterLeft);
  Image1->Show();
  Label1->Show();
  for (int k = 1; k <= 12; ++k) HotSpot(k)->Show();
}

// Closing brings the main menu back; the window keeps its screen and state.
void Tstep1::FormClose() {
  LeavePhrase();
  Zarvo->Show();
}

void Tstep1::EnsureSpeaker() {
  if (speaker_) return;
  speaker_ = MakeSpeaker();
  QObject::connect(speaker_.get(), &voice::Speaker::AvailableChanged, Widget(),
                   [this] { ShowVoice(); });
  // Once a stop asked for after the voice last spoke is answered, the voice
  // is silent: an attempt begun meanwhile hears the learner from then on.
  QObject::connect(speaker_.get(), &voice::Speaker::Stopped, Widget(), [this] {
    ++stopsAnswered_;
    if (!VoiceMayBeHeard() && recorder_) recorder_->VoiceStopped();
  });
  ShowVoice();
}

// Without a voice the button shows its muted picture and says why; it
// still takes a press, and the speaker looks for a voice again.
void Tstep1::ShowVoice() {
  BitBtn1->SetMuted(!speaker_->Available(), QStringLiteral("No English voice is installed"));
}

void Tstep1::StopSpeaking() {
  listens_ = 0;
  if (!speaker_) return;
  ++stopsAsked_;
  speaker_->Stop();
}

// Speaks the English phrase on show; pressed again on the same phrase it
// says it slower, and the next time at the normal pace again.
void Tstep1::BitBtn1Click() {
  EndRecording();
  if (recorder_) recorder_->StopPlaying();
  EnsureSpeaker();
  const double rate = ++listens_ % 2 == 0 ? voice::Speaker::kSlowRate : voice::Speaker::kNormalRate;
  speaker_->Say(voice::SpokenText(PhraseText(EnglishPhrases[static_cast<size_t>(CurrentPhrase)])),
                rate);
  saidAfter_ = stopsAsked_;
}

QString Tstep1::PhraseRecording() const {
  return sound::RecordingPath(sound::RecordingsFolder(), CurrentTopic, CurrentPhrase,
                              PhraseText(EnglishPhrases[static_cast<size_t>(CurrentPhrase)]));
}

void Tstep1::EnsureRecorder() {
  if (recorder_) return;
  recorder_ = MakeRecorder();
  QObject::connect(recorder_.get(), &sound::Recorder::LevelChanged, Widget(),
                   [this](float level) { BitBtn2->SetLevel(level); });
  QObject::connect(recorder_.get(), &sound::Recorder::Ended, Widget(),
                   [this] { RecordingEnded(); });
  QObject::connect(recorder_.get(), &sound::Recorder::Finished, Widget(),
                   [this](const QString& path, int attempt, sound::Recorder::Outcome outcome) {
                     RecordingFinished(path, attempt, outcome);
                   });
  QObject::connect(recorder_.get(), &sound::Recorder::Playing, Widget(),
                   [this](const QString& path, std::shared_ptr<const sound::Samples> take) {
                     TakePlaying(path, std::move(take));
                   });
  look_ = new QTimer(Widget());
  look_->setInterval(kLookMs);
  QObject::connect(look_, &QTimer::timeout, Widget(), [this] {
    if (recorder_->MicrophonePresent()) ShowMicrophone(true);
  });
  ShowMicrophone(recorder_->MicrophonePresent());
  ShowPlayBack();
}

// Without a microphone "Record" shows its muted picture and says why
// (why: "No microphone was found" unless told); it still takes a press,
// which looks for a microphone again, and it looks now and then by itself.
// A microphone that is there but would not open is looked at again only
// by a press.
void Tstep1::ShowMicrophone(bool present, const QString& why) {
  static const QString kNone = QStringLiteral("No microphone was found");
  BitBtn2->SetMuted(!present, why.isEmpty() ? kNone : why);
  const bool look = !present && why != QLatin1String(kUnopened);
  if (look && !look_->isActive()) look_->start();
  if (!look) look_->stop();
}

// "Play back" is muted while the phrase on show has no recording. Before
// the recorder is made its look waits for it.
void Tstep1::ShowPlayBack() {
  const bool kept = recorder_ && recorder_->HasRecording(PhraseRecording());
  BitBtn3->SetMuted(!kept, QStringLiteral("No recording of this phrase yet"));
}

// Ends an attempt under way without keeping it: whatever comes next (a
// cue, the voice) would be heard in it.
void Tstep1::EndRecording() {
  if (recorder_ && recorder_->Recording()) recorder_->Cancel();
  BitBtn2->SetActive(false);
}

// The phrase on show goes or the view closes: nothing of it sounds on.
void Tstep1::LeavePhrase() {
  EndRecording();
  if (recorder_) recorder_->StopPlaying();
  StopSpeaking();
  HideNote();
  HideMelody();
}

// The note is also what readers hear of the button with the focus ("Record"
// where none of the three has it), and readers announce it as it shows.
void Tstep1::ShowNote(const QString& text) {
  Label25->SetCaption(text);
  Label25->Show();
  screens::TBitBtn* focused = BitBtn2;
  for (screens::TBitBtn* button : {BitBtn1, BitBtn2, BitBtn3})
    if (button->Widget()->hasFocus()) focused = button;
  for (screens::TBitBtn* button : {BitBtn1, BitBtn2, BitBtn3})
    button->SetNote(button == focused ? text : QString());
  screens::Announce(Label25);
}

void Tstep1::HideNote() {
  Label25->Hide();
  for (screens::TBitBtn* button : {BitBtn1, BitBtn2, BitBtn3}) button->SetNote(QString());
}

// "Record": a press starts recording the phrase on show at once, a second
// one ends the attempt, which then plays back and is kept. An attempt also
// ends by itself after the quiet that follows speech.
void Tstep1::BitBtn2Click() {
  EnsureRecorder();
  if (recorder_->Recording()) {
    recorder_->Stop();
    return;
  }
  HideNote();
  HideMelody();
  const bool present = recorder_->MicrophonePresent();
  ShowMicrophone(present);
  if (!present) return;
  StopSpeaking();
  recorder_->StopPlaying();
  recording_ = PhraseRecording();
  // What the voice still says until it has stopped is not the learner's.
  if (!recorder_->Start(recording_, VoiceMayBeHeard())) {
    ShowMicrophone(false);
    return;
  }
  attempt_ = recorder_->Attempt();
  BitBtn2->SetActive(true, QStringLiteral("Recording. Press again to stop."));
  RequestModel();
}

// "Play back": the latest recording of the phrase on show. Pressed while
// recording, it ends the attempt as "Record" would, which plays it back.
void Tstep1::BitBtn3Click() {
  EnsureRecorder();
  if (recorder_->Recording()) {
    recorder_->Stop();
    return;
  }
  ShowPlayBack();
  const QString path = PhraseRecording();
  if (!recorder_->HasRecording(path)) return;
  StopSpeaking();
  recorder_->Play(path);
}

void Tstep1::RecordingEnded() {
  BitBtn2->SetActive(false);
  ShowPlayBack();
}

// What became of an attempt is told only of the latest one, while its
// phrase is on show: a slow write of an earlier take tells nothing of the
// newer one. A microphone that went, or would not open, mutes "Record"
// whatever shows.
void Tstep1::RecordingFinished(const QString& path, int attempt,
                               sound::Recorder::Outcome outcome) {
  using Outcome = sound::Recorder::Outcome;
  ShowPlayBack();
  if (outcome == Outcome::Disconnected) ShowMicrophone(false, DisconnectedNote());
  if (outcome == Outcome::Unopened) ShowMicrophone(false, QLatin1String(kUnopened));
  const bool latest = path == recording_ && attempt == attempt_;
  if (!latest || !BitBtn2->Visible() || path != PhraseRecording()) return;
  switch (outcome) {
    case Outcome::Kept:
      HideNote();
      break;
    case Outcome::NotKept:
      ShowNote(QStringLiteral("This recording could not be saved."));
      break;
    case Outcome::Silent:
      ShowNote(SilentMicrophoneNote());
      break;
    case Outcome::Disconnected:
      ShowNote(DisconnectedNote());
      break;
    case Outcome::Unopened:
      break;
  }
}

// The picture of a take beside the model: the model of the phrase is asked
// for as the phrase shows (once the recorder is there) and as recording
// starts, and analysed on the melody maker's worker as it comes; a take
// that plays back (just ended, or by "Play back") is analysed there too,
// and its picture shows when ready, unless the learner has moved on.
void Tstep1::EnsureMelody() {
  if (models_) return;
  models_ = MakeModels();
  melody_ = MakeMelody();
  QObject::connect(models_.get(), &voice::ModelMaker::Ready, Widget(),
                   [this](const QString& text, const voice::Model& model) { ModelReady(text, model); });
  QObject::connect(melody_.get(), &melody::MelodyMaker::Ready, Widget(),
                   [this](std::uint64_t token, const screens::MelodyView& view) {
                     MelodyReady(token, view);
                   });
}

QString Tstep1::SpokenPhrase() const {
  return voice::SpokenText(PhraseText(EnglishPhrases[static_cast<size_t>(CurrentPhrase)]));
}

void Tstep1::RequestModel() {
  if (!recorder_ || !BitBtn2->Visible()) return;
  EnsureMelody();
  const QString text = SpokenPhrase();
  const bool made = std::any_of(made_.begin(), made_.end(),
                                [&](const auto& entry) { return entry.first == text; });
  if (!made) models_->Request(text);
}

void Tstep1::ModelReady(const QString& text, const voice::Model& model) {
  auto entry = std::find_if(made_.begin(), made_.end(),
                            [&](const auto& entry) { return entry.first == text; });
  if (entry == made_.end()) {
    made_.emplace_back(text, std::make_shared<const voice::Model>(model));
    if (made_.size() > voice::ModelMaker::kKept) made_.pop_front();
    melody_->Prepare(made_.back().second);
    entry = std::prev(made_.end());
  }
  if (waitingTake_ && waitingText_ == text) {
    melody_->Analyse(take_, entry->second, std::move(waitingTake_));
    waitingTake_.reset();
  }
}

void Tstep1::TakePlaying(const QString& path, std::shared_ptr<const sound::Samples> take) {
  if (!BitBtn2->Visible() || path != PhraseRecording()) return;
  EnsureMelody();
  const QString text = SpokenPhrase();
  ++take_;
  const auto entry = std::find_if(made_.begin(), made_.end(),
                                  [&](const auto& entry) { return entry.first == text; });
  if (entry != made_.end()) {
    waitingTake_.reset();
    melody_->Analyse(take_, entry->second, std::move(take));
    return;
  }
  // Analysed once its model comes.
  melody_->Drop();
  waitingTake_ = std::move(take);
  waitingText_ = text;
  models_->Request(text);
}

void Tstep1::MelodyReady(std::uint64_t token, const screens::MelodyView& view) {
  if (token != take_ || !BitBtn2->Visible()) return;
  Melody1->SetView(view);
  Melody1->Show();
}

// A page turn, Back, a new topic or a new recording: the picture goes, and
// one still being made is dropped.
void Tstep1::HideMelody() {
  Melody1->Hide();
  waitingTake_.reset();
  ++take_;
  if (melody_) melody_->Drop();
}
