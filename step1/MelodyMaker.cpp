// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "MelodyMaker.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "prosody/Comparison.h"
#include "prosody/Loudness.h"
#include "prosody/Sound.h"

namespace melody {

namespace {

// How long the maker's end waits for an idle worker to end.
constexpr std::chrono::milliseconds kEndWait(100);

// The frames of a voice that are drawn, [first, end).
struct Shown {
  std::size_t first = 0;
  std::size_t end = 0;
  double Offset() const { return double(first) * prosody::kHop; }
};

// The speech's last frame is inclusive, hence the + 1 for an exclusive end. With a margin of 10
// frames, speech in frames 4 to 50 of 55 gives [0, 55): the start would be below 0, which an
// unsigned number cannot hold, and the end would be 61. A voice without speech is shown whole.
Shown ShownFrames(const prosody::Voice& voice) {
  const std::size_t frames = voice.loudness.size();
  if (!voice.speech) return {0, frames};
  const auto margin = std::size_t(std::lround(kMarginSeconds / prosody::kHop));
  return {voice.speech->first > margin ? voice.speech->first - margin : 0,
          std::min(frames, voice.speech->last + 1 + margin)};
}

screens::VoiceTrack Track(const prosody::Voice& voice, Shown shown) {
  screens::VoiceTrack track;
  track.frameSeconds = prosody::kHop;
  // Measured over the whole voice, so a loud frame outside the drawn part still sets the scale.
  // shown.end must not pass the end of loudness, as envelope[i] is not checked; semitones may be
  // shorter, and its lacking frames count as unvoiced (NaN).
  const std::vector<float> envelope = Envelope(voice.loudness);
  for (std::size_t i = shown.first; i < shown.end; ++i) {
    const bool voiced = i < voice.semitones.size() && voice.semitones[i];
    track.semitones.push_back(voiced ? float(*voice.semitones[i])
                                     : std::numeric_limits<float>::quiet_NaN());
    track.loudness.push_back(envelope[i]);
  }
  return track;
}

// The model's words at spans (seconds in the whole sound), on a track
// that starts offset seconds into it.
void PlaceWords(screens::VoiceTrack& track, const std::vector<voice::ModelWord>& words,
                const std::vector<prosody::WordSpan>& spans, double offset,
                std::optional<std::size_t> prominent) {
  const double seconds = track.Seconds();
  // Words and spans pair up by index, and the shorter list ends the loop. With an offset of 2.0 s,
  // a span from 1.9 to 2.4 s lands at 0 to 0.4 s. The end is clamped from start upwards, so no
  // word gets a negative length.
  for (std::size_t k = 0; k < words.size() && k < spans.size(); ++k) {
    const double start = std::clamp(spans[k].start - offset, 0.0, seconds);
    const double end = std::clamp(spans[k].end - offset, start, seconds);
    track.words.push_back({words[k].text, start, end});
  }
  // An index whose word was not placed becomes -1, so prominent never points past the track's
  // words.
  track.prominent = prominent && *prominent < track.words.size() ? int(*prominent) : -1;
}

}  // namespace

std::shared_ptr<const ModelVoice> PrepareModel(const voice::Model& model) {
  if (model.Empty()) return nullptr;
  auto prepared = std::make_shared<ModelVoice>();
  prepared->model = model;
  prepared->voice = prosody::Analyse(prosody::FromPcm16(model.samples, model.rate));
  for (const voice::ModelWord& word : model.words)
    prepared->words.push_back({word.start, word.end});
  return prepared;
}

// Maps decibels to heights relative to the loudest frame: that frame gives 1, one half of
// kLoudnessRange below it 0.5, and one the whole range or more below it 0.
std::vector<float> Envelope(const std::vector<double>& loudnessDb) {
  const double loudest =
      loudnessDb.empty() ? 0.0 : *std::max_element(loudnessDb.begin(), loudnessDb.end());
  std::vector<float> envelope;
  envelope.reserve(loudnessDb.size());
  for (const double db : loudnessDb)
    envelope.push_back(float(std::clamp((db - loudest) / kLoudnessRange + 1, 0.0, 1.0)));
  // A silent sound has no loudest frame to measure from.
  if (loudest <= prosody::kSilenceDb) std::fill(envelope.begin(), envelope.end(), 0.0f);
  return envelope;
}

QString NoModelLine() { return QStringLiteral("No model voice is installed to compare with."); }

QString ModelUnmeasuredLine() {
  return QStringLiteral("The model's voice could not be measured to compare with.");
}

screens::MelodyView MakeView(const ModelVoice* model, std::span<const std::int16_t> take, int rate) {
  const prosody::Voice attempt = prosody::Analyse(prosody::FromPcm16(take, rate));
  const prosody::Comparison comparison =
      prosody::Compare(model ? &model->voice : nullptr,
                       model ? model->words : std::vector<prosody::WordSpan>{}, attempt);
  screens::MelodyView view;
  const Shown shown = ShownFrames(attempt);
  view.learner = Track(attempt, shown);
  // The outcome NoModel has two causes, told apart by the pointer: no model was given, or one was
  // given but Compare could not use it.
  view.line = comparison.outcome == prosody::Outcome::NoModel
                  ? (model ? ModelUnmeasuredLine() : NoModelLine())
                  : QString::fromStdString(comparison.line);
  // Past this line model is dereferenced unchecked, so Compare may answer Compared only when it
  // was given a model. Before it, view.model stays unset and the learner's track has no words.
  if (comparison.outcome != prosody::Outcome::Compared) return view;
  PlaceWords(view.learner, model->model.words, comparison.attemptWords, shown.Offset(),
             comparison.attemptProminent);
  const Shown modelShown = ShownFrames(model->voice);
  view.model = Track(model->voice, modelShown);
  PlaceWords(*view.model, model->model.words, model->words, modelShown.Offset(),
             comparison.modelProminent);
  return view;
}

// What the maker and its worker share, under the mutex. The worker is
// detached and keeps the mailbox alive as long as it needs it.
struct Mailbox {
  struct Take {
    std::uint64_t token = 0;
    std::shared_ptr<const voice::Model> model;
    std::shared_ptr<const sound::Samples> samples;
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  std::optional<Take> take;                               // the newest only
  std::deque<std::shared_ptr<const voice::Model>> models;  // to prepare, the newest last
  // True while the worker computes with the mutex released; the destructor reads it to decide
  // whether waiting is worthwhile.
  bool analysing = false;
  bool ending = false;
  bool ended = false;
  // Where pictures are delivered; null once the maker is gone.
  MelodyMaker* maker = nullptr;
};

MelodyMaker::MelodyMaker(QObject* parent)
    : MelodyMaker(
          PrepareModel,
          [](const ModelVoice* model, const sound::Samples& take) {
            return MakeView(model, take, sound::kRecordRate);
          },
          parent) {}

// Both functions are copied to the worker and run on its thread, possibly after the maker is gone,
// so they must not depend on the maker or its thread.
MelodyMaker::MelodyMaker(ModelAnalysis prepare, TakeAnalysis view, QObject* parent)
    : QObject(parent), prepare_(std::move(prepare)), view_(std::move(view)) {}

MelodyMaker::~MelodyMaker() {
  if (!mailbox_) return;
  std::unique_lock lock(mailbox_->mutex);
  mailbox_->maker = nullptr;
  mailbox_->ending = true;
  mailbox_->wake.notify_one();
  // An idle worker needs only to wake and leave, and wait_for releases the mutex so that it can. A
  // busy one is not waited for: it finishes its analysis, finds maker null and ending set, and
  // leaves by itself.
  if (!mailbox_->analysing)
    mailbox_->done.wait_for(lock, kEndWait, [this] { return mailbox_->ended; });
}

// The worker starts at the first request, never before.
void MelodyMaker::Start() {
  if (mailbox_) return;
  mailbox_ = std::make_shared<Mailbox>();
  mailbox_->maker = this;
  std::thread(Work, mailbox_, prepare_, view_).detach();
}

void MelodyMaker::Prepare(std::shared_ptr<const voice::Model> model) {
  if (!model || model->Empty()) return;
  Start();
  const std::lock_guard lock(mailbox_->mutex);
  auto& models = mailbox_->models;
  // Models are matched by pointer, not content. Asking again for a waiting model moves it to the
  // newest place instead of queueing it twice; beyond kKept the oldest request is dropped.
  models.erase(std::remove(models.begin(), models.end(), model), models.end());
  models.push_back(std::move(model));
  if (models.size() > kKept) models.pop_front();
  mailbox_->wake.notify_one();
}

void MelodyMaker::Analyse(std::uint64_t token, std::shared_ptr<const voice::Model> model,
                          std::shared_ptr<const sound::Samples> take) {
  Start();
  // wanted_ is not under the mutex: Deliver reads it on the maker's thread, so Analyse and Drop
  // must be called there too. An analysis already running is not interrupted; its token no longer
  // matches when its picture arrives.
  wanted_ = token;
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->take = Mailbox::Take{token, std::move(model), std::move(take)};
  mailbox_->wake.notify_one();
}

void MelodyMaker::Drop() {
  // Since 0 stands for no take wanted, Analyse must not be given the token 0, or its picture would
  // still pass Deliver's check after a Drop.
  wanted_ = 0;
  if (!mailbox_) return;
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->take.reset();
}

void MelodyMaker::Work(std::shared_ptr<Mailbox> mailbox, ModelAnalysis prepare, TakeAnalysis view) {
  // The analyses kept, the most recent last; only this thread reads them.
  // Each holds its model, so no other model takes its address.
  std::deque<std::pair<std::shared_ptr<const voice::Model>, std::shared_ptr<const ModelVoice>>> kept;
  // Finds or makes a model's analysis and moves it to the back, so the front is the least recently
  // used: with A, B, C kept, asking for A leaves B, C, A. A null result is kept too, which saves
  // analysing the same model again in vain.
  auto prepared = [&](const std::shared_ptr<const voice::Model>& model) {
    std::shared_ptr<const ModelVoice> found;
    if (!model || model->Empty()) return found;
    const auto at = std::find_if(kept.begin(), kept.end(),
                                 [&](const auto& entry) { return entry.first == model; });
    if (at != kept.end()) {
      found = at->second;
      kept.erase(at);
    } else {
      found = prepare(*model);
    }
    kept.emplace_back(model, found);
    if (kept.size() > kKept) kept.pop_front();
    return found;
  };

  std::unique_lock lock(mailbox->mutex);
  for (;;) {
    mailbox->wake.wait(lock, [&] {
      return mailbox->ending || mailbox->take || !mailbox->models.empty();
    });
    // Checked before any work, so requests still waiting at the end are abandoned.
    if (mailbox->ending) break;
    // A take first: the learner waits for its picture.
    if (mailbox->take) {
      // Taken out before the mutex is released, so Analyse can leave a newer take in the mailbox
      // meanwhile without touching this one.
      const Mailbox::Take take = std::move(*mailbox->take);
      mailbox->take.reset();
      mailbox->analysing = true;
      lock.unlock();
      const std::shared_ptr<const ModelVoice> model = prepared(take.model);
      auto picture = std::make_shared<const screens::MelodyView>(
          view(model.get(), take.samples ? *take.samples : sound::Samples{}));
      lock.lock();
      mailbox->analysing = false;
      // Read and used under the mutex, which the destructor needs to clear it: the maker cannot go
      // between this check and the posting of the call.
      if (MelodyMaker* maker = mailbox->maker) {
        // Queued to the maker's thread; dropped if the maker goes first.
        QMetaObject::invokeMethod(
            maker, [maker, token = take.token, picture] { maker->Deliver(token, *picture); },
            Qt::QueuedConnection);
      }
      continue;
    }
    // The newest request comes first, and only one is prepared per round, so a take that arrives
    // meanwhile waits for one model at most. The result is left in kept for that later take.
    const std::shared_ptr<const voice::Model> model = mailbox->models.back();
    mailbox->models.pop_back();
    mailbox->analysing = true;
    lock.unlock();
    prepared(model);
    lock.lock();
    mailbox->analysing = false;
  }
  mailbox->ended = true;
  mailbox->done.notify_one();
}

// Arrives through the event queue, so Analyse or Drop may have run since it was posted: if token 4
// is queued when 5 is asked for, 4 is discarded and only 5 emits Ready.
void MelodyMaker::Deliver(std::uint64_t token, const screens::MelodyView& view) {
  // A newer take was asked for, or the learner moved on.
  if (token != wanted_) return;
  emit Ready(token, view);
}

}  // namespace melody
