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

using Clock = std::chrono::steady_clock;

// The level is shown this often while recording.
constexpr int kPollMs = 33;
// Closing the window waits this long for a recording still being written:
// a small file on a working disk takes milliseconds; a disk that hangs must
// not keep the program from ending.
constexpr auto kWaitForWrites = std::chrono::milliseconds(1500);
// An open microphone sends a block every 32 ms: one that has sent nothing
// for this long is gone (unplugged, or its sound server lost it). The first
// block may take longer: a Bluetooth headset first changes its profile.
constexpr auto kNothingSent = std::chrono::milliseconds(1000);
constexpr auto kNothingYet = std::chrono::milliseconds(3000);
// The microphone's thread asks the open device whether it stopped this often.
constexpr auto kWatch = std::chrono::milliseconds(100);
// A device that sends blocks, but fewer than it should, still ends: this
// long after the start (the longest, and room for a sound server that is
// slow to deliver the first block).
constexpr qint64 kLongestMs = qint64(Take::kLongest * 1000) + 3000;
// Takes that could not be written stay playable in this run; the oldest go
// beyond this many, so a run on a full disk does not grow without bound.
constexpr std::size_t kMaxUnsaved = 32;

Clock::rep Now() { return Clock::now().time_since_epoch().count(); }
Clock::rep Ticks(std::chrono::milliseconds ms) {
  return std::chrono::duration_cast<Clock::duration>(ms).count();
}

}  // namespace

// What the audio thread and the microphone's thread share with the
// window's: the take, fed under the lock until the window seals it, and
// what the window polls.
struct Recorder::Capture {
  std::mutex mutex;
  Take take;            // guarded by mutex
  bool sealed = false;  // guarded by mutex: the attempt has ended
  std::atomic<float> level{0};
  std::atomic<bool> ended{false};
  std::atomic<bool> first{true};
  std::atomic<int> opened{0};  // 1 once open, -1 when it would not open
  std::atomic<bool> stopped{false};
  std::atomic<Clock::rep> lastBlock{0};  // or the moment it opened
  std::atomic<Clock::rep> hearFrom{0};   // blocks before are the voice's
};

// The microphone's own thread: opens and closes the device in the order
// asked, so a close is over before the next open, and asks the open one
// whether it has stopped.
struct Recorder::Line {
  struct Job {
    std::shared_ptr<Capture> open;  // none: close
    Microphone::Block block;
  };
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool leaving = false;
  std::thread thread;

  void Push(Job job) {
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_all();
  }

  void Run(Microphone& microphone) {
    std::shared_ptr<Capture> open;
    std::unique_lock lock(mutex);
    for (;;) {
      if (!wake.wait_for(lock, kWatch, [&] { return leaving || !jobs.empty(); })) {
        if (open && microphone.Stopped()) open->stopped = true;
        continue;
      }
      if (jobs.empty()) return;
      Job job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      if (job.open) {
        const bool opened = microphone.Open(std::move(job.block));
        job.open->lastBlock = Now();
        job.open->opened = opened ? 1 : -1;
        if (opened) open = job.open;
      } else {
        microphone.Close();
        open.reset();
      }
      lock.lock();
    }
  }
};

// One thread that writes the kept takes in the order they ended, so an
// older take of a phrase never lands over a newer one. It outlives the
// recorder when a disk hangs: it owns what it needs, and tells the
// recorder only while it is there.
struct Recorder::Writer {
  struct Job {
    QString path;
    int attempt;
    std::shared_ptr<const Samples> samples;
  };
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Job> jobs;
  bool busy = false;
  bool leaving = false;
  Recorder* owner = nullptr;
  Save save;

  static void Run(std::shared_ptr<Writer> self) {
    std::unique_lock lock(self->mutex);
    for (;;) {
      self->wake.wait(lock, [&] { return self->leaving || !self->jobs.empty(); });
      if (self->jobs.empty()) return;
      Job job = std::move(self->jobs.front());
      self->jobs.pop_front();
      self->busy = true;
      lock.unlock();
      const bool kept = self->save(job.path, *job.samples);
      lock.lock();
      self->busy = false;
      if (Recorder* owner = self->owner) {
        // Queued to the window's thread; dropped if the recorder goes first.
        QMetaObject::invokeMethod(
            owner,
            [owner, job, kept] { owner->TakeWritten(job.path, job.attempt, job.samples, kept); },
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

Recorder::Recorder(std::unique_ptr<Microphone> microphone, Save save)
    : microphone_(std::move(microphone)),
      line_(std::make_unique<Line>()),
      poll_(new QTimer(this)),
      save_(std::move(save)) {
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &Recorder::Poll);
  line_->thread = std::thread([line = line_.get(), microphone = microphone_.get()] {
    line->Run(*microphone);
  });
}

Recorder::~Recorder() {
  poll_->stop();
  // The device is closed before the recorder goes: its blocks call it.
  {
    std::lock_guard lock(line_->mutex);
    if (capture_) line_->jobs.push_back({});
    line_->leaving = true;
  }
  line_->wake.notify_all();
  line_->thread.join();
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

bool Recorder::Start(const QString& path, bool afterVoice) {
  if (capture_ || !microphone_->Present()) return false;
  // The playback would end up in the new take.
  StopPlaying();
  auto capture = std::make_shared<Capture>();
  if (afterVoice) capture->hearFrom = Now() + Ticks(std::chrono::milliseconds(kVoiceFallbackMs));
  line_->Push({capture, [this, capture](const std::int16_t* samples, std::size_t count) {
                 if (capture->first.exchange(false)) emit FirstBlock();
                 const Clock::rep now = Now();
                 capture->lastBlock = now;
                 if (now < capture->hearFrom) return;  // the voice's, not the learner's
                 bool ended;
                 {
                   std::lock_guard lock(capture->mutex);
                   if (capture->sealed) return;
                   ended = capture->take.Feed(samples, count);
                   capture->level = capture->take.Level();
                 }
                 if (ended) capture->ended = true;
               }});
  capture_ = std::move(capture);
  path_ = path;
  ++attempt_;
  started_.start();
  poll_->start();
  return true;
}

void Recorder::VoiceStopped() {
  if (!capture_) return;
  const Clock::rep from = Now() + Ticks(std::chrono::milliseconds(kOutputTailMs));
  if (from < capture_->hearFrom) capture_->hearFrom = from;
}

void Recorder::Poll() {
  if (!capture_) return;
  const int opened = capture_->opened;
  if (opened < 0) return End(Ending::Unopened);
  const auto patience = capture_->first ? kNothingYet : kNothingSent;
  const bool silent = opened > 0 && Now() - capture_->lastBlock > Ticks(patience);
  if (capture_->stopped || silent) return End(Ending::Disconnected);
  emit LevelChanged(capture_->level);
  // A slot of LevelChanged may have ended the attempt already.
  const bool overdue = started_.elapsed() > kLongestMs;
  if (capture_ && (capture_->ended || overdue)) End(Ending::Keep);
}

void Recorder::Stop() {
  if (capture_) End(Ending::Keep);
}

void Recorder::Cancel() {
  if (capture_) End(Ending::Cancel);
}

void Recorder::End(Ending ending) {
  poll_->stop();
  const std::shared_ptr<Capture> capture = std::move(capture_);
  capture_.reset();
  const QString path = std::move(path_);
  path_.clear();
  // The device closes on its own thread; sealed, the take is the window's
  // at once.
  line_->Push({});
  std::unique_lock lock(capture->mutex);
  capture->sealed = true;
  if (ending == Ending::Cancel) return;
  if (ending != Ending::Keep || !capture->take.HeardSpeech()) {
    lock.unlock();
    emit Ended();
    emit Finished(path, attempt_,
                  ending == Ending::Disconnected ? Outcome::Disconnected
                  : ending == Ending::Unopened    ? Outcome::Unopened
                                                 : Outcome::Silent);
    return;
  }
  auto samples = std::make_shared<const Samples>(capture->take.Trimmed());
  lock.unlock();
  PlaySamples(samples);
  emit Playing(path, samples);

  std::erase_if(unsaved_, [&](const auto& unsaved) { return unsaved->path == path; });
  unsaved_.push_back(std::make_unique<UnsavedTake>(UnsavedTake{path, samples}));
  if (!writer_) {
    writer_ = std::make_shared<Writer>();
    writer_->owner = this;
    writer_->save = save_;
    std::thread(&Writer::Run, writer_).detach();
  }
  {
    std::lock_guard lock(writer_->mutex);
    writer_->jobs.push_back({path, attempt_, samples});
  }
  writer_->wake.notify_all();
  emit Ended();
}

void Recorder::TakeWritten(const QString& path, int attempt,
                           const std::shared_ptr<const Samples>& samples, bool kept) {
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
  emit Finished(path, attempt, kept ? Outcome::Kept : Outcome::NotKept);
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
  PlaySamples(samples);
  emit Playing(path, samples);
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
