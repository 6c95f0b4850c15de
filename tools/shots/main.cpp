// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Usage: shots OUTDIR   (run in the lessons folder)
// Grabs every window of the program in its main states as PNG files, the
// way a learner would see them: the entry screen, the main menu, Step 1's
// topic list and a phrase, Step 2's introduction, a reading, each letter
// page and the finished letter, and all nineteen slides of Step 3; and
// Step 1 while "Record" records, with a note beside it; and the picture of
// an attempt beside the model at topic 12's longest phrase, with a model
// and without: the model of espeak-ng's library and a take said slower by
// the espeak-ng command, or made-up voices where espeak-ng is missing.
// QT_QPA_PLATFORM=offscreen works; QT_SCALE_FACTOR=2 grabs at 2x.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Application.h"
#include "SpokenTake.h"
#include "app/Windows.h"
#include "step1/MelodyMaker.h"
#include "step1/MicrophoneHelp.h"
#include "step1/PhraseFile.h"
#include "step1/Unit3.h"

namespace {

QString outdir;

// The windows are pictured without the system's microphone: this one is
// there and hears nothing.
class QuietMicrophone : public sound::Microphone {
 public:
  bool Present() override { return true; }
  bool Open(Block) override { return true; }
  bool Stopped() override { return false; }
  void Close() override {}
};

// A steady voice saying words evenly over seconds: each word rises and
// falls about the median, the prominent one most, with a short unvoiced
// stretch between words.
screens::VoiceTrack MadeUpVoice(const QStringList& words, double seconds, float swing,
                                int prominent) {
  screens::VoiceTrack track;
  const int frames = int(std::lround(seconds / track.frameSeconds));
  const double perWord = seconds / double(words.size());
  for (int k = 0; k < frames; ++k) {
    const double t = double(k) * track.frameSeconds;
    const int word = std::min(int(t / perWord), int(words.size()) - 1);
    const double within = t / perWord - word;  // 0 to 1 through the word
    const bool voiced = within > 0.08 && within < 0.9;
    const double lift = (word == prominent ? 2.0 : 1.0) * swing;
    const double fall = -0.25 * swing * (double(word) - double(words.size()) / 2);
    track.semitones.push_back(voiced ? float(lift * std::sin(within * 3.14) + fall - swing / 2)
                                     : std::numeric_limits<float>::quiet_NaN());
    track.loudness.push_back(float((word == prominent ? 0.95 : 0.65) * std::sin(within * 3.14) + 0.05));
  }
  for (qsizetype k = 0; k < words.size(); ++k)
    track.words.push_back({words[k], perWord * double(k), perWord * double(k + 1)});
  track.prominent = prominent;
  return track;
}

void Grab(screens::TForm* form, const QString& name) {
  form->Show();
  QApplication::processEvents();
  form->Widget()->grab().save(outdir + "/" + name + ".png");
  form->Hide();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: shots OUTDIR\n");
    return 2;
  }
  outdir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(outdir);
  screens::TApplication application;
  application.SetReportHook([](const QString&, const QString& text) {
    std::fprintf(stderr, "report: %s\n", qPrintable(text));
  });
  CreateWindows(application);
  // The windows are pictured without the system's voice.
  step1->MakeSpeaker = [] { return std::make_unique<voice::SilentSpeaker>(); };
  step1->MakeRecorder = [] {
    return std::make_unique<sound::Recorder>(std::make_unique<QuietMicrophone>());
  };
  application.LoadAll();

  Grab(Form1, "form1");
  Form1->Image3->Show();
  Grab(Form1, "form1-lit");
  Grab(Zarvo, "zarvo");
  Zarvo->Image4->Hide();
  Zarvo->Image5->Show();
  Grab(Zarvo, "zarvo-lit2");

  step1->Label5->Show();
  Grab(step1, "step1-topics");
  step1->Label5->Hide();
  for (int topic : {3, 11, 12}) {
    application.Dispatch([&] {
      const int k = topic;
      if (k == 3) step1->GroupBox3Click();
      if (k == 11) step1->GroupBox11Click();
      if (k == 12) step1->GroupBox12Click();
    });
    if (topic == 12)
      for (int i = 0; i < 17; ++i) application.Dispatch([] { step1->Image7Click(); });
    Grab(step1, QStringLiteral("step1-topic%1").arg(topic));
    application.Dispatch([] { step1->Panel2Click(); });
  }
  // Recording, with speech heard at -24 dB; "Play back" there; the note
  // of a microphone that heard nothing.
  application.Dispatch([] { step1->GroupBox3Click(); });
  step1->Show();
  QApplication::processEvents();
  step1->BitBtn2->SetActive(true, QStringLiteral("Recording"));
  step1->BitBtn2->SetLevel(0.6f);
  step1->BitBtn3->SetMuted(false);
  step1->Label25->SetCaption(SilentMicrophoneNote());
  step1->Label25->Show();
  Grab(step1, "step1-recording");
  step1->BitBtn2->SetActive(false);
  step1->Label25->Hide();
  application.Dispatch([] { step1->Panel2Click(); });

  // The picture at topic 12's phrase that reaches lowest.
  application.Dispatch([] { step1->GroupBox12Click(); });
  int longest = 1, lowest = 0;
  for (int k = 1; k <= Topics()[11].phraseCount; ++k) {
    application.Dispatch([] { step1->Image6Click(); });
    if (step1->Label14->BoundsRect().bottom() > lowest) {
      lowest = step1->Label14->BoundsRect().bottom();
      longest = step1->CurrentPhrase;
    }
  }
  while (step1->CurrentPhrase != longest) application.Dispatch([] { step1->Image6Click(); });
  const QStringList words = step1->Label14->Caption()
                                .split(QRegularExpression(QStringLiteral("[\\s\u2014]+")),
                                       Qt::SkipEmptyParts);
  // The take said at 110 words a minute, the model at espeak-ng's 175.
  const QString spoken = voice::SpokenText(step1->Label14->Caption());
  const auto model = melody::PrepareModel(voice::MakeModel(spoken));
  const auto take = support::SayAsTake(spoken, 110);
  screens::MelodyView view;
  if (model && take) {
    view = melody::MakeView(model.get(), *take, sound::kRecordRate);
  } else {
    std::fprintf(stderr, "shots: no espeak-ng here, the picture of made-up voices\n");
    view.model = MadeUpVoice(words, 3.4, 2.5, 3);
    view.learner = MadeUpVoice(words, 4.1, 1.0, 1);
    view.line = QStringLiteral(
        "Slower than the model: 4.1 s against 3.4 s. Your melody is flatter than the model's.");
  }
  std::fprintf(stderr, "shots: %s\n", qPrintable(view.line));
  step1->Melody1->SetView(view);
  step1->Melody1->Show();
  Grab(step1, "step1-melody");
  if (take) {
    view = melody::MakeView(nullptr, *take, sound::kRecordRate);
  } else {
    view.model.reset();
    view.line = melody::NoModelLine();
  }
  step1->Melody1->SetView(view);
  Grab(step1, "step1-melody-alone");
  step1->Melody1->Hide();
  application.Dispatch([] { step1->Panel2Click(); });

  Grab(step2, "step2-intro");
  application.Dispatch([] { step2->Panel2Click(); });
  Grab(step2, "step2-memos");
  application.Dispatch([] { step2->Panel3Click(); });
  Grab(step2, "step2-requests");
  application.Dispatch([] { step2->Panel1Click(); });
  // A learner's answers to the practice pages' tasks.
  step2->Memo2->SetText("25 Amir Temur Avenue\nTashkent 100000\nUzbekistan\nDecember 15, 2026");
  step2->Memo3->SetText("Mr. Dan Cole\nSales Manager\nOak Furniture Inc.\n400 Lake Street\nChicago, IL 60601\nUSA");
  step2->Memo5->SetText("Dear Mr. Cole:");
  step2->Memo7->SetText("We are a furniture dealer in Tashkent, and our customers ask for American office chairs. Please send us your latest catalog and price list.");
  step2->Memo9->SetText("Sincerely,");
  step2->Memo10->SetText("cc: Mr. Jasur Karimov");
  const auto pages = step2->Pages();
  void (Tstep2::*next[])() = {&Tstep2::Panel6Click, &Tstep2::Panel9Click, &Tstep2::Panel12Click,
                              &Tstep2::Panel15Click, &Tstep2::Panel18Click, &Tstep2::Panel21Click,
                              &Tstep2::Panel24Click, &Tstep2::Panel26Click};
  for (int page = 0; page < 8; ++page) {
    Grab(step2, QStringLiteral("step2-page%1").arg(page + 1));
    application.Dispatch([&] { (step2->*next[page])(); });
  }
  Grab(step2, "step2-finished");

  for (int slide = 0; slide < 19; ++slide) {
    for (int k = 0; k < 19; ++k) step3->Slides()[k]->SetVisible(k == slide);
    Grab(step3, QStringLiteral("step3-slide%1").arg(slide + 1, 2, 10, QLatin1Char('0')));
  }
  application.DestroyForms();
  std::printf("shots: written to %s\n", argv[1]);
  return 0;
}
