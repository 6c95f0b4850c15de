// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "ModelMaker.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace voice {

namespace {

// How long the maker's end waits for an idle worker to end. A worker that
// is making a model is not waited for: it ends with the process, or once
// the model is made.
constexpr std::chrono::milliseconds kEndWait(100);

}  // namespace

// What the maker and its worker share, under the mutex. The worker is
// detached and keeps the mailbox alive as long as it needs it.
struct ModelMailbox {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  std::deque<QString> waiting;  // the newest last
  bool making = false;
  bool ending = false;
  bool ended = false;
  // Where models are delivered; null once the maker is gone.
  ModelMaker* maker = nullptr;
};

ModelMaker::ModelMaker(QObject* parent) : ModelMaker(MakeModel, parent) {}

ModelMaker::ModelMaker(Make make, QObject* parent) : QObject(parent), make_(std::move(make)) {}

ModelMaker::~ModelMaker() {
  if (!mailbox_) return;
  std::unique_lock lock(mailbox_->mutex);
  mailbox_->maker = nullptr;
  mailbox_->ending = true;
  mailbox_->wake.notify_one();
  if (!mailbox_->making)
    mailbox_->done.wait_for(lock, kEndWait, [this] { return mailbox_->ended; });
}

void ModelMaker::Request(const QString& text) {
  const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                 [&](const auto& entry) { return entry.first == text; });
  if (kept != kept_.end()) {
    auto entry = *kept;
    kept_.erase(kept);
    kept_.push_back(entry);
    QMetaObject::invokeMethod(
        this, [this, entry] { emit Ready(entry.first, *entry.second); }, Qt::QueuedConnection);
    return;
  }
  // The worker starts at the first request, never before.
  if (!mailbox_) {
    mailbox_ = std::make_shared<ModelMailbox>();
    mailbox_->maker = this;
    std::thread(Work, mailbox_, make_).detach();
  }
  const std::lock_guard lock(mailbox_->mutex);
  std::deque<QString>& waiting = mailbox_->waiting;
  const auto queued = std::find(waiting.begin(), waiting.end(), text);
  if (queued != waiting.end()) {
    // Asked again: made next.
    waiting.erase(queued);
    waiting.push_back(text);
  } else if (!waiting_.contains(text)) {
    // Neither waiting nor being made.
    waiting_ << text;
    waiting.push_back(text);
    if (waiting.size() > kKept) {
      waiting_.removeOne(waiting.front());
      waiting.pop_front();
    }
  }
  mailbox_->wake.notify_one();
}

void ModelMaker::Work(std::shared_ptr<ModelMailbox> mailbox, Make make) {
  std::unique_lock lock(mailbox->mutex);
  for (;;) {
    mailbox->wake.wait(lock, [&] { return mailbox->ending || !mailbox->waiting.empty(); });
    if (mailbox->ending) break;
    const QString text = mailbox->waiting.back();
    mailbox->waiting.pop_back();
    mailbox->making = true;
    lock.unlock();
    auto model = std::make_shared<const Model>(make(text));
    lock.lock();
    mailbox->making = false;
    if (ModelMaker* maker = mailbox->maker) {
      // Queued to the maker's thread; dropped if the maker goes first.
      QMetaObject::invokeMethod(
          maker, [maker, text, model] { maker->Deliver(text, model); }, Qt::QueuedConnection);
    }
  }
  mailbox->ended = true;
  mailbox->done.notify_one();
}

void ModelMaker::Deliver(const QString& text, std::shared_ptr<const Model> model) {
  waiting_.removeOne(text);
  kept_.emplace_back(text, model);
  if (kept_.size() > kKept) kept_.pop_front();
  emit Ready(text, *model);
}

}  // namespace voice
