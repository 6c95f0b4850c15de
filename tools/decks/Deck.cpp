// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Deck.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "step1/PhraseFile.h"

namespace decks {

namespace {

// The topic whose lines carry an example after the verb.
constexpr int kPhrasalVerbs = 12;

using Note = std::function<void(const std::string&)>;

// XML 1.0, and so KVTML, holds no control character but tab and the line
// ends, nor U+FFFE or U+FFFF; an Anki note keeps U+001F between its
// fields. None of them is a letter of a phrase, so the three decks leave
// them all out alike.
bool Unholdable(QChar c) {
  const char16_t u = c.unicode();
  return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xfffe || u == 0xffff;
}

// The text without what no deck can hold; when that was anything, `note`
// gets a line naming the phrase line `where` and the characters left out.
QString Holdable(QString text, const std::string& where, const Note& note) {
  std::string codes;
  for (const QChar c : std::as_const(text)) {
    if (!Unholdable(c)) continue;
    const std::string code =
        QStringLiteral(" U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().toStdString();
    if (codes.find(code) == std::string::npos) codes += code;
  }
  if (codes.empty()) return text;
  note(where + ": left out" + codes + ", which the decks cannot hold");
  return text.removeIf(Unholdable);
}

// The first `count` lines of a phrase file as the program shows them.
std::vector<QString> ReadFile(const std::string& path, int topic, int count, const Note& note) {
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
  std::vector<QString> texts;
  for (size_t i = 0; i < lines.size(); ++i)
    texts.push_back(Holdable(PhraseText(lines[i]), path + ":" + std::to_string(i + 1), note));
  return texts;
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

std::vector<DeckTopic> ReadTopics(const std::string& lessonsDir, const Note& note) {
  // The folder the learner gave is named when it is not there, rather than
  // its first phrase file.
  struct stat info {};
  if (::stat(lessonsDir.c_str(), &info) != 0)
    throw DeckError(lessonsDir + ": " +
                    (errno == ENOENT || errno == ENOTDIR ? "no such folder" : std::strerror(errno)));
  if (!S_ISDIR(info.st_mode)) throw DeckError(lessonsDir + ": is not a folder");
  const QString dir = QString::fromStdString(lessonsDir);
  std::vector<DeckTopic> topics;
  for (int k = 1; k <= static_cast<int>(Topics().size()); ++k) {
    const Topic& topic = Topics()[static_cast<size_t>(k - 1)];
    const auto path = [&](const std::string& name) {
      return QDir::cleanPath(dir + QLatin1Char('/') + QString::fromStdString(name)).toStdString();
    };
    const auto uzbek = ReadFile(path(UzbekFileName(k)), k, topic.phraseCount, note);
    const auto english = ReadFile(path(EnglishFileName(k)), k, topic.phraseCount, note);
    DeckTopic deck{k, EnglishTitle(topic.title), {}};
    for (size_t i = 0; i < english.size(); ++i) {
      const QString& en = english[i];
      const QString& uz = uzbek[i];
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
