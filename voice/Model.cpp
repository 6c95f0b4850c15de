// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Model.h"

#include <algorithm>
#include <cmath>

namespace voice {

namespace {

// A run of characters between spaces: [begin, end) in UTF-16 units.
struct Token {
  qsizetype begin;
  qsizetype end;
};

std::vector<Token> Tokens(const QString& text) {
  std::vector<Token> tokens;
  qsizetype i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i].isSpace()) ++i;
    const qsizetype begin = i;
    while (i < text.size() && !text[i].isSpace()) ++i;
    if (i > begin) tokens.push_back({begin, i});
  }
  return tokens;
}

// The text of the runs [begin, end) without the punctuation around it;
// an abbreviation keeps its last full stop ("U.K."). Punctuation alone
// stays whole.
QString WordText(const QString& text, qsizetype begin, qsizetype end) {
  auto outer = [](QChar c) { return c.isPunct() || c.isSpace(); };
  qsizetype first = begin, last = end;
  while (first < last && outer(text[first])) ++first;
  while (last > first && outer(text[last - 1])) --last;
  if (first == last) return text.mid(begin, end - begin).simplified();
  const QString word = text.mid(first, last - first);
  if (last < end && text[last] == QLatin1Char('.') && word.contains(QLatin1Char('.')))
    return word + QLatin1Char('.');
  return word;
}

bool Letters(const QString& text, Token token) {
  for (qsizetype i = token.begin; i < token.end; ++i)
    if (!text[i].isLetter()) return false;
  return true;
}

// The loudness of a stretch of sound, as its sum of squares over the
// samples [from, from + length).
double Energy(const std::vector<std::int16_t>& samples, size_t from, size_t length) {
  double sum = 0;
  for (size_t i = from; i < from + length; ++i) sum += double(samples[i]) * samples[i];
  return sum;
}

// Quiet is this far under the loudest stretch of the sound.
constexpr double kQuietDb = 35;
constexpr double kStretchSeconds = 0.005;

// Moves the ends of each word in over quiet, keeping to the samples
// between its start and end.
void TrimQuiet(std::vector<ModelWord>& words, const std::vector<std::int16_t>& samples, int rate) {
  const size_t stretch = std::max<size_t>(1, size_t(kStretchSeconds * rate));
  double loudest = 0;
  for (size_t i = 0; i + stretch <= samples.size(); i += stretch)
    loudest = std::max(loudest, Energy(samples, i, stretch));
  if (loudest <= 0) return;
  const double floor = loudest * std::pow(10.0, -kQuietDb / 10);
  auto sampleAt = [&](double seconds) {
    return std::min(samples.size(), size_t(std::llround(seconds * rate)));
  };
  for (ModelWord& word : words) {
    const size_t begin = sampleAt(word.start), end = sampleAt(word.end);
    size_t first = begin;
    while (first + stretch <= end && Energy(samples, first, stretch) < floor) first += stretch;
    if (first + stretch > end) continue;  // quiet throughout: left as it is
    size_t last = end;
    while (last - stretch > first && Energy(samples, last - stretch, stretch) < floor) last -= stretch;
    word.start = double(first) / rate;
    word.end = double(last) / rate;
  }
}

}  // namespace

std::vector<ModelWord> PlaceWords(const QString& text, const std::vector<WordMark>& marks,
                                  const std::vector<std::int16_t>& samples, int rate) {
  std::vector<ModelWord> words;
  if (rate <= 0 || samples.empty()) return words;
  const double seconds = double(samples.size()) / rate;
  const std::vector<Token> tokens = Tokens(text);
  // Each mark's run: the last that starts at or before it, the one it lies
  // in or the one before the space it lies on.
  auto runOf = [&](qsizetype at) {
    auto after = std::upper_bound(tokens.begin(), tokens.end(), at,
                                  [](qsizetype at, const Token& token) { return at < token.begin; });
    return std::max<qsizetype>(0, after - tokens.begin() - 1);
  };
  std::vector<WordMark> kept;
  for (const WordMark& mark : marks)
    if (mark.at >= 0 && mark.at < text.size() && mark.time <= seconds &&
        (kept.empty() || mark.time >= kept.back().time))
      kept.push_back(mark);
  // The first mark of each run starts a word there.
  std::vector<std::pair<qsizetype, double>> starts;
  for (size_t i = 0; i < kept.size(); ++i) {
    qsizetype run = runOf(kept[i].at);
    if (!starts.empty() && run <= starts.back().first) {
      // A second mark in a word of letters alone, with no mark of the next
      // run to come, is the next word's: espeak-ng marks the later words
      // of a phrase it reads as one ("wind up") just after the first.
      const qsizetype next = starts.back().first + 1;
      if (run != starts.back().first || next >= qsizetype(tokens.size()) ||
          !Letters(text, tokens[size_t(run)]))
        continue;
      bool nextMarked = false;
      for (size_t j = i + 1; j < kept.size() && !nextMarked; ++j) {
        const qsizetype later = runOf(kept[j].at);
        if (later > next) break;
        nextMarked = later == next;
      }
      if (nextMarked) continue;
      run = next;
    }
    starts.emplace_back(run, kept[i].time);
  }
  // Runs without a mark of their own join the word before them (the first
  // word, for those before it): the voice reads a few pairs ("of the") as
  // one word, and signs it does not read give no mark.
  for (size_t w = 0; w < starts.size(); ++w) {
    const qsizetype first = w == 0 ? 0 : starts[w].first;
    const qsizetype last = w + 1 < starts.size() ? starts[w + 1].first : qsizetype(tokens.size());
    const double end = w + 1 < starts.size() ? starts[w + 1].second : seconds;
    words.push_back({WordText(text, tokens[size_t(first)].begin, tokens[size_t(last - 1)].end),
                     starts[w].second, end});
  }
  TrimQuiet(words, samples, rate);
  return words;
}

std::vector<qsizetype> Utf16Places(const QString& text) {
  std::vector<qsizetype> places;
  places.reserve(size_t(text.size()) + 1);
  for (qsizetype i = 0; i < text.size();) {
    places.push_back(i);
    i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
  }
  places.push_back(text.size());
  return places;
}

Model ModelFromSapi(const QString& text, const SapiFormat& format, const QByteArray& bytes,
                    const std::vector<SapiWord>& words) {
  Model model;
  const bool known = format.tag == kWaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
                     (format.bits == 8 || format.bits == 16) && format.rate >= 8000 &&
                     format.rate <= 96000 && format.blockAlign == format.channels * format.bits / 8;
  if (!known) return model;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const size_t frames = size_t(bytes.size()) / size_t(format.blockAlign);
  const size_t bytesPerSample = size_t(format.bits) / 8;
  auto sample = [&](size_t at) -> int {
    if (bytesPerSample == 1) return (int(data[at]) - 128) * 256;  // 8-bit PCM is unsigned
    return int(std::int16_t(std::uint16_t(data[at] | (data[at + 1] << 8))));
  };
  model.rate = format.rate;
  model.samples.resize(frames);
  for (size_t f = 0; f < frames; ++f) {
    const size_t at = f * size_t(format.blockAlign);
    int value = sample(at);
    if (format.channels == 2) value = (value + sample(at + bytesPerSample)) / 2;
    model.samples[f] = std::int16_t(value);
  }
  std::vector<WordMark> marks;
  marks.reserve(words.size());
  for (const SapiWord& word : words)
    marks.push_back({word.at, double(word.offset) / format.blockAlign / format.rate});
  model.words = PlaceWords(text, marks, model.samples, model.rate);
  return model;
}

}  // namespace voice
