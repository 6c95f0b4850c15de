// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Pitch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace prosody {
namespace {

// The first dip of the normalised difference under kThreshold is the
// period; without one, the deepest dip is, where it is under kVoicing.
// Periods of a fraction of a sample leave a dip short of zero, more so at
// the low analysis rate, so the second chance keeps low voices voiced.
constexpr double kThreshold = 0.15;
constexpr double kVoicing = 0.3;
// Frames this far under the loudest frame, or under an absolute floor, are
// not voiced whatever their shape.
constexpr double kRelativeFloorDb = -45;
constexpr double kAbsoluteFloor = 1e-4;
// Voices are looked for at about 8 to 11 kHz: pitch needs no more, and the
// difference function costs the square of the rate.
constexpr int kAnalysisRate = 8000;
// The upper harmonics matter little to the period and much to its
// errors: a glide or a period of a fraction of a sample shifts them most.
constexpr double kCutoffHz = 2000;

// The sound low-passed at cutoffHz and kept one sample in `factor`.
std::vector<float> Decimate(const std::vector<float>& samples, int rate, int factor) {
  const int half = 16 * factor;
  const double cutoff = kCutoffHz / rate;  // in cycles a sample
  std::vector<double> shape(2 * half + 1);
  double sum = 0;
  for (int k = -half; k <= half; ++k) {
    const double x = 2 * cutoff * k;
    const double sinc = k == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    const double hann = 0.5 + 0.5 * std::cos(std::numbers::pi * k / (half + 1));
    shape[std::size_t(k + half)] = sinc * hann;
    sum += sinc * hann;
  }
  std::vector<float> taps;
  for (const double t : shape) taps.push_back(float(t / sum));
  // The sound with zeros either side, so that every output sums all taps.
  std::vector<float> padded(samples.size() + 2 * std::size_t(half), 0.0f);
  std::copy(samples.begin(), samples.end(), padded.begin() + half);
  const std::size_t count = taps.size();
  std::vector<float> out;
  out.reserve(samples.size() / std::size_t(factor) + 1);
  for (std::size_t at = 0; at < samples.size(); at += std::size_t(factor)) {
    const float* x = padded.data() + at;
    // Four sums, so that the additions need not wait for each other.
    float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4) {
      s0 += taps[k] * x[k];
      s1 += taps[k + 1] * x[k + 1];
      s2 += taps[k + 2] * x[k + 2];
      s3 += taps[k + 3] * x[k + 3];
    }
    for (; k < count; ++k) s0 += taps[k] * x[k];
    out.push_back((s0 + s1) + (s2 + s3));
  }
  return out;
}

// The samples [start, start + length) with zeros outside the sound.
std::vector<float> Window(const std::vector<float>& x, std::ptrdiff_t start, std::size_t length) {
  std::vector<float> w(length, 0.0f);
  for (std::size_t i = 0; i < length; ++i) {
    const std::ptrdiff_t at = start + std::ptrdiff_t(i);
    if (at >= 0 && at < std::ptrdiff_t(x.size())) w[i] = x[std::size_t(at)];
  }
  return w;
}

double Rms(const float* x, std::size_t n) {
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += double(x[i]) * x[i];
  return n ? std::sqrt(sum / double(n)) : 0.0;
}

// The difference function of one window, one lag at a time, as far as
// the search for the period asks: a voice's period is found long before
// the longest lag, so most lags of a voiced frame are never worked out.
class Differences {
 public:
  Differences(const std::vector<float>& w, std::size_t size) : w_(w), size_(size), d_(1, 0.0) {
    d_.reserve(size + 1);
  }
  double operator[](std::size_t tau) {
    while (d_.size() <= tau) {
      const std::size_t lag = d_.size();
      // Four sums, so that the additions need not wait for each other.
      float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
      std::size_t j = 0;
      for (; j + 4 <= size_; j += 4) {
        const float a = w_[j] - w_[j + lag], b = w_[j + 1] - w_[j + 1 + lag];
        const float c = w_[j + 2] - w_[j + 2 + lag], e = w_[j + 3] - w_[j + 3 + lag];
        s0 += a * a;
        s1 += b * b;
        s2 += c * c;
        s3 += e * e;
      }
      for (; j < size_; ++j) s0 += (w_[j] - w_[j + lag]) * (w_[j] - w_[j + lag]);
      d_.push_back(double(s0) + s1 + s2 + s3);
      running_ += d_.back();
      normalised_.push_back(running_ > 0 ? d_.back() * double(lag) / running_ : 1.0);
    }
    return d_[tau];
  }
  // The cumulative mean normalised difference at lag tau (1 and on).
  double Normalised(std::size_t tau) {
    (*this)[tau];
    return normalised_[tau - 1];
  }

 private:
  const std::vector<float>& w_;
  std::size_t size_;
  std::vector<double> d_;
  std::vector<double> normalised_;
  double running_ = 0;
};

// The period in samples of one window of 2 * size samples, where it has one.
std::optional<double> Period(const std::vector<float>& w, std::size_t size, std::size_t shortest) {
  Differences d(w, size);
  const std::size_t first = std::max<std::size_t>(shortest, 2);
  std::size_t tau = first;
  while (tau < size && d.Normalised(tau) >= kThreshold) ++tau;
  if (tau >= size) {
    std::size_t deepest = first;
    for (std::size_t lag = first + 1; lag < size; ++lag)
      if (d.Normalised(lag) < d.Normalised(deepest)) deepest = lag;
    tau = deepest;
    if (d.Normalised(tau) >= kVoicing) return std::nullopt;
  }
  while (tau + 1 < size && d.Normalised(tau + 1) < d.Normalised(tau)) ++tau;
  const double left = d[tau - 1], mid = d[tau], right = d[tau + 1];
  const double curve = left - 2 * mid + right;
  const double shift = curve > 0 ? 0.5 * (left - right) / curve : 0.0;
  return double(tau) + std::clamp(shift, -0.5, 0.5);
}

}  // namespace

Contour TrackPitch(const Sound& sound) {
  const std::size_t frames = FrameCount(sound.samples.size(), sound.rate);
  Contour pitch(frames);
  if (frames == 0) return pitch;
  const int factor = std::max(1, sound.rate / kAnalysisRate);
  const double rate = double(sound.rate) / factor;
  const std::vector<float> x = Decimate(sound.samples, sound.rate, factor);
  const std::size_t size = std::size_t(std::ceil(rate / kLowestPitch));
  const std::size_t shortest = std::size_t(std::floor(rate / kHighestPitch));

  auto start = [&](std::size_t i) {
    return std::ptrdiff_t(double(i) * kHop * rate + 0.5) - std::ptrdiff_t(size);
  };
  std::vector<double> levels(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::vector<float> w = Window(x, start(i) + std::ptrdiff_t(size / 2), size);
    levels[i] = Rms(w.data(), size);
  }
  const double loudest = *std::max_element(levels.begin(), levels.end());
  const double floor = std::max(kAbsoluteFloor, loudest * std::pow(10.0, kRelativeFloorDb / 20));
  for (std::size_t i = 0; i < frames; ++i) {
    if (levels[i] < floor) continue;
    if (auto period = Period(Window(x, start(i), 2 * size + 1), size, shortest))
      pitch[i] = rate / *period;
  }
  return pitch;
}

}  // namespace prosody
