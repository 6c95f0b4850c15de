// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// From the end of a take to its picture beside the model, for takes of 2 s,
// 10 s and the longest a take may be (15 s), with the model made and
// analysed before (as it is by the time a take ends): the take's analysis
// and its alignment alone (MakeView), and the whole road in Step 1 (the
// maker's worker, its answer through the event loop, the picture set and
// the window repainted). The take is voiced from end to end, the dearest
// case for the pitch tracker; the model is espeak-ng's, about 10 %
// shorter. Run in the lessons folder (bench/run does).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <cmath>
#include <map>
#include <numbers>

#include "Main.h"
#include "step1/MelodyMaker.h"
#include "step1/Unit3.h"

namespace {

sound::Samples Syllables(double seconds) {
  const int rate = sound::kRecordRate;
  sound::Samples samples;
  double phase = 0;
  for (std::size_t i = 0; i < std::size_t(seconds * rate); ++i) {
    const double t = double(i) / rate;
    const double pitch = 180 * (1 + 0.2 * std::sin(2 * std::numbers::pi * 0.7 * t));
    phase += 2 * std::numbers::pi * pitch / rate;
    const double syllable = 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 4 * t);
    double x = 0;
    for (int k = 1; k * pitch < 4000; ++k)
      x += std::sin(k * phase) / (1 + std::pow((k * pitch - 700) / 300, 2));
    samples.push_back(std::int16_t(std::lround(8000 * syllable * x)));
  }
  return samples;
}

// espeak-ng's model of a phrase said over and over, about 90 % of seconds
// long; made once per length.
std::shared_ptr<const voice::Model> ModelOf(double seconds) {
  static std::map<double, std::shared_ptr<const voice::Model>> made;
  auto& model = made[seconds];
  if (model) return model;
  QStringList words;
  const QStringList phrase = QStringLiteral("we need to sign the agreement before the end of the month")
                                 .split(QLatin1Char(' '));
  for (qsizetype n = 2; n < 200; ++n) {
    words << phrase[(n - 2) % phrase.size()];
    auto made = std::make_shared<const voice::Model>(voice::MakeModel(words.join(QLatin1Char(' '))));
    if (made->Empty()) return made;
    model = made;
    if (made->Seconds() >= 0.9 * seconds) break;
  }
  return model;
}

// The take's analysis, its alignment with the model and the tracks.
void BM_TakeView(benchmark::State& state) {
  const double seconds = double(state.range(0));
  const auto model = melody::PrepareModel(*ModelOf(seconds));
  if (!model) return state.SkipWithError("no voice makes a model here");
  const sound::Samples take = Syllables(seconds);
  for (auto _ : state) {
    const screens::MelodyView view = melody::MakeView(model.get(), take, sound::kRecordRate);
    if (!view.model) state.SkipWithError(qPrintable(view.line));
    benchmark::DoNotOptimize(view);
  }
  // Seconds of take measured per second of work: at least 50.
  state.counters["x_real_time"] =
      benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TakeView)->Arg(2)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The picture alone: set, shown and Step 1 repainted.
void BM_ShowPicture(benchmark::State& state) {
  const double seconds = double(state.range(0));
  const auto model = melody::PrepareModel(*ModelOf(seconds));
  if (!model) return state.SkipWithError("no voice makes a model here");
  const screens::MelodyView view =
      melody::MakeView(model.get(), Syllables(seconds), sound::kRecordRate);
  step1->Show();
  step1->GroupBox3Click();
  QApplication::processEvents();
  step1->Widget()->repaint();
  for (auto _ : state) {
    step1->Melody1->SetView(view);
    step1->Melody1->Show();
    step1->Widget()->repaint();
    state.PauseTiming();
    step1->Melody1->Hide();
    step1->Widget()->repaint();
    state.ResumeTiming();
  }
  step1->Panel2Click();
  step1->Hide();
}
BENCHMARK(BM_ShowPicture)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The take handed to the maker as the recorder's end hands it, to Step 1
// repainted with its picture: the bound is two frames (33 ms) from the
// end, when the playback starts.
void BM_TakeToPicture(benchmark::State& state) {
  const double seconds = double(state.range(0));
  const auto model = ModelOf(seconds);
  if (model->Empty()) return state.SkipWithError("no voice makes a model here");
  const auto take = std::make_shared<const sound::Samples>(Syllables(seconds));
  step1->Show();
  step1->GroupBox3Click();
  QApplication::processEvents();
  step1->Widget()->repaint();
  melody::MelodyMaker maker;
  bool shown = false;
  QObject::connect(&maker, &melody::MelodyMaker::Ready, step1->Widget(),
                   [&](std::uint64_t, const screens::MelodyView& view) {
                     step1->Melody1->SetView(view);
                     step1->Melody1->Show();
                     step1->Widget()->repaint();
                     shown = true;
                   });
  // The model's analysis is kept before the first take, as the window
  // asks for it when recording starts.
  maker.Prepare(model);
  QThread::msleep(500);
  std::uint64_t token = 0;
  for (auto _ : state) {
    shown = false;
    maker.Analyse(++token, model, take);
    while (!shown) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.PauseTiming();
    step1->Melody1->Hide();
    step1->Widget()->repaint();
    state.ResumeTiming();
  }
  step1->Panel2Click();
  step1->Hide();
}
BENCHMARK(BM_TakeToPicture)->Arg(2)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
