// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// KVTML 2.0, the document of KDE's vocabulary trainers: identifiers 0
// (English) and 1 (Uzbek), every pair an entry with one translation each,
// and a lesson per topic listing its entries. An example goes into its
// translation's <example>, which Parley shows with the word.
#include <QFile>
#include <QXmlStreamWriter>

#include "Writers.h"

namespace decks {

namespace {

// Streams the topics into one XML document in a single forward pass, with nothing built up in
// memory first. The cards are walked twice in the same order: once to write their texts under
// running numbers, once to list those numbers by topic. The two walks share no table, so the
// numbers agree only while both loops visit the same cards in the same order. Failures surface as
// DeckError, either when the file is opened or at the end.
void Translation(QXmlStreamWriter& xml, int id, const QString& text, const QString& example) {
  xml.writeStartElement("translation");
  xml.writeAttribute("id", QString::number(id));
  xml.writeTextElement("text", text);
  if (!example.isEmpty()) xml.writeTextElement("example", example);
  xml.writeEndElement();
}

void Identifier(QXmlStreamWriter& xml, int id, const char* name, const char* locale) {
  xml.writeStartElement("identifier");
  xml.writeAttribute("id", QString::number(id));
  xml.writeTextElement("name", name);
  xml.writeTextElement("locale", locale);
  xml.writeEndElement();
}

}  // namespace

void WriteKvtml(const QString& path, const std::vector<DeckTopic>& topics) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw DeckError(file.errorString().toStdString());
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  xml.writeStartElement("kvtml");
  xml.writeAttribute("version", "2.0");

  xml.writeStartElement("information");
  xml.writeTextElement("generator", "zarvo-decks");
  xml.writeTextElement("title", "Zarvo: Business English for speakers of Uzbek");
  xml.writeTextElement("author", "The Zarvo developers");
  xml.writeTextElement("license", "CC-BY-SA-4.0");
  xml.writeEndElement();

  xml.writeStartElement("identifiers");
  // These ids are the ones the entries pass to Translation below; change them together.
  Identifier(xml, 0, "English", "en");
  Identifier(xml, 1, "Uzbek", "uz");
  xml.writeEndElement();

  xml.writeStartElement("entries");
  int entry = 0;
  for (const DeckTopic& topic : topics) {
    for (const Card& c : topic.cards) {
      xml.writeStartElement("entry");
      xml.writeAttribute("id", QString::number(entry++));
      Translation(xml, 0, c.english, c.englishExample);
      Translation(xml, 1, c.uzbek, c.uzbekExample);
      xml.writeEndElement();
    }
  }
  xml.writeEndElement();

  xml.writeStartElement("lessons");
  // Counting restarts at 0 to match the entries above: if the first topic has 30 cards, it lists 0
  // to 29 and the second starts at 30.
  entry = 0;
  for (const DeckTopic& topic : topics) {
    xml.writeStartElement("container");
    xml.writeTextElement("name", topic.title);
    xml.writeTextElement("inpractice", "true");
    for (size_t i = 0; i < topic.cards.size(); ++i) {
      // An empty element closes itself, so it takes its attribute next but no writeEndElement.
      xml.writeEmptyElement("entry");
      xml.writeAttribute("id", QString::number(entry++));
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();

  xml.writeEndElement();
  xml.writeEndDocument();
  // The writer only remembers a failed write, so one check here covers all the calls above; the
  // flush brings out errors in data still buffered.
  if (xml.hasError() || !file.flush())
    throw DeckError(file.errorString().toStdString());
}

}  // namespace decks
