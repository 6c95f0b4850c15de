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

// Transforms data in place; its size must be a power of two.
void Fft(std::vector<std::complex<double>>& data);

// The power spectrum of a real frame zero-padded to size (a power of two
// not below frame.size()): size / 2 + 1 bins from 0 Hz to half the rate.
std::vector<double> PowerSpectrum(const std::vector<double>& frame, std::size_t size);

}  // namespace prosody
