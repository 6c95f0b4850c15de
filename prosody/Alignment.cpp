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
// Long stretches are aligned first on frames taken kCoarse at a time, then
// on every frame within kRefine frames of that path: the work grows with
// the frames, not with their square. Stretches shorter than
// kLeastToCoarsen coarse frames are aligned at once.
constexpr std::size_t kCoarse = 4;
constexpr std::size_t kRefine = 16;
constexpr std::size_t kLeastToCoarsen = 8;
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
  // The cells of each row i from lows[i] to highs[i].
  Band(std::vector<std::size_t> lows, std::vector<std::size_t> highs)
      : low_(std::move(lows)), high_(std::move(highs)), offset_(low_.size() + 1) {
    for (std::size_t i = 0; i < low_.size(); ++i)
      offset_[i + 1] = offset_[i] + (high_[i] - low_[i] + 1);
  }
  std::size_t Cells() const { return offset_.back(); }
  std::size_t Low(std::size_t i) const { return low_[i]; }
  std::size_t High(std::size_t i) const { return high_[i]; }
  // The index of cell (i, j) of row i is Base(i) + j, for j in the row.
  std::ptrdiff_t Base(std::size_t i) const {
    return std::ptrdiff_t(offset_[i]) - std::ptrdiff_t(low_[i]);
  }
  // The cell's index, or none outside the band.
  std::ptrdiff_t At(std::ptrdiff_t i, std::ptrdiff_t j) const {
    if (i < 0 || j < 0 || std::size_t(i) >= low_.size()) return -1;
    if (std::size_t(j) < low_[std::size_t(i)] || std::size_t(j) > high_[std::size_t(i)]) return -1;
    return Base(std::size_t(i)) + j;
  }

 private:
  std::vector<std::size_t> low_, high_, offset_;
};

// The cheapest path through the band by these steps, from the first cell
// to the last; empty where the steps cannot reach the last cell. Row by
// row, and within a row step by step over the columns where the step's
// start and every cell it passes lie in the band, so that the innermost
// loop asks nothing of the band. A step within the row (di 0) must come
// last, as the cells it starts from are then complete.
std::vector<std::pair<std::size_t, std::size_t>> Warp(const Band& band,
                                                      const std::vector<float>& distance,
                                                      const std::vector<Step>& steps,
                                                      std::size_t rows, std::size_t columns) {
  std::vector<double> cost(band.Cells(), kInfinity);
  std::vector<std::uint8_t> from(band.Cells(), 0xff);
  cost[0] = 2 * distance[0];
  for (std::size_t i = 0; i < rows; ++i) {
    const std::ptrdiff_t here = band.Base(i);
    for (std::size_t s = 0; s < steps.size(); ++s) {
      const Step& step = steps[s];
      if (std::size_t(step.di) > i) continue;
      // The columns j where (i - di, j - dj) and every (i - ai, j - aj) are
      // in the band, and where each of them starts in its row.
      const std::size_t startRow = i - std::size_t(step.di);
      std::ptrdiff_t low = std::ptrdiff_t(band.Low(startRow)) + step.dj;
      std::ptrdiff_t high = std::ptrdiff_t(band.High(startRow)) + step.dj;
      for (const Step::Cell& cell : step.cells) {
        const std::size_t row = i - std::size_t(cell.ai);
        low = std::max(low, std::ptrdiff_t(band.Low(row)) + cell.aj);
        high = std::min(high, std::ptrdiff_t(band.High(row)) + cell.aj);
      }
      low = std::max(low, std::ptrdiff_t(band.Low(i)));
      high = std::min(high, std::ptrdiff_t(band.High(i)));
      const std::ptrdiff_t start = band.Base(startRow) - step.dj;
      for (std::ptrdiff_t j = low; j <= high; ++j) {
        double total = cost[std::size_t(start + j)];
        if (total == kInfinity) continue;
        for (const Step::Cell& cell : step.cells)
          total += cell.weight *
                   distance[std::size_t(band.Base(i - std::size_t(cell.ai)) + j - cell.aj)];
        if (total < cost[std::size_t(here + j)]) {
          cost[std::size_t(here + j)] = total;
          from[std::size_t(here + j)] = std::uint8_t(s);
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

// The frames of a voice taken kCoarse at a time, each group's mean.
Features Coarse(const Features& fine) {
  Features coarse;
  coarse.dims = fine.dims;
  const std::size_t frames = (fine.Frames() + kCoarse - 1) / kCoarse;
  coarse.values.assign(frames * fine.dims, 0.0f);
  for (std::size_t f = 0; f < frames; ++f) {
    const std::size_t first = f * kCoarse, end = std::min(fine.Frames(), first + kCoarse);
    for (std::size_t i = first; i < end; ++i)
      for (std::size_t d = 0; d < fine.dims; ++d) coarse.Frame(f)[d] += fine.Frame(i)[d];
    for (std::size_t d = 0; d < fine.dims; ++d) coarse.Frame(f)[d] /= float(end - first);
  }
  return coarse;
}

// The band of frames that a path between the coarse frames covers, widened
// by kRefine frames each side.
Band Around(const std::vector<std::pair<std::size_t, std::size_t>>& coarse, std::size_t rows,
            std::size_t columns) {
  std::vector<std::size_t> lows(rows, columns), highs(rows, 0);
  for (const auto& [ci, cj] : coarse)
    for (std::size_t i = ci * kCoarse; i < std::min(rows, (ci + 1) * kCoarse); ++i) {
      lows[i] = std::min(lows[i], cj * kCoarse);
      highs[i] = std::max(highs[i], std::min(columns - 1, (cj + 1) * kCoarse - 1));
    }
  for (std::size_t i = 0; i < rows; ++i) {
    lows[i] = lows[i] > kRefine ? lows[i] - kRefine : 0;
    highs[i] = std::min(columns - 1, highs[i] + kRefine);
  }
  return Band(std::move(lows), std::move(highs));
}

// The cheapest path between the frames of a and of b within the band: by
// the slope-limited steps, or where those cannot join the two, freely.
std::vector<std::pair<std::size_t, std::size_t>> Cheapest(const Band& band, const Features& a,
                                                          const Features& b) {
  const std::size_t rows = a.Frames(), columns = b.Frames();
  std::vector<float> distance(band.Cells());
  for (std::size_t i = 0; i < rows; ++i) {
    const float* x = a.Frame(i);
    for (std::size_t j = band.Low(i); j <= band.High(i); ++j) {
      const float* y = b.Frame(j);
      float sum = 0;
      for (std::size_t d = 0; d < a.dims; ++d) sum += (x[d] - y[d]) * (x[d] - y[d]);
      distance[std::size_t(band.Base(i) + std::ptrdiff_t(j))] = std::sqrt(sum);
    }
  }
  auto path = Warp(band, distance, SlopeSteps(), rows, columns);
  if (path.empty()) path = Warp(band, distance, FreeSteps(), rows, columns);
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
  std::vector<std::pair<std::size_t, std::size_t>> path;
  if (std::min(rows, columns) >= kLeastToCoarsen * kCoarse) {
    const Features coarseA = Coarse(a), coarseB = Coarse(b);
    const std::vector<std::pair<std::size_t, std::size_t>> coarse =
        Cheapest(Band(coarseA.Frames(), coarseB.Frames()), coarseA, coarseB);
    path = Cheapest(Around(coarse, rows, columns), a, b);
  } else {
    path = Cheapest(Band(rows, columns), a, b);
  }
  for (auto& [m, t] : path) {
    m += modelSpeech.first;
    t += attemptSpeech.first;
  }
  return Alignment(std::move(path));
}

}  // namespace prosody
