// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Alignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace prosody {
namespace {

constexpr std::size_t kMinRadius = 25;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One way into a cell: from (i - di, j - dj), paying the local distances
// of the cells passed, each with its weight.
struct Step {
  int di, dj;
  struct Cell {
    int ai, aj;
    double weight;
  };
  std::vector<Cell> cells;
};

// Symmetric, with slopes between 1/3 and 3: no voice may stand still
// while the other says a whole syllable, yet a drawn-out vowel can still
// meet a short one. Every path pays N + M weights, so paths compare fairly.
const std::vector<Step>& SlopeSteps() {
  static const std::vector<Step> steps = {
      {1, 3, {{0, 2, 2}, {0, 1, 1}, {0, 0, 1}}},
      {1, 2, {{0, 1, 2}, {0, 0, 1}}},
      {1, 1, {{0, 0, 2}}},
      {2, 1, {{1, 0, 2}, {0, 0, 1}}},
      {3, 1, {{2, 0, 2}, {1, 0, 1}, {0, 0, 1}}},
  };
  return steps;
}

// Free steps, for stretches the slope limit cannot join at all.
const std::vector<Step>& FreeSteps() {
  static const std::vector<Step> steps = {
      {1, 1, {{0, 0, 2}}}, {1, 0, {{0, 0, 1}}}, {0, 1, {{0, 0, 1}}}};
  return steps;
}

// The frames of a span with each cepstrum's mean and spread over the span
// taken out, so that two voices and two microphones compare alike, and
// with the change over ±2 frames beside each.
Features Normalised(const Features& all, FrameSpan span) {
  const std::size_t n = span.Length(), dims = all.dims;
  Features out;
  out.dims = 2 * dims;
  out.values.assign(n * out.dims, 0.0f);
  for (std::size_t d = 0; d < dims; ++d) {
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double v = all.Frame(span.first + i)[d];
      sum += v;
      squares += v * v;
    }
    const double mean = sum / double(n);
    const double spread = std::sqrt(std::max(squares / double(n) - mean * mean, 1e-9));
    for (std::size_t i = 0; i < n; ++i)
      out.Frame(i)[d] = float((all.Frame(span.first + i)[d] - mean) / spread);
  }
  for (std::size_t i = 0; i < n; ++i) {
    auto at = [&](std::ptrdiff_t k) {
      return out.Frame(std::size_t(std::clamp<std::ptrdiff_t>(std::ptrdiff_t(i) + k, 0,
                                                              std::ptrdiff_t(n) - 1)));
    };
    for (std::size_t d = 0; d < dims; ++d)
      out.Frame(i)[dims + d] =
          float((at(1)[d] - at(-1)[d] + 2 * (at(2)[d] - at(-2)[d])) / 10.0);
  }
  return out;
}

// The cells of a band around the straight line from the first pair of
// frames to the last, row by row.
class Band {
 public:
  Band(std::size_t rows, std::size_t columns) : low_(rows), high_(rows), offset_(rows + 1) {
    const double slope = rows > 1 ? double(columns - 1) / double(rows - 1) : 0.0;
    const auto radius = std::max({kMinRadius, std::max(rows, columns) / 4,
                                  std::size_t(std::ceil(slope)) + 1});
    for (std::size_t i = 0; i < rows; ++i) {
      const auto centre = std::size_t(std::lround(double(i) * slope));
      low_[i] = centre > radius ? centre - radius : 0;
      high_[i] = std::min(columns - 1, centre + radius);
      offset_[i + 1] = offset_[i] + (high_[i] - low_[i] + 1);
    }
  }
  std::size_t Cells() const { return offset_.back(); }
  std::size_t Low(std::size_t i) const { return low_[i]; }
  std::size_t High(std::size_t i) const { return high_[i]; }
  // The cell's index, or none outside the band.
  std::ptrdiff_t At(std::ptrdiff_t i, std::ptrdiff_t j) const {
    if (i < 0 || j < 0 || std::size_t(i) >= low_.size()) return -1;
    if (std::size_t(j) < low_[std::size_t(i)] || std::size_t(j) > high_[std::size_t(i)]) return -1;
    return std::ptrdiff_t(offset_[std::size_t(i)] + std::size_t(j) - low_[std::size_t(i)]);
  }

 private:
  std::vector<std::size_t> low_, high_, offset_;
};

// The cheapest path through the band by these steps, from the first cell
// to the last; empty where the steps cannot reach the last cell.
std::vector<std::pair<std::size_t, std::size_t>> Warp(const Band& band,
                                                      const std::vector<float>& distance,
                                                      const std::vector<Step>& steps,
                                                      std::size_t rows, std::size_t columns) {
  std::vector<double> cost(band.Cells(), kInfinity);
  std::vector<std::uint8_t> from(band.Cells(), 0xff);
  cost[0] = 2 * distance[0];
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = band.Low(i); j <= band.High(i); ++j) {
      const std::ptrdiff_t here = band.At(std::ptrdiff_t(i), std::ptrdiff_t(j));
      for (std::size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        const std::ptrdiff_t start =
            band.At(std::ptrdiff_t(i) - step.di, std::ptrdiff_t(j) - step.dj);
        if (start < 0 || cost[std::size_t(start)] == kInfinity) continue;
        double total = cost[std::size_t(start)];
        for (const Step::Cell& cell : step.cells) {
          const std::ptrdiff_t passed =
              band.At(std::ptrdiff_t(i) - cell.ai, std::ptrdiff_t(j) - cell.aj);
          total = passed < 0 ? kInfinity : total + cell.weight * distance[std::size_t(passed)];
        }
        if (total < cost[std::size_t(here)]) {
          cost[std::size_t(here)] = total;
          from[std::size_t(here)] = std::uint8_t(s);
        }
      }
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> path;
  const std::ptrdiff_t end = band.At(std::ptrdiff_t(rows) - 1, std::ptrdiff_t(columns) - 1);
  if (end < 0 || cost[std::size_t(end)] == kInfinity) return path;
  std::ptrdiff_t i = std::ptrdiff_t(rows) - 1, j = std::ptrdiff_t(columns) - 1;
  while (i > 0 || j > 0) {
    path.emplace_back(std::size_t(i), std::size_t(j));
    const Step& step = steps[from[std::size_t(band.At(i, j))]];
    // The cells a step passes are on the path too.
    for (const Step::Cell& cell : step.cells)
      if (cell.ai != 0 || cell.aj != 0)
        path.emplace_back(std::size_t(i - cell.ai), std::size_t(j - cell.aj));
    i -= step.di;
    j -= step.dj;
  }
  path.emplace_back(0, 0);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

Alignment::Alignment(std::vector<std::pair<std::size_t, std::size_t>> path)
    : path_(std::move(path)) {
  if (path_.empty()) return;
  firstModel_ = path_.front().first;
  attemptOf_.assign(path_.back().first - firstModel_ + 1, 0.0);
  std::vector<int> count(attemptOf_.size(), 0);
  for (const auto& [m, a] : path_) {
    attemptOf_[m - firstModel_] += double(a);
    ++count[m - firstModel_];
  }
  // A model frame no step landed on takes the last one before it.
  double last = double(path_.front().second);
  for (std::size_t k = 0; k < attemptOf_.size(); ++k) {
    if (count[k] > 0) last = attemptOf_[k] / count[k];
    attemptOf_[k] = last;
  }
}

double Alignment::MapTime(double modelSeconds) const {
  if (attemptOf_.empty()) return modelSeconds;
  const double frame = modelSeconds / kHop - double(firstModel_);
  const double end = double(attemptOf_.size() - 1);
  if (frame <= 0) return (attemptOf_.front() + frame) * kHop;
  if (frame >= end) return (attemptOf_.back() + frame - end) * kHop;
  const auto below = std::size_t(frame);
  const double part = frame - double(below);
  return (attemptOf_[below] * (1 - part) + attemptOf_[below + 1] * part) * kHop;
}

Alignment Align(const Features& model, FrameSpan modelSpeech, const Features& attempt,
                FrameSpan attemptSpeech) {
  const Features a = Normalised(model, modelSpeech), b = Normalised(attempt, attemptSpeech);
  const std::size_t rows = a.Frames(), columns = b.Frames();
  const Band band(rows, columns);
  std::vector<float> distance(band.Cells());
  for (std::size_t i = 0; i < rows; ++i) {
    const float* x = a.Frame(i);
    for (std::size_t j = band.Low(i); j <= band.High(i); ++j) {
      const float* y = b.Frame(j);
      float sum = 0;
      for (std::size_t d = 0; d < a.dims; ++d) sum += (x[d] - y[d]) * (x[d] - y[d]);
      distance[std::size_t(band.At(std::ptrdiff_t(i), std::ptrdiff_t(j)))] = std::sqrt(sum);
    }
  }
  auto path = Warp(band, distance, SlopeSteps(), rows, columns);
  if (path.empty()) path = Warp(band, distance, FreeSteps(), rows, columns);
  for (auto& [m, t] : path) {
    m += modelSpeech.first;
    t += attemptSpeech.first;
  }
  return Alignment(std::move(path));
}

}  // namespace prosody
