// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Fft.h"

#include <numbers>
#include <utility>

namespace prosody {
namespace {

// A plain product: std::complex's own checks for infinities cost more than
// the whole butterfly.
std::complex<double> Times(std::complex<double> a, std::complex<double> b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

}  // namespace

std::size_t PowerOfTwoAtLeast(std::size_t n) {
  std::size_t size = 1;
  while (size < n) size <<= 1;
  return size;
}

void Fft(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2 * std::numbers::pi / double(length);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w(1, 0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = data[start + k];
        const std::complex<double> odd = Times(data[start + k + length / 2], w);
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
        w = Times(w, step);
      }
    }
  }
}

std::vector<double> PowerSpectrum(const std::vector<double>& frame, std::size_t size) {
  std::vector<std::complex<double>> data(size);
  for (std::size_t i = 0; i < frame.size() && i < size; ++i) data[i] = frame[i];
  Fft(data);
  std::vector<double> power(size / 2 + 1);
  for (std::size_t k = 0; k < power.size(); ++k) power[k] = std::norm(data[k]);
  return power;
}

}  // namespace prosody
