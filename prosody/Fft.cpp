// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace prosody {
namespace {

// A plain product: std::complex's own checks for infinities cost more than
// the whole butterfly (and its norm goes through a square root).
std::complex<double> Times(std::complex<double> a, std::complex<double> b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

}  // namespace

std::size_t PowerOfTwoAtLeast(std::size_t n) {
  std::size_t size = 1;
  while (size < n) size <<= 1;
  return size;
}

Spectrum::Spectrum(std::size_t size) : size_(size), reversed_(size / 2), turns_(size / 2) {
  const std::size_t half = size / 2;
  for (std::size_t i = 1, j = 0; i < half; ++i) {
    std::size_t bit = half >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    reversed_[i] = j;
  }
  for (std::size_t k = 0; k < half; ++k) {
    const double angle = -2 * std::numbers::pi * double(k) / double(size);
    turns_[k] = {std::cos(angle), std::sin(angle)};
  }
}

// An FFT of half the size, in place.
void Spectrum::Transform(std::vector<std::complex<double>>& data) const {
  const std::size_t n = data.size();
  for (std::size_t i = 1; i < n; ++i)
    if (i < reversed_[i]) std::swap(data[i], data[reversed_[i]]);
  for (std::size_t length = 2; length <= n; length <<= 1) {
    // The rotations of this stage are every (size / length)-th of turns_.
    const std::size_t stride = size_ / length;
    for (std::size_t start = 0; start < n; start += length)
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = data[start + k];
        const std::complex<double> odd = Times(data[start + k + length / 2], turns_[k * stride]);
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
      }
  }
}

std::vector<double> Spectrum::Power(const std::vector<double>& frame) const {
  // The real frame as a complex one of half the size (even samples real,
  // odd imaginary), transformed, then pulled apart: half the work.
  const std::size_t half = size_ / 2;
  std::vector<std::complex<double>> z(half);
  for (std::size_t n = 0; n < half; ++n) {
    const double even = 2 * n < frame.size() ? frame[2 * n] : 0.0;
    const double odd = 2 * n + 1 < frame.size() ? frame[2 * n + 1] : 0.0;
    z[n] = {even, odd};
  }
  Transform(z);
  std::vector<double> power(half + 1);
  for (std::size_t k = 0; k <= half; ++k) {
    const std::complex<double> a = z[k % half], b = std::conj(z[(half - k) % half]);
    const std::complex<double> even = (a + b) * 0.5;
    const std::complex<double> odd = Times(a - b, {0, -0.5});
    const std::complex<double> turn = k < half ? turns_[k] : std::complex<double>(-1, 0);
    const std::complex<double> bin = even + Times(odd, turn);
    power[k] = bin.real() * bin.real() + bin.imag() * bin.imag();
  }
  return power;
}

}  // namespace prosody
