// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Makes the models of phrases away from the window: on one worker thread
// of its own, started at the first request, each text once while it is
// among the last few asked for.
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

#include "Model.h"

namespace voice {

struct ModelMailbox;

class ModelMaker : public QObject {
  Q_OBJECT

 public:
  using Make = std::function<Model(const QString&)>;

  // How many models are kept, and how many texts may wait to be made.
  static constexpr size_t kKept = 8;

  // Makes models with MakeModel, the system's voice.
  explicit ModelMaker(QObject* parent = nullptr);
  // Makes models with make (tests give their own), on the worker thread.
  explicit ModelMaker(Make make, QObject* parent = nullptr);
  // Returns at once where a model is being made (it is dropped when done),
  // and within a moment otherwise.
  ~ModelMaker() override;

  // Asks for the model of text and returns at once: Ready follows, never
  // from inside Request, from those kept or once made. A text asked for
  // again while it waits is answered once. The newest request is made
  // first; where more than kKept wait, the oldest is dropped unanswered.
  void Request(const QString& text);

 signals:
  // On the maker's thread; an empty model where the voice made none.
  void Ready(const QString& text, const voice::Model& model);

 private:
  static void Work(std::shared_ptr<ModelMailbox> mailbox, Make make);
  void Deliver(const QString& text, std::shared_ptr<const Model> model);

  Make make_;
  std::shared_ptr<ModelMailbox> mailbox_;
  // Texts asked for and not yet answered, and the models kept, the most
  // recent last.
  QStringList waiting_;
  std::deque<std::pair<QString, std::shared_ptr<const Model>>> kept_;
};

}  // namespace voice
