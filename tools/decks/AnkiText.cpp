// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Anki's text import. The header lines say: tabs between the columns, the
// fields are plain text (Anki escapes them itself), the note type, and
// which columns are the deck and the tags; the note fields are the other
// columns in order. Quoting follows Anki's CSV reader: a field with a
// quote, a tab or a line end goes between quotes, its quotes doubled.
#include <QFile>
#include <QStringList>

#include "Writers.h"

namespace decks {

namespace {

QString Field(const QString& text) {
  if (!text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\t')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

void WriteAnkiText(const QString& path, const std::vector<DeckTopic>& topics) {
  // The deck comes first: Anki reads a line that starts with "#" as a
  // comment, and no deck name does.
  QString text = QStringLiteral(
                     "#separator:tab\n"
                     "#html:false\n"
                     "#notetype:%1\n"
                     "#deck column:1\n"
                     "#tags column:6\n")
                     .arg(QLatin1String(kTextNoteType));
  for (const DeckTopic& topic : topics) {
    const QString deck = Field(TopicDeck(topic));
    const QString tag = TopicTag(topic.number);
    for (const Card& c : topic.cards)
      text += QStringList{deck, Field(c.english), Field(c.uzbek), Field(c.englishExample),
                          Field(c.uzbekExample), tag}
                  .join(QLatin1Char('\t')) +
              QLatin1Char('\n');
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
      !file.flush())
    throw DeckError(file.errorString().toStdString());
}

}  // namespace decks
