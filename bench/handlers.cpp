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
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "Main.h"
#include "Application.h"
#include "app/Windows.h"
#include "app/Unit6.h"
#include "menu/Unit1.h"
#include "menu/Unit2.h"
#include "sound/Cues.h"
#include "sound/Recorder.h"
#include "sound/Recordings.h"
#include "sound/SdlBackend.h"
#include "sound/SdlMicrophone.h"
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

// Step 1's phrase view with its recorder made (on a zero timer after the
// topic's click).
void ShowPhraseView() {
  Show(step1);
  step1->GroupBox1Click();
  while (!step1->Recorder()) QApplication::processEvents();
  Repaint(step1);
}

void LeavePhraseView() {
  step1->Panel2Click();
  QApplication::processEvents();
  step1->Hide();
}

// "Record" pressed to start an attempt, and pressed again to stop it,
// each from the handler to the window repainted ("Record" red, or back
// with its note), on the system's microphone through SDL: bench/run runs
// the handlers on SDL's dummy driver, whose capture device is opened and
// closed as a real one is (closing waits for its audio thread). A stop
// follows the first block captured, as a learner's does.
void BM_Step1Record(benchmark::State& state) {
  const bool stop = state.range(0) != 0;
  ShowPhraseView();
  std::atomic<bool> first{false};
  const auto connection =
      QObject::connect(step1->Recorder(), &sound::Recorder::FirstBlock, step1->Recorder(),
                       [&first] { first = true; }, Qt::DirectConnection);
  const auto started = [&] {
    first = false;
    step1->BitBtn2Click();
    while (!first && step1->Recorder()->Recording())
      QApplication::processEvents(QEventLoop::AllEvents, 1);
    return bool(first);
  };
  for (auto _ : state) {
    if (stop) {
      state.PauseTiming();
      if (!started()) {
        state.SkipWithError("no microphone opened");
        break;
      }
      state.ResumeTiming();
    }
    step1->BitBtn2Click();
    Repaint(step1);
    state.PauseTiming();
    if (!stop) step1->BitBtn2Click();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetLabel(stop ? "stop" : "start");
  QObject::disconnect(connection);
  LeavePhraseView();
}
// Each stop first waits for a block (32 ms or more, untimed): a fixed
// number of runs keeps the whole short.
BENCHMARK(BM_Step1Record)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

// "Play back" of a recording of 3 s kept in the learner's folder (a
// folder of the benchmark's own).
void BM_Step1PlayBack(benchmark::State& state) {
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  ShowPhraseView();
  sound::WriteRecording(step1->PhraseRecording(), sound::Samples(3 * sound::kRecordRate, 1000));
  for (auto _ : state) {
    step1->BitBtn3Click();
    Repaint(step1);
    state.PauseTiming();
    step1->Recorder()->StopPlaying();
    state.ResumeTiming();
  }
  LeavePhraseView();
  qunsetenv("XDG_DATA_HOME");
}
BENCHMARK(BM_Step1PlayBack)->Unit(benchmark::kMillisecond);

// What the recorder used to do on the window's thread at each press: SDL's
// capture device opened, and closed once it has captured.
void BM_MicrophoneOpenClose(benchmark::State& state) {
  const bool close = state.range(0) != 0;
  auto microphone = sound::MakeSdlMicrophone();
  std::atomic<bool> first{false};
  for (auto _ : state) {
    if (close) {
      state.PauseTiming();
      first = false;
      if (!microphone->Open([&first](const std::int16_t*, std::size_t) { first = true; })) {
        state.SkipWithError("no microphone opened");
        break;
      }
      while (!first) std::this_thread::sleep_for(std::chrono::microseconds(100));
      state.ResumeTiming();
      microphone->Close();
    } else {
      if (!microphone->Open([](const std::int16_t*, std::size_t) {})) {
        state.SkipWithError("no microphone opened");
        break;
      }
      state.PauseTiming();
      microphone->Close();
      state.ResumeTiming();
    }
  }
  state.SetLabel(close ? "close" : "open");
}
BENCHMARK(BM_MicrophoneOpenClose)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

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
