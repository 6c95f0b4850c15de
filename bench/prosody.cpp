// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// What measuring an attempt against the model costs: both voices analysed
// (pitch, loudness, cepstra), aligned, and the line made. The sounds are
// voiced from end to end, the dearest case for the pitch tracker: syllables
// of a vowel-like sound at a moving pitch, the model at espeak-ng's
// 22,050 Hz and the attempt at the recorder's 16 kHz, the model 10 % shorter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "prosody/Comparison.h"

namespace {

prosody::Sound Syllables(double seconds, int rate, double basePitch) {
  prosody::Sound sound;
  sound.rate = rate;
  const auto n = std::size_t(seconds * rate);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const double pitch = basePitch * (1 + 0.2 * std::sin(2 * std::numbers::pi * 0.7 * t));
    phase += 2 * std::numbers::pi * pitch / rate;
    const double syllable = 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 4 * t);
    double x = 0;
    for (int k = 1; k * pitch < 4000; ++k)
      x += std::sin(k * phase) / (1 + std::pow((k * pitch - 700) / 300, 2));
    sound.samples.push_back(float(0.3 * syllable * x));
  }
  return sound;
}

void BM_Compare(benchmark::State& state) {
  const double seconds = double(state.range(0));
  const prosody::Sound model = Syllables(0.9 * seconds, 22050, 110);
  const prosody::Sound attempt = Syllables(seconds, 16000, 180);
  const std::vector<prosody::WordSpan> words = {{0.1, 0.4 * seconds}, {0.4 * seconds, 0.8 * seconds}};
  for (auto _ : state) {
    const prosody::Voice m = prosody::Analyse(model);
    const prosody::Voice a = prosody::Analyse(attempt);
    const prosody::Comparison comparison = prosody::Compare(&m, words, a);
    if (comparison.outcome != prosody::Outcome::Compared) state.SkipWithError("not compared");
    benchmark::DoNotOptimize(comparison);
  }
  // Seconds of attempt measured per second of work: at least 50.
  state.counters["x_real_time"] =
      benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Compare)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
