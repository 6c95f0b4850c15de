// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// decks_expected LESSONS: what the program's phrase reader gives for every
// topic of a lessons folder, as JSON: each topic's number, title and
// lines, English and Uzbek, as the program shows them. The deck tests
// hold the decks against it.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "step1/PhraseFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: decks_expected LESSONS\n", stderr);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  QJsonArray topics;
  for (int k = 1; k <= static_cast<int>(Topics().size()); ++k) {
    const Topic& topic = Topics()[static_cast<size_t>(k - 1)];
    const auto english = ReadPhraseLines(dir + EnglishFileName(k), topic.phraseCount);
    const auto uzbek = ReadPhraseLines(dir + UzbekFileName(k), topic.phraseCount);
    QJsonArray pairs;
    for (size_t i = 0; i < english.size(); ++i)
      pairs.append(QJsonArray{PhraseText(english[i]), PhraseText(uzbek[i])});
    topics.append(QJsonObject{{"number", k}, {"title", QString::fromUtf8(topic.title)}, {"pairs", pairs}});
  }
  std::fputs(QJsonDocument(topics).toJson(QJsonDocument::Compact).constData(), stdout);
  return 0;
}
