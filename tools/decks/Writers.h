// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The three deck formats. Each writer makes the file at the path it is
// given and throws DeckError with the reason when it cannot; the caller
// names the deck, since the path is a scratch file the learner never sees.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "Deck.h"

namespace decks {

// An Anki package: collection.anki2 (Anki's collection format at schema
// version 11, which every Anki and AnkiDroid imports) and an empty media
// list, zipped. `time` (seconds since 1970) stamps the collection, its
// notes and cards; the notes' guids, the deck ids and the note type id are
// fixed, so a rebuilt package updates the notes a learner imported before.
// `scratch` is a folder for the collection while it is zipped.
void WriteApkg(const QString& path, const QString& scratch,
               const std::vector<DeckTopic>& topics, qint64 time);

// Anki's text import: tab-separated, with the header lines that give the
// note type, the deck column and the tags column.
void WriteAnkiText(const QString& path, const std::vector<DeckTopic>& topics);

// KVTML 2.0 for KWordQuiz and Parley: English (en) and Uzbek (uz), a
// lesson per topic.
void WriteKvtml(const QString& path, const std::vector<DeckTopic>& topics);

// The note type of the package and of the text import.
inline constexpr const char* kNoteType = "Zarvo English-Uzbek";
inline constexpr const char* kTextNoteType = "Basic (and reversed card)";

}  // namespace decks
