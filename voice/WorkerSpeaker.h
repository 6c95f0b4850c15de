// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A speaker whose every call to the system's speech service is made on a
// worker thread of its own, so the window never waits. The speaker hands
// the newest phrase and its Stops to the worker through a mailbox they
// share; the worker answers with queued calls to the speaker, dropped once
// the speaker is gone. The worker is detached and keeps the mailbox alive
// as long as it needs it: the speaker's end tells it to end and waits a
// moment at most, never for a call that may not return, so the program
// ends at once in every state. What differs per system is a SpeechWorker.
#pragma once

#include <functional>
#include <memory>

#include "Speaker.h"

namespace voice {

struct SpeakerMailbox;

// One system's calls to its speech service. Made, used and destroyed on
// the worker thread; its destructor ends what is being said and lets go of
// the service.
class SpeechWorker {
 public:
  virtual ~SpeechWorker() = default;

  // Looks for a voice: true when an English one can speak.
  virtual bool Connect() = 0;
  // Says text at rate times the normal pace with the voice Connect found,
  // cutting off what was being said; false where the voice failed.
  virtual bool Say(const QString& text, double rate) = 0;
  // Cuts off what is being said; Stop is answered once this returns.
  virtual void Silence() = 0;
  // Lets go of a voice that failed; the next phrase connects again.
  virtual void HangUp() = 0;
  // How many times a phrase is tried, each with a voice connected again.
  virtual int Tries() const { return 1; }

 protected:
  // Marks a call that may never return, such as a connect to a service
  // that does not answer: meanwhile a Stop is answered at once, and the
  // speaker's end does not wait for the worker.
  void SetConnecting(bool connecting);

 private:
  friend class WorkerSpeaker;
  SpeakerMailbox* mailbox_ = nullptr;
};

class WorkerSpeaker : public Speaker {
 public:
  using MakeWorker = std::function<std::unique_ptr<SpeechWorker>()>;

  // Starts the worker, which makes its SpeechWorker with make and
  // connects at once.
  explicit WorkerSpeaker(MakeWorker make);
  // Tells the worker to end and waits for it 100 ms at most; not at all
  // while it connects.
  ~WorkerSpeaker() override;

  // True until the worker has looked.
  bool Available() const override { return available_; }
  void Say(const QString& text, double rate) override;
  // Answered by the worker once its Silence has returned; at once while
  // the worker connects, since nothing of this speaker can be heard then.
  void Stop() override;

 private:
  static void Work(std::shared_ptr<SpeakerMailbox> mailbox, MakeWorker make);
  void SetAvailable(bool available);

  std::shared_ptr<SpeakerMailbox> mailbox_;
  bool available_ = true;
};

}  // namespace voice
