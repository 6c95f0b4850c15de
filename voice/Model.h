// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The model: a phrase as the system's voice says it, made into memory with
// the time of each of its words, for showing beside the learner's attempt.
// espeak-ng's library on Linux (ModelPosix.cpp), SAPI speaking into a
// memory stream on Windows (ModelWin.cpp); what both share, and what is
// the same on every system, is in Model.cpp.
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <vector>

namespace voice {

// One word of the text and when the voice says it, in seconds from the
// start of the sound: from its first loud moment to its last.
struct ModelWord {
  QString text;
  double start = 0;
  double end = 0;

  bool operator==(const ModelWord&) const = default;
};

struct Model {
  // Mono, 16-bit, at rate samples a second.
  std::vector<std::int16_t> samples;
  int rate = 0;
  // In the order spoken, each run of the text between spaces once (a
  // number read as several words is one word; words the voice joins are
  // one).
  std::vector<ModelWord> words;

  bool Empty() const { return samples.empty() || rate <= 0; }
  double Seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

// The phrase in American English from the system's voice, made on the
// calling thread and returned when done; an empty model where the system
// has no voice that can make one. Any thread may call it; on Linux the
// calls take turns.
Model MakeModel(const QString& text);

// Where the voice said a word starts: a place in the text (a UTF-16 index
// from 0, as QString counts) and a time in the sound, in seconds.
struct WordMark {
  qsizetype at = 0;
  double time = 0;
};

// The words of text with their times. A word is a run of characters
// between spaces, its text without the punctuation around it. Marks come
// in the order spoken; several in one run (a number, an abbreviation)
// make one word that starts at the first, and a mark on a space belongs to
// the run before it (the voice's extra words for a sign); but a second
// mark in a run of letters alone goes to the next run where that has no
// mark of its own (espeak-ng marks the second word of a phrase it reads
// as one, "wind up", just after the first word's start). Runs without a
// mark join the word before them, as "of the" where the voice reads the
// two as one. Each word ends where the next one starts or the sound ends,
// then both its ends move in over quiet (35 dB under the loudest 5 ms), so
// no word starts or ends in a pause. Marks outside the text or the sound,
// and marks earlier than the one before, are left out.
std::vector<ModelWord> PlaceWords(const QString& text, const std::vector<WordMark>& marks,
                                  const std::vector<std::int16_t>& samples, int rate);

// The UTF-16 index of each character of text (each code point, as
// engines that count the characters of UTF-8 text give places), then
// text.size() for the end.
std::vector<qsizetype> Utf16Places(const QString& text);

// What SAPI wrote into a memory stream: the stream's format (the fields of
// its WAVEFORMATEX), its bytes, and each word boundary event (the byte
// offset into the stream where the word starts, and the word's place in
// the spoken text, a UTF-16 index).
struct SapiFormat {
  int tag = 0;  // WAVE_FORMAT_PCM is 1
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};
struct SapiWord {
  std::uint64_t offset = 0;
  qsizetype at = 0;
};
inline constexpr int kWaveFormatPcm = 1;

// The model of what SAPI wrote: 8- or 16-bit PCM, mono or stereo (the two
// channels mixed), at any rate from 8 to 96 kHz; a bit of a block at the
// end is dropped. Any other format, or a block size that does not fit it,
// is refused: an empty model.
Model ModelFromSapi(const QString& text, const SapiFormat& format, const QByteArray& bytes,
                    const std::vector<SapiWord>& words);

}  // namespace voice

Q_DECLARE_METATYPE(voice::Model)
