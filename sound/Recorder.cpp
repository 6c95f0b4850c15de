// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Recorder.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Player.h"
#include "Recordings.h"
#include "Take.h"

namespace sound {

namespace {

// The level is shown this often while recording.
constexpr int kPollMs = 33;
// Closing the window waits this long for a recording still being written:
// a small file on a working disk takes milliseconds; a disk that hangs must
// not keep the program from ending.
constexpr auto kWaitForWrites = std::chrono::milliseconds(1500);
// A microphone unplugged while it records sends nothing more: the attempt
// then ends this long after it started (the longest, and room for a sound
// server that is slow to deliver the first block).
constexpr qint64 kLongestMs = qint64(Take::kLongest * 1000) + 3000;
// Takes that could not be written stay playable in this run; the oldest go
// beyond this many, so a run on a full disk does not grow without bound.
constexpr std::size_t kMaxUnsaved = 32;

}  // namespace

// What the audio thread shares with the window's: the take, fed under the
// lock, and what the window polls.
struct Recorder::Capture {
  std::mutex mutex;
  Take take;  // guarded by mutex until the microphone is closed
  std::atomic<float> level{0};
  std::atomic<bool> ended{false};
  std::atomic<bool> first{true};
};

// One thread that writes the kept takes in the order they ended, so an
// older take of a phrase never lands over a newer one. It outlives the
// recorder when a disk hangs: it owns what it needs, and tells the
// recorder only while it is there.
struct Recorder::Writer {
  struct Job {
    QString path;
    std::shared_ptr<const Samples> samples;
  };
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Job> jobs;
  bool busy = false;
  bool leaving = false;
  Recorder* owner = nullptr;

  static void Run(std::shared_ptr<Writer> self) {
    std::unique_lock lock(self->mutex);
    for (;;) {
      self->wake.wait(lock, [&] { return self->leaving || !self->jobs.empty(); });
      if (self->jobs.empty()) return;
      Job job = std::move(self->jobs.front());
      self->jobs.pop_front();
      self->busy = true;
      lock.unlock();
      const bool kept = WriteRecording(job.path, *job.samples);
      lock.lock();
      self->busy = false;
      if (Recorder* owner = self->owner) {
        // Queued to the window's thread; dropped if the recorder goes first.
        QMetaObject::invokeMethod(
            owner, [owner, job, kept] { owner->TakeWritten(job.path, job.samples, kept); },
            Qt::QueuedConnection);
      }
      self->idle.notify_all();
    }
  }
};

// A take of this run kept in memory: while it is written, and after its
// write failed.
struct Recorder::UnsavedTake {
  QString path;
  std::shared_ptr<const Samples> samples;
  bool writing = true;
};

Recorder::Recorder(std::unique_ptr<Microphone> microphone)
    : microphone_(std::move(microphone)), poll_(new QTimer(this)) {
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &Recorder::Poll);
}

Recorder::~Recorder() {
  poll_->stop();
  if (capture_) microphone_->Close();
  playing_.reset();
  if (writer_) {
    std::unique_lock lock(writer_->mutex);
    writer_->owner = nullptr;
    writer_->leaving = true;
    writer_->wake.notify_all();
    writer_->idle.wait_for(lock, kWaitForWrites,
                           [&] { return writer_->jobs.empty() && !writer_->busy; });
  }
}

bool Recorder::MicrophonePresent() { return microphone_->Present(); }

bool Recorder::Recording() const { return capture_ != nullptr; }

bool Recorder::Start(const QString& path) {
  if (capture_) return false;
  // The playback would end up in the new take.
  StopPlaying();
  auto capture = std::make_shared<Capture>();
  const bool opened = microphone_->Open([this, capture](const std::int16_t* samples,
                                                       std::size_t count) {
    if (capture->first.exchange(false)) emit FirstBlock();
    bool ended;
    {
      std::lock_guard lock(capture->mutex);
      ended = capture->take.Feed(samples, count);
      capture->level = capture->take.Level();
    }
    if (ended) capture->ended = true;
  });
  if (!opened) return false;
  capture_ = std::move(capture);
  path_ = path;
  started_.start();
  poll_->start();
  return true;
}

void Recorder::Poll() {
  if (!capture_) return;
  emit LevelChanged(capture_->level);
  // A slot of LevelChanged may have ended the attempt already.
  const bool overdue = started_.elapsed() > kLongestMs;
  if (capture_ && (capture_->ended || overdue)) End(true);
}

void Recorder::Stop() {
  if (capture_) End(true);
}

void Recorder::Cancel() {
  if (capture_) End(false);
}

void Recorder::End(bool keep) {
  poll_->stop();
  // Once closed, the audio thread no longer touches the take.
  microphone_->Close();
  const std::shared_ptr<Capture> capture = std::move(capture_);
  capture_.reset();
  const QString path = std::move(path_);
  path_.clear();
  if (!keep) return;
  std::unique_lock lock(capture->mutex);
  if (!capture->take.HeardSpeech()) {
    lock.unlock();
    emit Ended();
    emit Finished(Outcome::Silent);
    return;
  }
  auto samples = std::make_shared<const Samples>(capture->take.Trimmed());
  lock.unlock();
  PlaySamples(samples);

  std::erase_if(unsaved_, [&](const auto& unsaved) { return unsaved->path == path; });
  unsaved_.push_back(std::make_unique<UnsavedTake>(UnsavedTake{path, samples}));
  if (!writer_) {
    writer_ = std::make_shared<Writer>();
    writer_->owner = this;
    std::thread(&Writer::Run, writer_).detach();
  }
  {
    std::lock_guard lock(writer_->mutex);
    writer_->jobs.push_back({path, samples});
  }
  writer_->wake.notify_all();
  emit Ended();
}

void Recorder::TakeWritten(const QString& path, const std::shared_ptr<const Samples>& samples,
                       bool kept) {
  const auto same = std::find_if(unsaved_.begin(), unsaved_.end(), [&](const auto& unsaved) {
    return unsaved->path == path && unsaved->samples == samples;
  });
  if (same != unsaved_.end()) {
    if (kept) {
      unsaved_.erase(same);  // on the disk now
    } else {
      (*same)->writing = false;
      const auto failed = std::count_if(unsaved_.begin(), unsaved_.end(),
                                        [](const auto& unsaved) { return !unsaved->writing; });
      if (std::size_t(failed) > kMaxUnsaved) {
        unsaved_.erase(std::find_if(unsaved_.begin(), unsaved_.end(),
                                 [](const auto& unsaved) { return !unsaved->writing; }));
      }
    }
  }
  emit Finished(kept ? Outcome::Kept : Outcome::NotKept);
}

bool Recorder::HasRecording(const QString& path) const {
  const bool held = std::any_of(unsaved_.begin(), unsaved_.end(),
                                [&](const auto& unsaved) { return unsaved->path == path; });
  return held || QFileInfo(path).isFile();
}

void Recorder::Play(const QString& path) {
  StopPlaying();
  if (capture_) return;  // it would end up in the take
  std::shared_ptr<const Samples> samples;
  for (const auto& unsaved : unsaved_) {
    if (unsaved->path == path) samples = unsaved->samples;
  }
  if (!samples) {
    Samples read = ReadRecording(path);
    if (read.empty()) return;
    samples = std::make_shared<const Samples>(std::move(read));
  }
  PlaySamples(std::move(samples));
}

void Recorder::StopPlaying() { playing_.reset(); }

void Recorder::PlaySamples(std::shared_ptr<const Samples> samples) {
  playing_.reset();
  try {
    playing_ = CurrentBackend().OpenSamples("recorder", std::move(samples), kRecordRate);
    playing_->Play();
  } catch (const DeviceError&) {
    // No output device: the take is still kept, and "Play back" tries again.
    playing_.reset();
  }
}

}  // namespace sound
