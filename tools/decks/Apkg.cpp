// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The Anki package: a collection in Anki's schema 11 written with SQLite,
// zipped with libzip. The JSON of the collection row is what Anki's own
// schema 11 reader takes: every key it requires, with Anki's defaults.
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <sqlite3.h>
#include <zip.h>

#include "Writers.h"

namespace decks {

namespace {

// Fixed ids: Anki keeps a note type or deck it has seen by its id, so a
// later package lands in the same ones.
constexpr qint64 kRootDeckId = 1765843200000;  // "Zarvo"; topic k is + k
constexpr qint64 kNoteTypeId = 1765843200100;
constexpr int kDefaultDeckId = 1;   // every collection has it
constexpr int kDefaultConfId = 1;

[[noreturn]] void Fail(const QString& what) { throw DeckError(what.toStdString()); }

// Anki keeps fields as HTML; the phrases are plain text.
QString Html(const QString& text) { return text.toHtmlEscaped(); }

// Anki's checksum of a note's first field: the first 32 bits of the SHA-1
// of its text without HTML, which is the plain phrase. The sort field is
// that plain text too.
qint64 Checksum(const QString& text) {
  const QByteArray sha = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
  return (qint64{static_cast<unsigned char>(sha[0])} << 24) |
         (static_cast<unsigned char>(sha[1]) << 16) |
         (static_cast<unsigned char>(sha[2]) << 8) | static_cast<unsigned char>(sha[3]);
}

QJsonObject Deck(qint64 id, const QString& name, qint64 time) {
  const QJsonArray today{0, 0};
  return {{"id", id}, {"mod", time}, {"name", name}, {"usn", -1},
          {"lrnToday", today}, {"revToday", today}, {"newToday", today}, {"timeToday", today},
          {"collapsed", false}, {"browserCollapsed", false}, {"desc", ""}, {"dyn", 0},
          {"conf", kDefaultConfId}, {"extendNew", 0}, {"extendRev", 0}};
}

QJsonObject Decks(const std::vector<DeckTopic>& topics, qint64 time) {
  QJsonObject decks;
  decks[QString::number(kDefaultDeckId)] = Deck(kDefaultDeckId, "Default", time);
  decks[QString::number(kRootDeckId)] = Deck(kRootDeckId, "Zarvo", time);
  for (const DeckTopic& topic : topics)
    decks[QString::number(kRootDeckId + topic.number)] =
        Deck(kRootDeckId + topic.number, TopicDeck(topic), time);
  return decks;
}

QJsonObject DeckOptions() {
  QJsonObject options{
      {"id", kDefaultConfId}, {"mod", 0}, {"name", "Default"}, {"usn", 0},
      {"maxTaken", 60}, {"autoplay", true}, {"timer", 0}, {"replayq", true}, {"dyn", false},
      {"new", QJsonObject{{"bury", false}, {"delays", QJsonArray{1, 10}}, {"initialFactor", 2500},
                          {"ints", QJsonArray{1, 4, 0}}, {"order", 1}, {"perDay", 20}}},
      {"rev", QJsonObject{{"bury", false}, {"ease4", 1.3}, {"ivlFct", 1}, {"maxIvl", 36500},
                          {"perDay", 200}, {"hardFactor", 1.2}}},
      {"lapse", QJsonObject{{"delays", QJsonArray{10}}, {"leechAction", 1}, {"leechFails", 8},
                            {"minInt", 1}, {"mult", 0}}}};
  return {{QString::number(kDefaultConfId), options}};
}

// The answer side of both cards ends with the examples, where a note has them.
// Anki (2.1.20 on) and AnkiDroid speak the English ones with the device's
// own voice wherever a side shows them.
const char* const kExamples =
    "{{#Example}}<div class=example>{{Example}}</div>{{tts en_US:Example}}{{/Example}}"
    "{{#Uzbek example}}<div class=example>{{Uzbek example}}</div>{{/Uzbek example}}";

// A field as a side shows it: English is also spoken.
QString Shown(const char* field) {
  const QString name = QLatin1String(field);
  return name == QLatin1String("English") ? QStringLiteral("{{English}}\n{{tts en_US:English}}")
                                          : QStringLiteral("{{%1}}").arg(name);
}

QJsonObject NoteType(qint64 time) {
  const auto field = [](const char* name, int ord) {
    return QJsonObject{{"name", name}, {"ord", ord}, {"sticky", false}, {"rtl", false},
                       {"font", "Arial"}, {"size", 20}, {"media", QJsonArray()}};
  };
  const auto card = [](const char* name, int ord, const char* front, const char* back) {
    const QString answer = QStringLiteral("{{FrontSide}}\n\n<hr id=answer>\n\n%1\n%2")
                               .arg(Shown(back), QLatin1String(kExamples));
    return QJsonObject{{"name", name}, {"ord", ord}, {"qfmt", Shown(front)},
                       {"afmt", answer}, {"bqfmt", ""}, {"bafmt", ""}, {"did", QJsonValue()}};
  };
  const QJsonObject type{
      {"id", kNoteTypeId}, {"name", kNoteType}, {"type", 0}, {"mod", time}, {"usn", -1},
      {"sortf", 0}, {"did", kRootDeckId},
      {"tmpls", QJsonArray{card("English to Uzbek", 0, "English", "Uzbek"),
                           card("Uzbek to English", 1, "Uzbek", "English")}},
      {"flds", QJsonArray{field("English", 0), field("Uzbek", 1), field("Example", 2),
                          field("Uzbek example", 3)}},
      {"css", ".card { font-family: sans-serif; font-size: 24px; text-align: center; }\n"
              ".example { font-size: 18px; font-style: italic; margin-top: 1em; }\n"},
      {"latexPre", ""}, {"latexPost", ""}, {"latexsvg", false},
      {"req", QJsonArray{QJsonArray{0, "any", QJsonArray{0}}, QJsonArray{1, "any", QJsonArray{1}}}},
      {"tags", QJsonArray()}, {"vers", QJsonArray()}};
  return {{QString::number(kNoteTypeId), type}};
}

QJsonObject Config(qint64 nextPosition) {
  return {{"activeDecks", QJsonArray{kDefaultDeckId}}, {"curDeck", kDefaultDeckId},
          {"curModel", QString::number(kNoteTypeId)}, {"nextPos", nextPosition},
          {"estTimes", true}, {"dueCounts", true}, {"newSpread", 0}, {"newBury", true},
          {"collapseTime", 1200}, {"timeLim", 0}, {"addToCur", true},
          {"sortType", "noteFld"}, {"sortBackwards", false}};
}

QByteArray Json(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Anki's legacy collection tables and indexes.
const char* const kSchema = R"(
create table col (id integer primary key, crt integer not null, mod integer not null,
  scm integer not null, ver integer not null, dty integer not null, usn integer not null,
  ls integer not null, conf text not null, models text not null, decks text not null,
  dconf text not null, tags text not null);
create table notes (id integer primary key, guid text not null, mid integer not null,
  mod integer not null, usn integer not null, tags text not null, flds text not null,
  sfld integer not null, csum integer not null, flags integer not null, data text not null);
create table cards (id integer primary key, nid integer not null, did integer not null,
  ord integer not null, mod integer not null, usn integer not null, type integer not null,
  queue integer not null, due integer not null, ivl integer not null, factor integer not null,
  reps integer not null, lapses integer not null, left integer not null, odue integer not null,
  odid integer not null, flags integer not null, data text not null);
create table revlog (id integer primary key, cid integer not null, usn integer not null,
  ease integer not null, ivl integer not null, lastIvl integer not null,
  factor integer not null, time integer not null, type integer not null);
create table graves (usn integer not null, oid integer not null, type integer not null);
create index ix_notes_usn on notes (usn);
create index ix_cards_usn on cards (usn);
create index ix_revlog_usn on revlog (usn);
create index ix_cards_nid on cards (nid);
create index ix_cards_sched on cards (did, queue, due);
create index ix_revlog_cid on revlog (cid);
create index ix_notes_csum on notes (csum);
)";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class Collection {
 public:
  explicit Collection(const QString& path) {
    sqlite3* db = nullptr;
    // SQLite and libzip take file names in UTF-8 on every system.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK) Fail(QString::fromUtf8(sqlite3_errstr(rc)));
  }
  void Exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Error();
  }
  Statement Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr) != SQLITE_OK) Error();
    return Statement(s);
  }
  // Binds the values in order, runs the statement and resets it.
  template <typename... Values>
  void Run(const Statement& s, const Values&... values) {
    int column = 0;
    (Bind(s.get(), ++column, values), ...);
    if (sqlite3_step(s.get()) != SQLITE_DONE) Error();
    sqlite3_reset(s.get());
  }
  void Close() {
    if (sqlite3_close(db_.release()) != SQLITE_OK) Fail("the collection did not close");
  }

 private:
  static void Bind(sqlite3_stmt* s, int column, qint64 value) { sqlite3_bind_int64(s, column, value); }
  static void Bind(sqlite3_stmt* s, int column, int value) { sqlite3_bind_int64(s, column, value); }
  static void Bind(sqlite3_stmt* s, int column, const QByteArray& text) {
    sqlite3_bind_text(s, column, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  static void Bind(sqlite3_stmt* s, int column, const QString& text) { Bind(s, column, text.toUtf8()); }
  [[noreturn]] void Error() { Fail(QString::fromUtf8(sqlite3_errmsg(db_.get()))); }

  std::unique_ptr<sqlite3, DbCloser> db_;
};

// The notes, one per pair, and their cards, one a direction, in the order
// of the topics; returns how many notes there are. The statements end
// with the function, before the collection closes.
qint64 InsertNotes(Collection& db, const std::vector<DeckTopic>& topics, qint64 time) {
  const qint64 ms = time * 1000;
  qint64 notes = 0;
  auto note = db.Prepare("insert into notes values (?, ?, ?, ?, -1, ?, ?, ?, ?, 0, '')");
  auto card = db.Prepare("insert into cards values (?, ?, ?, ?, ?, -1, 0, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, '')");
  for (const DeckTopic& topic : topics) {
    const qint64 deck = kRootDeckId + topic.number;
    int line = 0;
    for (const Card& c : topic.cards) {
      const qint64 id = ms + notes;
      const qint64 cardId = ms + 2 * notes;
      ++notes;
      ++line;
      const QString guid = QStringLiteral("zarvo-%1-%2").arg(topic.number).arg(line);
      const QString fields = QStringList{Html(c.english), Html(c.uzbek), Html(c.englishExample),
                                         Html(c.uzbekExample)}
                                 .join(QChar(0x1f));
      db.Run(note, id, guid, kNoteTypeId, time, QStringLiteral(" %1 ").arg(TopicTag(topic.number)),
             fields, c.english, Checksum(c.english));
      // A card whose question would be empty is not made, as Anki does;
      // new cards come in the order of the notes.
      if (!c.english.isEmpty()) db.Run(card, cardId, id, deck, 0, time, notes);
      if (!c.uzbek.isEmpty()) db.Run(card, cardId + 1, id, deck, 1, time, notes);
    }
  }
  return notes;
}

void InsertCollection(Collection& db, const std::vector<DeckTopic>& topics, qint64 time,
                      qint64 notes) {
  const qint64 ms = time * 1000;
  auto col = db.Prepare("insert into col values (1, ?, ?, ?, 11, 0, 0, 0, ?, ?, ?, ?, '{}')");
  db.Run(col, time, ms, ms, Json(Config(notes + 1)), Json(NoteType(time)),
         Json(Decks(topics, time)), Json(DeckOptions()));
}

void WriteCollection(const QString& file, const std::vector<DeckTopic>& topics, qint64 time) {
  Collection db(file);
  db.Exec(kSchema);
  db.Exec("begin");
  InsertCollection(db, topics, time, InsertNotes(db, topics, time));
  db.Exec("commit");
  db.Close();
}

struct ZipDiscard {
  void operator()(zip_t* z) const { zip_discard(z); }
};

void Zip(const QString& path, const QString& collection, qint64 time) {
  int error = 0;
  std::unique_ptr<zip_t, ZipDiscard> zip(
      zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!zip) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    Fail(text);
  }
  const auto fail = [&] { Fail(QString::fromUtf8(zip_strerror(zip.get()))); };
  static const char kNoMedia[] = "{}";
  const std::pair<const char*, zip_source_t*> entries[] = {
      {"collection.anki2", zip_source_file(zip.get(), collection.toUtf8().constData(), 0, -1)},
      {"media", zip_source_buffer(zip.get(), kNoMedia, sizeof kNoMedia - 1, 0)}};
  for (const auto& [name, source] : entries) {
    if (!source) fail();
    const zip_int64_t index = zip_file_add(zip.get(), name, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      fail();
    }
    // The same stamp as the collection, so a package is the same bytes
    // for the same phrase files and time.
    if (zip_file_set_mtime(zip.get(), static_cast<zip_uint64_t>(index), static_cast<time_t>(time), 0) < 0)
      fail();
    // And the same mode, a plain file readable by all (rw-r--r--), not
    // one taken from the scratch file, which differs with the umask and
    // the system.
    if (zip_file_set_external_attributes(zip.get(), static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         0100644u << 16) < 0)
      fail();
  }
  if (zip_close(zip.get()) < 0) fail();
  zip.release();
}

}  // namespace

void WriteApkg(const QString& path, const QString& scratch,
               const std::vector<DeckTopic>& topics, qint64 time) {
  const QString collection = QDir(scratch).filePath(QStringLiteral("collection.anki2"));
  WriteCollection(collection, topics, time);
  Zip(path, collection, time);
  QFile::remove(collection);
}

}  // namespace decks
