// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "SpokenPhrase.h"

#include <espeak-ng/speak_lib.h>

#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <cstring>
#include <map>

namespace support {
namespace {

// Turns a text into sound with the second at which its words start, by two routes that both end in
// a SpokenPhrase. The espeak-ng route stays in this process: SayWithEspeak passes a Collected to
// the library, Collect fills it during synthesis, and WordPositions then picks out the starts in
// text order. The festival route writes a script, runs it as a separate process, reads the sound
// back with ReadWav and takes the word times from the process's output.
struct Collected {
  std::vector<std::int16_t> samples;
  std::map<int, double> starts;  // by the word's first character, from 1
};

int Collect(short* wav, int count, espeak_EVENT* events) {
  auto* into = static_cast<Collected*>(events->user_data);
  if (wav && count > 0) into->samples.insert(into->samples.end(), wav, wav + count);
  // The event list carries no count, so its terminator ends the loop. Times come in milliseconds:
  // 1250 is kept as 1.25 seconds. If a position is reported twice, emplace keeps the first start.
  for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e)
    if (e->type == espeakEVENT_WORD) into->starts.emplace(e->text_position, e->audio_position / 1000.0);
  return 0;
}

// 16-bit mono PCM from a RIFF file.
std::optional<prosody::Sound> ReadWav(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  auto word = [&](qsizetype at, int size) {
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) v |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
    return v;
  };
  if (bytes.size() < 12 || !bytes.startsWith("RIFF")) return std::nullopt;
  int rate = 0;
  // Walks the chunks, each an 8-byte header and its body, padded to an even length. A 16-byte
  // format chunk at 12 puts the next one at 36. Data counts only once the format has given a rate.
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray tag = bytes.mid(at, 4);
    const qsizetype size = qsizetype(word(at + 4, 4));
    if (tag == "fmt " && size >= 16) {
      if (word(at + 10, 2) != 1 || word(at + 22, 2) != 16) return std::nullopt;
      rate = int(word(at + 12, 4));
    } else if (tag == "data" && rate > 0) {
      // The stated size is capped at the bytes really there, so a file cut short yields what it
      // holds.
      std::vector<std::int16_t> samples(std::size_t(std::min(size, bytes.size() - at - 8) / 2));
      std::memcpy(samples.data(), bytes.constData() + at + 8, samples.size() * 2);
      return prosody::FromPcm16(samples, rate);
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// Where each word of a text starts (its first character, counted from 1),
// outside SSML's tags.
std::vector<int> WordPositions(const QByteArray& text) {
  std::vector<int> positions;
  bool inTag = false, inWord = false;
  for (int i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') inTag = true;
    // A tag ends a word as a space does, and inTag is cleared only after this test so that '>'
    // itself starts none. "go <b>on</b>" gives 1 and 7.
    const bool letter = !inTag && c != ' ';
    if (letter && !inWord) positions.push_back(i + 1);
    inWord = letter;
    if (c == '>') inTag = false;
  }
  return positions;
}

}  // namespace

std::optional<SpokenPhrase> SayWithEspeak(const QString& text, int wordsPerMinute, bool ssml) {
  // Static, so the library is set up once per process; a failure is remembered too.
  static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (rate <= 0 || espeak_SetVoiceByName("en-us") != EE_OK) return std::nullopt;
  espeak_SetSynthCallback(Collect);
  espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
  Collected collected;
  const QByteArray utf8 = text.toUtf8();
  const unsigned flags = espeakCHARS_UTF8 | (ssml ? espeakSSML : 0);
  // In synchronous mode this returns after the last callback, which is why Collected can live on
  // the stack. The length includes the closing zero byte.
  if (espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, flags,
                   nullptr, &collected) != EE_OK)
    return std::nullopt;
  SpokenPhrase phrase;
  phrase.sound = prosody::FromPcm16(collected.samples, rate);
  // espeak-ng says some short words with the next one as one: those have
  // no start of their own and are left out, so the count shows it.
  for (int position : WordPositions(utf8))
    if (auto found = collected.starts.find(position); found != collected.starts.end())
      phrase.wordStarts.push_back(found->second);
  return phrase;
}

std::optional<SpokenPhrase> SayWithFestival(const QString& text, const QString& folder) {
  const QString wav = folder + "/festival.wav", script = folder + "/festival.scm";
  QFile file(script);
  if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
  QString quoted = text;
  // Backslashes go first; the other way round, those added before the quotes would be doubled and
  // the Scheme string would end early.
  quoted.replace('\\', "\\\\").replace('"', "\\\"");
  // Each word's start is the start of its first sound.
  QTextStream(&file) << "(set! utt (utt.synth (Utterance Text \"" << quoted << "\")))\n"
                     << "(utt.save.wave utt \"" << wav << "\" 'riff)\n"
                     << "(mapcar (lambda (w) (format t \"%f %f\\n\" (item.feat w "
                        "\"R:SylStructure.daughter1.daughter1.segment_start\") "
                        "(item.feat w \"word_end\"))) (utt.relation.items utt 'Word))\n";
  file.close();
  QProcess festival;
  festival.start("festival", {"-b", script});
  if (!festival.waitForFinished(60000) || festival.exitStatus() != QProcess::NormalExit ||
      festival.exitCode() != 0)
    return std::nullopt;
  auto sound = ReadWav(wav);
  if (!sound) return std::nullopt;
  SpokenPhrase phrase{*sound, {}, {}};
  for (const QString& line : QString::fromUtf8(festival.readAllStandardOutput()).split('\n')) {
    const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
    // Skips whatever is not a pair of times, such as the empty piece after the last newline, and
    // keeps starts and ends equal in number.
    if (fields.size() != 2) continue;
    phrase.wordStarts.push_back(fields[0].toDouble());
    phrase.wordEnds.push_back(fields[1].toDouble());
  }
  return phrase;
}

}  // namespace support
