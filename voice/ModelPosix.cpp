// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Linux: speech-dispatcher hands its clients no sound, so the model is
// made with espeak-ng's own library, the voice speech-dispatcher speaks
// with by default, in American English. The library keeps its state in
// globals: one call at a time, under a lock, and it is set up once, at the
// first model, with the voice data where the library looks by default.
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <mutex>

#include "Model.h"

namespace voice {

namespace {

std::mutex espeakLock;

// What one synthesis gave: the samples so far and the words' marks, with
// places in characters from 0.
struct Synthesis {
  std::vector<std::int16_t> samples;
  struct Mark {
    int character;
    int ms;
  };
  std::vector<Mark> marks;
};

int Collect(short* wav, int count, espeak_EVENT* events) {
  auto* synthesis = static_cast<Synthesis*>(events->user_data);
  if (wav && count > 0) synthesis->samples.insert(synthesis->samples.end(), wav, wav + count);
  for (espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
    // Places count characters from 1.
    if (event->type == espeakEVENT_WORD)
      synthesis->marks.push_back({event->text_position - 1, event->audio_position});
  }
  return 0;  // go on
}

// The sample rate, or 0 where the library has no data or no US English.
int Start() {
  // The data where the library looks by default; a failure is reported,
  // not an end of the program.
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) return 0;
  if (espeak_SetVoiceByName("en-us") != EE_OK) return 0;
  espeak_SetSynthCallback(Collect);
  return rate;
}

}  // namespace

Model MakeModel(const QString& text) {
  Model model;
  if (text.trimmed().isEmpty()) return model;
  const std::lock_guard lock(espeakLock);
  static const int rate = Start();
  if (rate <= 0) return model;
  const QByteArray utf8 = text.toUtf8();
  Synthesis synthesis;
  // A pause at the end, as the espeak-ng command and speech-dispatcher's
  // module leave one.
  if (espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                   espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, &synthesis) != EE_OK)
    return model;
  model.samples = std::move(synthesis.samples);
  model.rate = rate;
  const std::vector<qsizetype> places = Utf16Places(text);
  std::vector<WordMark> marks;
  marks.reserve(synthesis.marks.size());
  for (const Synthesis::Mark& mark : synthesis.marks) {
    const size_t character = std::min(places.size() - 1, size_t(std::max(0, mark.character)));
    marks.push_back({places[character], mark.ms / 1000.0});
  }
  model.words = PlaceWords(text, marks, model.samples, model.rate);
  return model;
}

}  // namespace voice
