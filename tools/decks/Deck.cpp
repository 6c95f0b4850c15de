// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Deck.h"

#include <QDir>
#include <cerrno>

#include "step1/PhraseFile.h"

namespace decks {

namespace {

// The topic whose lines carry an example after the verb.
constexpr int kPhrasalVerbs = 12;

std::vector<std::string> ReadFile(const std::string& path, int topic, int count) {
  std::vector<std::string> lines(static_cast<size_t>(count));
  int held = 0;
  try {
    held = ReadPhraseLines(path, count, [&](int i, std::string&& line) {
      lines[static_cast<size_t>(i)] = std::move(line);
    });
  } catch (const EInOutError& e) {
    // The reader calls a folder "File access denied", as the program's
    // error report does; here the learner reads a plainer word.
    if (e.ErrorCode == EISDIR) throw DeckError(path + ": is a folder, not a phrase file");
    throw DeckError(path + ": " + e.what());
  }
  if (held < count)
    throw DeckError(path + ": has " + std::to_string(held) + " lines, topic " +
                    std::to_string(topic) + " needs " + std::to_string(count));
  return lines;
}

}  // namespace

Split SplitExample(const QString& line) {
  static const QString kDash = QStringLiteral(" \u2014 ");
  const qsizetype at = line.indexOf(kDash);
  if (at < 0) return {line, QString()};
  return {line.left(at), line.mid(at + kDash.size())};
}

QString EnglishTitle(const char* title) {
  const QString whole = QString::fromUtf8(title);
  const qsizetype at = whole.indexOf(QStringLiteral("  ---  "));
  return at < 0 ? whole : whole.left(at);
}

std::vector<DeckTopic> ReadTopics(const std::string& lessonsDir) {
  const QString dir = QString::fromStdString(lessonsDir);
  std::vector<DeckTopic> topics;
  for (int k = 1; k <= static_cast<int>(Topics().size()); ++k) {
    const Topic& topic = Topics()[static_cast<size_t>(k - 1)];
    const auto path = [&](const std::string& name) {
      return QDir::cleanPath(dir + QLatin1Char('/') + QString::fromStdString(name)).toStdString();
    };
    const auto uzbek = ReadFile(path(UzbekFileName(k)), k, topic.phraseCount);
    const auto english = ReadFile(path(EnglishFileName(k)), k, topic.phraseCount);
    DeckTopic deck{k, EnglishTitle(topic.title), {}};
    for (size_t i = 0; i < english.size(); ++i) {
      const QString en = PhraseText(english[i]);
      const QString uz = PhraseText(uzbek[i]);
      if (k == kPhrasalVerbs) {
        const Split enSplit = SplitExample(en);
        const Split uzSplit = SplitExample(uz);
        deck.cards.push_back({enSplit.text, uzSplit.text, enSplit.example, uzSplit.example});
      } else {
        deck.cards.push_back({en, uz, QString(), QString()});
      }
    }
    topics.push_back(std::move(deck));
  }
  return topics;
}

QString TopicTag(int topic) {
  return QStringLiteral("zarvo-topic-%1").arg(topic, 2, 10, QLatin1Char('0'));
}

QString TopicDeck(const DeckTopic& topic) { return QStringLiteral("Zarvo::") + topic.title; }

}  // namespace decks
