// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A small radix-2 FFT: enough for the spectra of short frames, and the same
// on every system.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace prosody {

// The smallest power of two not below n.
std::size_t PowerOfTwoAtLeast(std::size_t n);

// Power spectra of real frames of one size, with the rotations worked out
// once for all frames.
class Spectrum {
 public:
  // size: a power of two, at least 4.
  explicit Spectrum(std::size_t size);

  // The power spectrum of frame zero-padded to the size: size / 2 + 1 bins
  // from 0 Hz to half the rate.
  std::vector<double> Power(const std::vector<double>& frame) const;

 private:
  void Transform(std::vector<std::complex<double>>& data) const;

  std::size_t size_;
  std::vector<std::size_t> reversed_;         // bit-reversed order, half size
  std::vector<std::complex<double>> turns_;   // e^{-2 pi i k / size}, k < size / 2
};

}  // namespace prosody
