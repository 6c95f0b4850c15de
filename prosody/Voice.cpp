// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Voice.h"

#include <future>
#include <system_error>

#include "prosody/Loudness.h"
#include "prosody/Melody.h"

namespace prosody {

Voice Analyse(const Sound& sound) {
  Voice voice;
  // The pitch, the dearest track, on a thread of its own beside the others;
  // where no thread can be had, after them.
  std::future<Contour> pitch;
  try {
    pitch = std::async(std::launch::async, [&sound] { return TrackPitch(sound); });
  } catch (const std::system_error&) {
  }
  voice.loudness = TrackLoudness(sound);
  voice.cepstra = TrackMfcc(sound);
  voice.pitch = pitch.valid() ? pitch.get() : TrackPitch(sound);
  voice.semitones = Semitones(voice.pitch);
  voice.speech = FindSpeech(voice.loudness);
  if (voice.speech) {
    voice.measures.speechSeconds = double(voice.speech->Length()) * kHop;
    voice.measures.voicedSeconds = double(VoicedFrames(voice.pitch)) * kHop;
  }
  voice.measures.variation = Variation(voice.semitones).value_or(0.0);
  return voice;
}

}  // namespace prosody
