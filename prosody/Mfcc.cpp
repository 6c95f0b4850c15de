// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Mfcc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "prosody/Fft.h"

namespace prosody {
namespace {

// Describes each frame of a sound by a few cepstra. TrackMfcc first builds what all frames share:
// the mel bands, the spectrum's tables, the window and the cosine table. Each frame then goes
// through pre-emphasis and window, power spectrum, band energies, logarithms and cosine sums. The
// bands and the Spectrum must be made for the same size, since the band weights index the bins
// that Power returns.
constexpr int kBands = 24;
constexpr int kCepstra = 12;
constexpr double kLowest = 100;
constexpr double kHighest = 6000;
constexpr double kWindowSeconds = 0.025;

// Mel and Hz are inverses of each other; changing a constant in one means changing it in the
// other.
double Mel(double hz) { return 2595 * std::log10(1 + hz / 700); }
double Hz(double mel) { return 700 * (std::pow(10.0, mel / 2595) - 1); }

// A triangular band: its weights on the bins from `first` on.
struct Band {
  std::size_t first = 0;
  std::vector<double> weights;
};

// The bands over a spectrum of `bins` bins.
std::vector<Band> MelBands(std::size_t bins, std::size_t size, int rate) {
  // Neighbouring bands share edges, evenly spaced in mel: band b rises from edge b, peaks at b + 1
  // and falls to b + 2, hence two more edges than bands.
  std::vector<double> edges(kBands + 2);
  for (int b = 0; b < kBands + 2; ++b)
    edges[std::size_t(b)] = Hz(Mel(kLowest) + (Mel(kHighest) - Mel(kLowest)) * b / (kBands + 1));
  std::vector<Band> bands(kBands);
  for (int b = 0; b < kBands; ++b) {
    const double low = edges[std::size_t(b)], mid = edges[std::size_t(b) + 1],
                 high = edges[std::size_t(b) + 2];
    Band& band = bands[std::size_t(b)];
    for (std::size_t k = 0; k < bins; ++k) {
      const double hz = double(k) * rate / double(size);
      // Bins rise in frequency, so those kept are consecutive and `first` with the weights is
      // enough. A band with no bin inside keeps no weights, and its energy is zero.
      if (hz <= low || hz >= high) continue;
      if (band.weights.empty()) band.first = k;
      band.weights.push_back(hz <= mid ? (hz - low) / (mid - low) : (high - hz) / (high - mid));
    }
  }
  return bands;
}

}  // namespace

Features TrackMfcc(const Sound& sound) {
  Features features;
  features.dims = kCepstra;
  const std::size_t frames = FrameCount(sound.samples.size(), sound.rate);
  if (frames == 0) return features;
  // At 16 kHz this is 400 samples, padded to 512 for the transform. The return above rules out
  // rates under kLeastRate, so length - 1 below can't be zero.
  const auto length = std::size_t(kWindowSeconds * sound.rate);
  const std::size_t size = PowerOfTwoAtLeast(length);
  const auto bands = MelBands(size / 2 + 1, size, sound.rate);
  const Spectrum spectrum(size);
  std::vector<double> window(length);
  for (std::size_t i = 0; i < length; ++i)
    window[i] = 0.54 - 0.46 * std::cos(2 * std::numbers::pi * double(i) / double(length - 1));
  double dct[kCepstra][kBands];
  for (int c = 0; c < kCepstra; ++c)
    for (int b = 0; b < kBands; ++b)
      dct[c][b] = std::cos(std::numbers::pi * (c + 1) * (b + 0.5) / kBands);

  features.values.assign(frames * kCepstra, 0.0f);
  const auto& x = sound.samples;
  const auto n = std::ptrdiff_t(x.size());
  std::vector<double> frame(length);
  double logs[kBands];
  for (std::size_t f = 0; f < frames; ++f) {
    // Negative for the first frames: frame 0 at 16 kHz starts at -200, and samples outside the
    // sound read as zero.
    const std::ptrdiff_t start = FrameCentre(f, sound.rate) - std::ptrdiff_t(length / 2);
    // Pre-emphasis lifts the upper formants, which carry the consonants.
    for (std::size_t i = 0; i < length; ++i) {
      const std::ptrdiff_t at = start + std::ptrdiff_t(i);
      const double here = at >= 0 && at < n ? x[std::size_t(at)] : 0.0;
      const double before = at >= 1 && at - 1 < n ? x[std::size_t(at - 1)] : 0.0;
      frame[i] = (here - 0.97 * before) * window[i];
    }
    const std::vector<double> power = spectrum.Power(frame);
    for (int b = 0; b < kBands; ++b) {
      double energy = 0;
      const Band& band = bands[std::size_t(b)];
      for (std::size_t k = 0; k < band.weights.size(); ++k)
        energy += band.weights[k] * power[band.first + k];
      // The floor keeps the logarithm finite for silence and for bands without bins.
      logs[b] = std::log(std::max(energy, 1e-10));
    }
    float* out = features.Frame(f);
    for (int c = 0; c < kCepstra; ++c) {
      double sum = 0;
      for (int b = 0; b < kBands; ++b) sum += dct[c][b] * logs[b];
      out[c] = float(sum);
    }
  }
  return features;
}

}  // namespace prosody
