// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The learner's own voice: "Record" captures a phrase from the system's
// default microphone, stops by itself after the quiet that follows speech,
// plays the attempt back at once and keeps the latest attempt of each
// phrase as a WAV file in the learner's data folder, where "Play back"
// finds it again in a later run.
//
// Capture runs on SDL's audio thread, and files are written on a thread of
// their own. The microphone is opened, watched and closed on a third, since
// closing waits for SDL's audio thread (up to 1.4 s on PulseAudio): the
// caller's state changes at once, and a close is over before the next open.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Microphone.h"
#include "Recordings.h"

class QTimer;

namespace sound {

class Device;

// "Record" and "Play back" for one window.
class Recorder : public QObject {
  Q_OBJECT

 public:
  // What became of an attempt; none but Kept and NotKept is played or kept.
  enum class Outcome {
    Kept,          // played back and kept
    NotKept,       // played back, but it could not be written
    Silent,        // nothing was heard
    Disconnected,  // the microphone stopped, or sent nothing for a while
    Unopened,      // a microphone is there, but it would not open
  };
  Q_ENUM(Outcome)
  // Sound from the output still reaches the microphone this long after the
  // voice has fallen silent: what the speech service had handed on (about
  // 100 ms) and a block of the capture (32 ms), with room.
  static constexpr int kOutputTailMs = 250;
  // A voice that never tells it fell silent holds the recorder deaf no
  // longer than this after the start.
  static constexpr int kVoiceFallbackMs = 1000;
  // Writes a take to its file; false when it cannot.
  using Save = std::function<bool(const QString& path, const Samples& samples)>;

  explicit Recorder(std::unique_ptr<Microphone> microphone, Save save = WriteRecording);
  ~Recorder() override;

  // Whether a microphone is there, looking again each time.
  bool MicrophonePresent();
  bool Recording() const;
  // Starts recording the attempt to be kept at path, stopping a playback
  // first; the microphone opens behind it (an open that fails ends the
  // attempt as Unopened). False without a microphone, or while an attempt
  // is under way. Where the voice has just been told to stop (afterVoice),
  // what the microphone hears until VoiceStopped, and kOutputTailMs after,
  // is the voice's and not the learner's; without a VoiceStopped, until
  // kVoiceFallbackMs after the start.
  bool Start(const QString& path, bool afterVoice = false);
  // The number of the latest attempt started: with its path it names the
  // attempt that Finished tells of.
  int Attempt() const { return attempt_; }
  // The voice has fallen silent.
  void VoiceStopped();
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
  // A take plays back: the attempt just ended (before Ended), or the
  // recording Play found at path, from memory or from its file. Its
  // samples, at kRecordRate, whether or not an output device plays them.
  void Playing(const QString& path, std::shared_ptr<const sound::Samples> samples);
  // What became of the attempt at path numbered attempt: Kept or NotKept
  // once the file has been written or has failed to be, the others at once.
  void Finished(const QString& path, int attempt, sound::Recorder::Outcome outcome);

 private:
  struct Capture;
  struct Line;
  struct Writer;
  struct UnsavedTake;
  void Poll();
  enum class Ending { Keep, Cancel, Disconnected, Unopened };
  void End(Ending ending);
  void PlaySamples(std::shared_ptr<const Samples> samples);
  void TakeWritten(const QString& path, int attempt,
                   const std::shared_ptr<const Samples>& samples, bool kept);

  std::unique_ptr<Microphone> microphone_;
  std::unique_ptr<Line> line_;  // the microphone's own thread
  std::shared_ptr<Capture> capture_;  // while recording
  QString path_;
  int attempt_ = 0;
  QTimer* poll_;
  QElapsedTimer started_;
  std::unique_ptr<Device> playing_;
  Save save_;
  std::shared_ptr<Writer> writer_;  // started at the first write
  // Takes of this run still being written, or that could not be: the
  // oldest few are let go, so memory stays bounded.
  std::vector<std::unique_ptr<UnsavedTake>> unsaved_;
};

}  // namespace sound
