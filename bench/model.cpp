// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The model of a phrase made in memory with its words' times, beside the
// espeak-ng command writing the same phrase to a file (`espeak-ng -v en-us
// -w FILE TEXT`, a process each time, as a learner's machine would run
// it); both in wall time. BM_FirstModel is the first model of a process,
// which starts the voice as the command does each time: this program run
// with --first TEXT FILE writes how long its first model took.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "voice/Model.h"
#include "voice/Speaker.h"

extern char** environ;

namespace {

const std::vector<std::string>& Phrases() {
  static const std::vector<std::string> phrases{
      "to sign an agreement",
      "the consumer price index (CPI)",
      "to hold a 51 percent share in a company",
      voice::SpokenText(QStringLiteral("set up \u2014 They set up a new company in Tashkent last year."))
          .toStdString(),
  };
  return phrases;
}

std::string self;

// Runs a program to its end; false where it failed.
bool Run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Label(benchmark::State& state) {
  state.SetLabel(Phrases()[size_t(state.range(0))]);
}

void BM_Model(benchmark::State& state) {
  const QString text = QString::fromStdString(Phrases()[size_t(state.range(0))]);
  // The voice is started by the first model of the process, not timed here.
  if (voice::MakeModel(text).Empty()) state.SkipWithError("no model made");
  for (auto _ : state) benchmark::DoNotOptimize(voice::MakeModel(text));
  Label(state);
}
BENCHMARK(BM_Model)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstModel(benchmark::State& state) {
  char file[] = "/tmp/zarvo-bench-model-XXXXXX";
  const int made = mkstemp(file);
  if (made < 0) {
    state.SkipWithError("no file");
    return;
  }
  close(made);
  for (auto _ : state) {
    double seconds = -1;
    if (Run({self, "--first", Phrases()[size_t(state.range(0))], file}))
      if (FILE* took = std::fopen(file, "r")) {
        if (std::fscanf(took, "%lf", &seconds) != 1) seconds = -1;
        std::fclose(took);
      }
    if (seconds < 0) {
      state.SkipWithError("failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  unlink(file);
  Label(state);
}
BENCHMARK(BM_FirstModel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_EspeakCommand(benchmark::State& state) {
  char file[] = "/tmp/zarvo-bench-model-XXXXXX.wav";
  const int made = mkstemps(file, 4);
  if (made < 0) {
    state.SkipWithError("no file");
    return;
  }
  close(made);
  for (auto _ : state)
    if (!Run({"espeak-ng", "-v", "en-us", "-w", file, Phrases()[size_t(state.range(0))]}))
      state.SkipWithError("espeak-ng failed");
  unlink(file);
  Label(state);
}
BENCHMARK(BM_EspeakCommand)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--first") == 0) {
    const QString text = QString::fromUtf8(argv[2]);
    const auto start = std::chrono::steady_clock::now();
    const bool made = !voice::MakeModel(text).Empty();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    FILE* out = std::fopen(argv[3], "w");
    if (!made || !out) return 1;
    std::fprintf(out, "%.9f\n", took.count());
    return std::fclose(out) == 0 ? 0 : 1;
  }
  self = argv[0];
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
