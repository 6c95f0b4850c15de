// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The picture of an attempt beside the model: the model analysed once and
// kept with it, then each take analysed, aligned with the model and turned
// into what TMelody draws. MakeView is the plain part; MelodyMaker runs it
// on a worker thread of its own, so no click waits for it.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "prosody/Prominence.h"
#include "prosody/Voice.h"
#include "screens/Melody.h"
#include "sound/Microphone.h"
#include "voice/Model.h"

namespace melody {

// The model with its own analysis, made once per model.
struct ModelVoice {
  voice::Model model;
  prosody::Voice voice;
  std::vector<prosody::WordSpan> words;  // the model's words, in seconds
};

// The model analysed; none for an empty model (no voice made one).
std::shared_ptr<const ModelVoice> PrepareModel(const voice::Model& model);

// Loudness is drawn from the voice's loudest frame (1) down to this many
// dB under it (0), even in dB between: about the range of a voice in a
// room, so quiet breath and hum fade out.
inline constexpr double kLoudnessRange = 50;
std::vector<float> Envelope(const std::vector<double>& loudnessDb);

// Each voice is drawn from this long before its first speech to this long
// after its last, so that both start together whatever quiet came before.
inline constexpr double kMarginSeconds = 0.15;

// The lines where the take is not set beside a model.
QString NoModelLine();
QString ModelUnmeasuredLine();

// The picture of a take (16-bit mono samples at rate) beside the model,
// none where no voice made one: both tracks, the model's words where its
// voice said them and in the take where the alignment finds them, each
// voice's most prominent word, and the comparison's line. Where the two
// cannot be compared, the take's track alone with the reason.
screens::MelodyView MakeView(const ModelVoice* model, std::span<const std::int16_t> take, int rate);

struct Mailbox;

class MelodyMaker : public QObject {
  Q_OBJECT

 public:
  using ModelAnalysis = std::function<std::shared_ptr<const ModelVoice>(const voice::Model&)>;
  using TakeAnalysis = std::function<screens::MelodyView(const ModelVoice*, const sound::Samples&)>;

  // How many models' analyses are kept, and how many may wait.
  static constexpr size_t kKept = 8;

  // PrepareModel and MakeView on takes at the recorder's rate.
  explicit MelodyMaker(QObject* parent = nullptr);
  // Tests give their own.
  MelodyMaker(ModelAnalysis prepare, TakeAnalysis view, QObject* parent = nullptr);
  // Returns at once where a take is being analysed (its picture goes
  // nowhere), and within a moment otherwise.
  ~MelodyMaker() override;

  // Analyses a model ahead of its takes, on the worker, and keeps the
  // analysis with it (the last kKept models). Returns at once.
  void Prepare(std::shared_ptr<const voice::Model> model);
  // Makes the picture of take beside model (null or empty: none) on the
  // worker, and returns at once (token: any number but 0); Ready(token)
  // follows unless a newer Analyse or Drop comes first. The model's
  // analysis is taken from those kept, or made and kept.
  void Analyse(std::uint64_t token, std::shared_ptr<const voice::Model> model,
               std::shared_ptr<const sound::Samples> take);
  // Nothing asked for so far is answered.
  void Drop();

 signals:
  // On the maker's thread.
  void Ready(std::uint64_t token, const screens::MelodyView& view);

 private:
  static void Work(std::shared_ptr<Mailbox> mailbox, ModelAnalysis prepare, TakeAnalysis view);
  void Start();
  void Deliver(std::uint64_t token, const screens::MelodyView& view);

  ModelAnalysis prepare_;
  TakeAnalysis view_;
  std::shared_ptr<Mailbox> mailbox_;
  // The token of the newest take asked for; 0 once dropped.
  std::uint64_t wanted_ = 0;
};

}  // namespace melody
