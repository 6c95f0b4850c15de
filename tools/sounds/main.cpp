// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Usage: sounds OUTDIR
// Writes the three cue files, 1.wav, 2.wav and 11.wav, as 16-bit mono PCM
// at 44.1 kHz. Everything is computed, noise included (a fixed-seed
// generator), so every run writes the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A short fade at both ends keeps the start and the end free of clicks.
void Fade(Samples& s, double seconds) {
  const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const double g = static_cast<double>(i) / n;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// A bell-like note: a sine with two soft overtones and an exponential decay.
void AddNote(Samples& s, double start, double freq, double length, double gain,
             double decay) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  for (size_t i = 0; i < count && from + i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t / 0.006);
    const double env = attack * std::exp(-t * decay);
    const double wave = std::sin(2 * kPi * freq * t) +
                        0.30 * std::sin(2 * kPi * 2 * freq * t) +
                        0.12 * std::sin(2 * kPi * 3 * freq * t);
    s[from + i] += gain * env * wave;
  }
}

// 1.wav: a soft, short tone for every page move.
Samples Soft() {
  Samples s(static_cast<size_t>(0.16 * kRate));
  AddNote(s, 0.0, 784.0, 0.16, 0.32, 28.0);
  Fade(s, 0.004);
  return s;
}

// 2.wav: a brighter opening chime, three rising notes.
Samples Chime() {
  Samples s(static_cast<size_t>(0.45 * kRate));
  AddNote(s, 0.00, 1046.5, 0.45, 0.22, 9.0);
  AddNote(s, 0.07, 1318.5, 0.38, 0.20, 9.0);
  AddNote(s, 0.14, 1568.0, 0.31, 0.20, 8.0);
  Fade(s, 0.004);
  return s;
}

// 11.wav: a page turning: a swish of band-limited noise that rises and
// falls, ending in a soft tap.
Samples PageTurn() {
  Samples s(static_cast<size_t>(0.30 * kRate));
  std::mt19937 random(11);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  double low = 0.0, band = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A resonant filter whose centre sweeps up through the swish.
    const double centre = 900.0 + 2600.0 * std::min(1.0, t / 0.22);
    const double f = 2 * std::sin(kPi * centre / kRate);
    const double in = noise(random);
    low += f * band;
    const double high = in - low - 0.6 * band;
    band += f * high;
    const double env = std::sin(kPi * std::min(1.0, t / 0.24));
    s[i] = 0.35 * band * env * env;
  }
  AddNote(s, 0.235, 220.0, 0.065, 0.18, 60.0);
  Fade(s, 0.004);
  return s;
}

void Put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>(v >> 8));
}

void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

bool Write(const std::string& file, const Samples& samples) {
  std::ofstream out(file, std::ios::binary);
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + data);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, data);
  for (double v : samples) {
    const double clipped = std::max(-1.0, std::min(1.0, v));
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767))));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sounds OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (!Write(dir + "/1.wav", Soft()) || !Write(dir + "/2.wav", Chime()) ||
      !Write(dir + "/11.wav", PageTurn())) {
    std::fprintf(stderr, "sounds: cannot write into %s\n", argv[1]);
    return 1;
  }
  std::printf("sounds: 1.wav, 2.wav, 11.wav written to %s\n", argv[1]);
  return 0;
}
