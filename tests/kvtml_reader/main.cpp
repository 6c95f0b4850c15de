// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// kvtml_reader FILE: opens FILE with libkeduvocdocument and prints what the
// library read, as JSON: the document's title, its languages (name and
// locale), and its lessons in order, each with its name and its entries'
// two texts and examples.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <cstdio>

#include <KEduVocDocument>
#include <KEduVocExpression>
#include <KEduVocLesson>
#include <KEduVocTranslation>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: kvtml_reader FILE\n", stderr);
    return 2;
  }
  KEduVocDocument document;
  const auto error = document.open(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])),
                                   KEduVocDocument::FileOpenReadOnly);
  if (error != KEduVocDocument::NoError) {
    std::fprintf(stderr, "kvtml_reader: %s\n",
                 qPrintable(KEduVocDocument::errorDescription(error)));
    return 1;
  }
  QJsonArray languages;
  for (int i = 0; i < document.identifierCount(); ++i)
    languages.append(QJsonObject{{"name", document.identifier(i).name()},
                                 {"locale", document.identifier(i).locale()}});
  QJsonArray lessons;
  for (KEduVocContainer* lesson : document.lesson()->childContainers()) {
    QJsonArray entries;
    for (KEduVocExpression* entry : lesson->entries()) {
      QJsonArray translations;
      for (int i = 0; i < document.identifierCount(); ++i)
        translations.append(QJsonObject{{"text", entry->translation(i)->text()},
                                        {"example", entry->translation(i)->example()}});
      entries.append(translations);
    }
    lessons.append(QJsonObject{{"name", lesson->name()}, {"entries", entries}});
  }
  const QJsonObject out{{"title", document.title()}, {"languages", languages}, {"lessons", lessons}};
  std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
  return 0;
}
