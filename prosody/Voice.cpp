// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "prosody/Voice.h"

#include "prosody/Loudness.h"
#include "prosody/Melody.h"

namespace prosody {

Voice Analyse(const Sound& sound) {
  Voice voice;
  voice.pitch = TrackPitch(sound);
  voice.semitones = Semitones(voice.pitch);
  voice.loudness = TrackLoudness(sound);
  voice.cepstra = TrackMfcc(sound);
  voice.speech = FindSpeech(voice.loudness);
  if (voice.speech) {
    voice.measures.speechSeconds = double(voice.speech->Length()) * kHop;
    voice.measures.voicedSeconds = double(VoicedFrames(voice.pitch)) * kHop;
  }
  voice.measures.variation = Variation(voice.semitones).value_or(0.0);
  return voice;
}

}  // namespace prosody
