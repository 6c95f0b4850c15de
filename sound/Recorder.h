// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The learner's own voice: "Record" captures a phrase from the system's
// default microphone, stops by itself after the quiet that follows speech,
// plays the attempt back at once and keeps the latest attempt of each
// phrase as a WAV file in the learner's data folder, where "Play back"
// finds it again in a later run.
//
// Capture runs on SDL's audio thread and files are written on a thread of
// their own; opening and closing the microphone happen on the caller's.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "Microphone.h"

class QTimer;

namespace sound {

class Device;

// "Record" and "Play back" for one window.
class Recorder : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    Kept,     // played back and kept
    NotKept,  // played back, but it could not be written
    Silent,   // nothing was heard: neither played back nor kept
  };
  Q_ENUM(Outcome)

  explicit Recorder(std::unique_ptr<Microphone> microphone);
  ~Recorder() override;

  // Whether a microphone is there, looking again each time.
  bool MicrophonePresent();
  bool Recording() const;
  // Starts recording the attempt to be kept at path, stopping a playback
  // first. False when no microphone opens, or while an attempt is under way.
  bool Start(const QString& path);
  // Ends the attempt as if it had ended by itself: trimmed, played back at
  // once, and kept.
  void Stop();
  // Ends the attempt without keeping or playing it.
  void Cancel();
  // Whether a recording is kept at path (or is being written there).
  bool HasRecording(const QString& path) const;
  // Plays the recording kept at path; StopPlaying cuts it off. The take
  // of this run that could not be written plays from memory. Nothing plays
  // while recording: it would end up in the take.
  void Play(const QString& path);
  void StopPlaying();

 signals:
  // The first block of an attempt has been captured. Emitted on the audio
  // thread (a queued connection brings it to the window's): the moment a
  // benchmark times from the press.
  void FirstBlock();
  // While recording, about thirty times a second: the input's level, 0 to 1.
  void LevelChanged(float level);
  // The attempt has ended, by itself or by Stop (not by Cancel); where
  // something was heard its playback has begun.
  void Ended();
  // What became of it: Silent at once, Kept or NotKept once the file has
  // been written or has failed to be.
  void Finished(sound::Recorder::Outcome outcome);

 private:
  struct Capture;
  struct Writer;
  struct UnsavedTake;
  void Poll();
  void End(bool keep);
  void PlaySamples(std::shared_ptr<const Samples> samples);
  void TakeWritten(const QString& path, const std::shared_ptr<const Samples>& samples, bool kept);

  std::unique_ptr<Microphone> microphone_;
  std::shared_ptr<Capture> capture_;  // while recording
  QString path_;
  QTimer* poll_;
  QElapsedTimer started_;
  std::unique_ptr<Device> playing_;
  std::shared_ptr<Writer> writer_;  // started at the first write
  // Takes of this run still being written, or that could not be: the
  // oldest few are let go, so memory stays bounded.
  std::vector<std::unique_ptr<UnsavedTake>> unsaved_;
};

}  // namespace sound
