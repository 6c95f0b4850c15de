// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The twelve topics of a lessons folder as cards for the deck writers.
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace decks {

// One phrase pair. Topic 12's lines "verb — example" give the verb as the
// text and the example apart; every other line is its whole text.
struct Card {
  QString english;
  QString uzbek;
  QString englishExample;
  QString uzbekExample;
};

struct DeckTopic {
  int number;        // 1 to 12
  QString title;     // the English part of the topic's title
  std::vector<Card> cards;
};

// A phrase file that cannot be used; what() is one line naming the file.
class DeckError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text before and after the first " — " of a line; the example is
// empty where the line has none.
struct Split {
  QString text;
  QString example;
};
Split SplitExample(const QString& line);

// The English part of a topic title "English  ---  Uzbek".
QString EnglishTitle(const char* title);

// Reads the two phrase files of every topic from the folder, Uzbek first,
// with the program's phrase reader, and pairs them line by line. Throws
// DeckError for a folder that is not there, and for a file that is
// missing, not a regular file or holds fewer lines than the topic's count.
// The characters no deck can hold (below) are left out of every card, and
// `note` gets a line for each phrase line that had them, naming its file
// and line number.
std::vector<DeckTopic> ReadTopics(const std::string& lessonsDir,
                                  const std::function<void(const std::string&)>& note);

// The tag of a topic's notes in Anki, "zarvo-topic-01" to "zarvo-topic-12".
QString TopicTag(int topic);

// The deck of a topic in Anki, "Zarvo::" and its English title.
QString TopicDeck(const DeckTopic& topic);

}  // namespace decks
