// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "WorkerSpeaker.h"

#include <QMetaObject>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace voice {

namespace {

// How long the speaker's end waits for the worker to end the speech and
// hang up: a connected worker takes a millisecond. One still connecting
// is not waited for: it ends with the process.
constexpr std::chrono::milliseconds kHangUpWait(100);

}  // namespace

// What the speaker and its worker share, under the mutex.
struct SpeakerMailbox {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  struct Phrase {
    QString text;
    double rate;
  };
  std::optional<Phrase> say;  // the newest phrase not yet handed to the service
  int stops = 0;              // Stops not yet answered
  bool ending = false;
  bool ended = false;
  // The worker waits in a call that may never return.
  bool connecting = false;
  // Where the worker tells what it found; null once the speaker is gone.
  WorkerSpeaker* speaker = nullptr;
};

void SpeechWorker::SetConnecting(bool connecting) {
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->connecting = connecting;
}

WorkerSpeaker::WorkerSpeaker(MakeWorker make) : mailbox_(std::make_shared<SpeakerMailbox>()) {
  mailbox_->speaker = this;
  // Detached: the program's end never waits for a service that does not
  // answer.
  std::thread(Work, mailbox_, std::move(make)).detach();
}

WorkerSpeaker::~WorkerSpeaker() {
  std::unique_lock lock(mailbox_->mutex);
  mailbox_->speaker = nullptr;
  mailbox_->ending = true;
  mailbox_->wake.notify_one();
  if (!mailbox_->connecting)
    mailbox_->done.wait_for(lock, kHangUpWait, [this] { return mailbox_->ended; });
}

void WorkerSpeaker::Say(const QString& text, double rate) {
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->say = SpeakerMailbox::Phrase{text, rate};
  mailbox_->wake.notify_one();
}

void WorkerSpeaker::Stop() {
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->say.reset();
  if (mailbox_->connecting) {
    QMetaObject::invokeMethod(this, &Speaker::Stopped, Qt::QueuedConnection);
    return;
  }
  ++mailbox_->stops;
  mailbox_->wake.notify_one();
}

void WorkerSpeaker::SetAvailable(bool available) {
  if (available == available_) return;
  available_ = available;
  emit AvailableChanged(available);
}

void WorkerSpeaker::Work(std::shared_ptr<SpeakerMailbox> mailbox, MakeWorker make) {
  // Queued to the window's thread; dropped if the speaker goes first.
  const auto reportAvailable = [&mailbox](bool available) {
    const std::lock_guard lock(mailbox->mutex);
    if (WorkerSpeaker* speaker = mailbox->speaker)
      QMetaObject::invokeMethod(
          speaker, [speaker, available] { speaker->SetAvailable(available); }, Qt::QueuedConnection);
  };
  const auto reportStopped = [&mailbox](int stops) {
    const std::lock_guard lock(mailbox->mutex);
    if (WorkerSpeaker* speaker = mailbox->speaker)
      for (int i = 0; i < stops; ++i)
        QMetaObject::invokeMethod(speaker, &Speaker::Stopped, Qt::QueuedConnection);
  };
  {
    const std::unique_ptr<SpeechWorker> worker = make();
    worker->mailbox_ = mailbox.get();
    bool connected = worker->Connect();
    reportAvailable(connected);
    // Without a voice, a phrase looks again; a voice that fails is let go.
    const auto speak = [&](const SpeakerMailbox::Phrase& phrase) {
      for (int tried = 0; tried < worker->Tries(); ++tried) {
        if (!connected) {
          connected = worker->Connect();
          reportAvailable(connected);
          if (!connected) return;
        }
        if (worker->Say(phrase.text, phrase.rate)) return;
        worker->HangUp();
        connected = false;
      }
      reportAvailable(false);
    };
    for (;;) {
      std::optional<SpeakerMailbox::Phrase> say;
      int stops = 0;
      {
        std::unique_lock lock(mailbox->mutex);
        mailbox->wake.wait(lock, [&] { return mailbox->ending || mailbox->say || mailbox->stops > 0; });
        if (mailbox->ending) break;
        say.swap(mailbox->say);
        std::swap(stops, mailbox->stops);
      }
      // A Stop empties the phrase, so a phrase beside stops came after them.
      if (stops > 0) {
        worker->Silence();
        reportStopped(stops);
      }
      if (say) speak(*say);
    }
    // The worker's end ends what is being said, with the program.
  }
  const std::lock_guard lock(mailbox->mutex);
  mailbox->ended = true;
  mailbox->done.notify_one();
}

}  // namespace voice
