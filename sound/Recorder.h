// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The learner's own voice: "Record" captures a phrase from the system's
// default microphone, stops by itself after the quiet that follows speech,
// plays the attempt back at once and keeps the latest attempt of each
// phrase as a WAV file in the learner's data folder, where "Play back"
// finds it again in a later run.
//
// Capture runs on SDL's audio thread and files are written on a thread of
// their own: nothing here makes the window wait.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTimer;

namespace sound {

class Device;

// Recordings are 16-bit mono at this rate: enough for speech.
constexpr int kRecordRate = 16000;
using Samples = std::vector<std::int16_t>;

// Where the samples come from: the system's default capture device through
// SDL (MakeSdlMicrophone), or a fake in the tests.
class Microphone {
 public:
  using Block = std::function<void(const std::int16_t* samples, std::size_t count)>;
  virtual ~Microphone() = default;
  // Whether the system lists a capture device now.
  virtual bool Present() = 0;
  // Opens the default capture device, 16-bit mono at kRecordRate, and calls
  // block with every block captured (on the audio thread) until Close.
  // False when no capture device opens.
  virtual bool Open(Block block) = 0;
  // Ends the capture; once it returns, block is not called again.
  virtual void Close() = 0;
};

std::unique_ptr<Microphone> MakeSdlMicrophone();

// One attempt, fed block by block: when it ends by itself, how loud it is
// now, and the sound with the quiet before and after it trimmed.
class Take {
 public:
  static constexpr double kQuietAfterSpeech = 1.5;  // seconds
  static constexpr double kLongest = 15.0;          // seconds
  static constexpr double kMargin = 0.25;           // seconds kept around the speech
  // Less sound than this above the room's quiet is a click or a knock,
  // not speech.
  static constexpr double kShortestSpeech = 0.1;  // seconds

  // Room for the longest attempt, so that feeding (on the audio thread)
  // allocates nothing.
  Take();
  // Adds a block; true once the attempt has ended by itself (quiet after
  // speech, or the longest attempt reached).
  bool Feed(const std::int16_t* samples, std::size_t count);
  // The level of the last block, 0 (silence, or under -60 dB) to 1 (full
  // scale), on a scale of decibels.
  float Level() const;
  // Whether anything louder than the room's quiet was heard.
  bool HeardSpeech() const;
  // The speech with kMargin of what came before and after; empty when
  // nothing was heard.
  Samples Trimmed() const;
  // Everything fed so far, up to kLongest.
  const Samples& All() const { return samples_; }

 private:
  // The loudness below which a frame is quiet: some way above the room's
  // own quiet, and never below a floor, so that a steady hum or hiss is not
  // speech and a microphone that gives zeros hears nothing.
  float Threshold() const;
  // The frames from the first speech to the end of the last among the
  // first end frames; both end where none is.
  std::pair<std::size_t, std::size_t> Speech(std::size_t end, float threshold) const;

  Samples samples_;
  std::vector<float> frames_;  // the loudness (RMS) of each whole frame
  std::vector<float> sorted_;  // the same, in order: the room's quiet is a low one
  float level_ = 0;
  bool ended_ = false;
};

// The folder where the recordings are kept: "zarvo/recordings" in the
// learner's data folder ($XDG_DATA_HOME, or ~/.local/share; on Windows
// %LOCALAPPDATA%).
QString RecordingsFolder();
// The file of a phrase's latest recording in folder: one folder per topic,
// named by the topic's number, and in it a file named by the line's number
// and a digest of the English phrase, so that a changed line never plays
// another phrase's recording.
QString RecordingPath(const QString& folder, int topic, int line, const QString& english);

// Writes samples to path as a 16-bit mono WAV whole or not at all (written
// beside it, then renamed); false, with no file left, when it cannot.
bool WriteRecording(const QString& path, const Samples& samples);
// Reads a recording written by WriteRecording; empty when there is none.
Samples ReadRecording(const QString& path);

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
  struct Held;
  void Poll();
  void End(bool keep);
  void PlaySamples(std::shared_ptr<const Samples> samples);
  void Written(const QString& path, const std::shared_ptr<const Samples>& samples, bool kept);

  std::unique_ptr<Microphone> microphone_;
  std::shared_ptr<Capture> capture_;  // while recording
  QString path_;
  QTimer* poll_;
  QElapsedTimer started_;
  std::unique_ptr<Device> playing_;
  std::shared_ptr<Writer> writer_;  // started at the first write
  // Takes of this run still being written, or that could not be: the
  // oldest few are let go, so memory stays bounded.
  std::vector<std::unique_ptr<Held>> held_;
};

}  // namespace sound
