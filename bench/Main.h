// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The body of a benchmark program over the six real windows: Qt's offscreen
// platform and SDL's dummy driver unless the caller chose others, every
// definition loaded, then Google Benchmark's run.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "Application.h"
#include "app/Windows.h"
#include "step1/Unit3.h"

inline int RunWindowBenchmarks(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QApplication qt(argc, argv);
  screens::TApplication application;
  CreateWindows(application);
  // Handlers are timed and windows pictured without the system's voice.
  step1->MakeSpeaker = [] { return std::make_unique<voice::SilentSpeaker>(); };
  application.LoadAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  application.DestroyForms();
  return 0;
}
