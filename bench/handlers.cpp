// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Handler timings, from the handler's start to the window repainted, on
// Qt's offscreen platform with the cue on SDL's dummy driver; the cue
// operation alone; and LoadTopicPhrases from a 41-line and a 1 GB file.
// Run in the lessons folder (bench/run does).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "Main.h"
#include "Application.h"
#include "app/Windows.h"
#include "app/Unit6.h"
#include "menu/Unit1.h"
#include "menu/Unit2.h"
#include "sound/Cues.h"
#include "sound/SdlBackend.h"
#include "step1/PhraseFile.h"
#include "step1/Unit3.h"
#include "step2/Unit4.h"
#include "step3/Unit5.h"

namespace {

void Repaint(screens::TForm* form) { form->Widget()->repaint(); }

void Show(screens::TForm* form) {
  form->Show();
  QApplication::processEvents();
  Repaint(form);
}

// Topic 12: fifteen steps and 970 lines read, then the phrase view painted.
void BM_Step1Topic12(benchmark::State& state) {
  Show(step1);
  for (auto _ : state) {
    step1->GroupBox12Click();
    Repaint(step1);
    state.PauseTiming();
    step1->Panel2Click();
    Repaint(step1);
    state.ResumeTiming();
  }
  step1->Hide();
}
BENCHMARK(BM_Step1Topic12)->Unit(benchmark::kMillisecond);

// "Listen" on topic 3's first phrase, pressed again and again (the normal
// and the slower pace in turn), with the silent voice: the click handler,
// then the window repainted.
void BM_Step1Listen(benchmark::State& state) {
  Show(step1);
  step1->GroupBox3Click();
  // The zero timer that makes the voice and the recorder.
  QApplication::processEvents();
  Repaint(step1);
  for (auto _ : state) {
    step1->BitBtn1Click();
    Repaint(step1);
  }
  step1->Panel2Click();
  step1->Hide();
}
BENCHMARK(BM_Step1Listen)->Unit(benchmark::kMillisecond);

// A slide move in Step 3, next and back in turn.
void BM_Step3SlideMove(benchmark::State& state) {
  Show(step3);
  bool forward = true;
  for (auto _ : state) {
    if (forward)
      step3->Image6Click();
    else
      step3->Image3Click();
    Repaint(step3);
    forward = !forward;
  }
  step3->Hide();
}
BENCHMARK(BM_Step3SlideMove)->Unit(benchmark::kMillisecond);

// "Finish!" on the practice page, with every preview memo filled.
void BM_Step2Finish(benchmark::State& state) {
  Show(step2);
  for (auto _ : state) {
    state.PauseTiming();
    step2->Panel4Click();
    step2->Panel1Click();
    step2->Memo2->SetText("17 Chinor Street\nSamarkand");
    step2->Memo9->SetText("Sincerely,");
    step2->Memo10->SetText("Enc. 2");
    for (auto handler : {&Tstep2::Panel6Click, &Tstep2::Panel9Click, &Tstep2::Panel12Click,
                         &Tstep2::Panel15Click, &Tstep2::Panel18Click, &Tstep2::Panel21Click,
                         &Tstep2::Panel24Click})
      (step2->*handler)();
    Repaint(step2);
    state.ResumeTiming();
    step2->Panel26Click();
    Repaint(step2);
  }
  step2->Hide();
}
BENCHMARK(BM_Step2Finish)->Unit(benchmark::kMillisecond);

// The cue operation alone: close the stop list, open the WAV and the
// device, play.
void BM_Cue(benchmark::State& state) {
  for (auto _ : state) sound::PlayCue("step1");
}
BENCHMARK(BM_Cue)->Unit(benchmark::kMicrosecond);

// The first cue of a run: the audio subsystem starts and the output device
// opens before the WAV plays (the SDL library itself is already loaded).
// SDL's dummy driver has one device, so on it this runs alone, before any
// other cue has opened the program's own device.
void BM_FirstCue(benchmark::State& state) {
  for (auto _ : state) {
    auto fresh = std::make_unique<sound::SdlBackend>();
    sound::Backend* previous = sound::InstallBackend(fresh.get());
    const auto restore = [&] {
      sound::CloseAllPlayers();  // every voice goes before its device
      sound::InstallBackend(previous);
      fresh.reset();
    };
    try {
      sound::PlayCue("step1");
    } catch (const sound::DeviceError& error) {
      restore();
      state.SkipWithError(error.what());
      break;
    }
    // Closing the device is the end of a run, not part of the cue.
    state.PauseTiming();
    restore();
    state.ResumeTiming();
  }
}
// Closing a device waits for its audio thread (on PulseAudio about a
// second), so a few runs are enough.
BENCHMARK(BM_FirstCue)->Iterations(5)->Unit(benchmark::kMillisecond);

// Topic 1 read from its 41-line files, and from files of 1 GB that begin
// with the same 41 lines: the reader stops after the lines it needs.
void BM_LoadTopic1(benchmark::State& state) {
  const bool huge = state.range(0) != 0;
  const QString dir = QDir::tempPath() + "/zarvo-bench-phrases";
  QDir().mkpath(dir);
  for (const char* name : {"1.txt", "2.txt"}) {
    const QString target = dir + "/" + name;
    QFile::remove(target);
    QFile::copy(QDir::current().filePath(name), target);
    if (huge) {
      const int fd = ::open(target.toLocal8Bit().constData(), O_WRONLY);
      if (fd < 0 || ::ftruncate(fd, 1LL << 30) != 0) state.SkipWithError("cannot grow the file");
      if (fd >= 0) ::close(fd);
    }
  }
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir);
  for (auto _ : state) LoadTopicPhrases(1);
  QDir::setCurrent(previous);
  state.SetLabel(huge ? "1 GB files" : "41-line files");
}
BENCHMARK(BM_LoadTopic1)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
