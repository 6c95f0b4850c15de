// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// What outside input of any size costs: a Step 1 phrase label laid out and
// repainted with a line of 1 KB, 1 MB and 100 MB; a cue file of 1 s, 1 min
// and 1 h at 8 kHz and 44.1 kHz opened afresh; and topic 1 read when its
// first line is 1 KB, 1 MB and 1 GB. Each reports its time and "grown_kB",
// how far the process's peak memory rose past what it held before the case
// (its input built). bench/run runs each case in a process of its own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <cstdlib>

#include "Main.h"
#include "Application.h"
#include "Wav.h"
#include "app/Windows.h"
#include "sound/Cues.h"
#include "sound/SdlBackend.h"
#include "step1/PhraseFile.h"
#include "step1/Unit3.h"

namespace {

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// How far one pass raises the process's peak memory. Only the first pass
// of a process tells (the peak never falls), so it is taken once, before
// the timed passes, and reported with every run of the case.
template <class Pass>
void ReportGrowth(benchmark::State& state, Pass pass) {
  static long grown = -1;
  if (grown < 0) {
    const long before = PeakKilobytes();
    pass();
    grown = PeakKilobytes() - before;
  }
  state.counters["grown_kB"] = static_cast<double>(grown);
}

// Words of eight letters and a blank, as a long phrase would have.
QString LineOfWords(qsizetype bytes) {
  const QString word = QStringLiteral("business ");
  QString line;
  line.reserve(bytes);
  while (line.size() + word.size() <= bytes) line += word;
  return line;
}

// One word, or one run of blanks after a word, as long as the line but for
// the words after it: the label scans past the run to show them.
QString LongRunThenWords(qsizetype bytes, QLatin1Char run) {
  const QString after = QStringLiteral(" second line");
  return QStringLiteral("x") + QString(std::max<qsizetype>(1, bytes - 13), run) + after;
}

void BM_PhraseLabel(benchmark::State& state) {
  const QString line = state.range(1) == 1   ? LongRunThenWords(state.range(0), QLatin1Char('x'))
                       : state.range(1) == 2 ? LongRunThenWords(state.range(0), QLatin1Char(' '))
                                             : LineOfWords(state.range(0));
  const QString other = line.chopped(1);
  step1->Show();
  QApplication::processEvents();
  bool odd = false;
  // Two captions in turn, so each pass lays a new text out.
  const auto pass = [&] {
    step1->Label14->SetWidth(457);
    step1->Label14->SetCaption(odd ? line : other);
    step1->Widget()->repaint();
    odd = !odd;
  };
  ReportGrowth(state, pass);
  for (auto _ : state) pass();
}
// Second argument 1: one long word, then two words; 2: a word, a long run
// of blanks, two words. The scan past the run grows with it, up to the
// phrase reader's bound on a line (1 MiB), which is as long as it gets.
BENCHMARK(BM_PhraseLabel)
    ->Args({1 << 10, 0})->Args({1 << 20, 0})->Args({100 << 20, 0})
    ->Args({1 << 10, 1})->Args({1 << 20, 1})->Args({1 << 10, 2})->Args({1 << 20, 2})
    ->Unit(benchmark::kMillisecond);

// A cue file read and converted afresh on each pass: its modification time
// changes between passes, as if the learner replaced it.
void BM_OpenCue(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  const double seconds = static_cast<double>(state.range(1));
  const std::string file = (QDir::tempPath() + "/zarvo-bench-cue.wav").toStdString();
  const auto tags = static_cast<uint32_t>(state.range(2));
  if (!support::WriteSilentWav(file, {rate, rate == 8000 ? 8 : 16, rate == 8000 ? 1 : 2},
                               seconds, {tags, tags})) {
    state.SkipWithError("cannot write the cue file");
    return;
  }
  auto& backend = dynamic_cast<sound::SdlBackend&>(sound::CurrentBackend());
  long tick = 0;
  const auto touch = [&] {
    const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000 + tick++, 0}};
    utimensat(AT_FDCWD, file.c_str(), times, 0);
  };
  ReportGrowth(state, [&] {
    touch();
    benchmark::DoNotOptimize(backend.Open("bench", file));
  });
  for (auto _ : state) {
    state.PauseTiming();
    touch();
    state.ResumeTiming();
    benchmark::DoNotOptimize(backend.Open("bench", file));
  }
  std::remove(file.c_str());
}
// Third argument: bytes of tags before the format and again before the
// sound, which are skipped over.
BENCHMARK(BM_OpenCue)
    ->Args({8000, 1, 0})->Args({8000, 60, 0})->Args({8000, 3600, 0})
    ->Args({44100, 1, 0})->Args({44100, 60, 0})->Args({44100, 3600, 0})
    ->Args({44100, 1, 1 << 10})->Args({44100, 1, 1 << 20})->Args({44100, 1, 100 << 20})
    ->Unit(benchmark::kMillisecond);

// Topic 1 whose first lines are this long (the rest of each file is the
// shipped lines); a gigabyte line is written sparse.
void BM_TopicFirstLine(benchmark::State& state) {
  const off_t first = state.range(0);
  const QString dir = QDir::tempPath() + "/zarvo-bench-first-line";
  QDir().mkpath(dir);
  for (const char* name : {"1.txt", "2.txt"}) {
    QFile shipped(QDir::current().filePath(name));
    QFile target(dir + "/" + name);
    if (!shipped.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
      state.SkipWithError("cannot copy the phrase files");
      return;
    }
    // A sparse gap of zero bytes is one long line with no line end in it.
    target.write("phrase ");
    target.resize(first);
    target.seek(first);
    target.write("\n");
    target.write(shipped.readAll());
  }
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir);
  ReportGrowth(state, [] { LoadTopicPhrases(1); });
  for (auto _ : state) LoadTopicPhrases(1);
  QDir::setCurrent(previous);
  QDir(dir).removeRecursively();
}
BENCHMARK(BM_TopicFirstLine)->Arg(1 << 10)->Arg(1 << 20)->Arg(1 << 30)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
