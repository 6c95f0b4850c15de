// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The phrase-file reader at the byte level, its errors, the display of
// entries, and the order of LoadTopicPhrases when a file is missing; the
// shipped lessons' counts, spellings, and one answer to each card.
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <map>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Support.h"
#include "step1/PhraseFile.h"

using Lines = std::vector<std::string>;
Q_DECLARE_METATYPE(Lines)

namespace {

// One line of lessons/spelling.txt: the kept form and a wrong variant.
struct Spelling {
  bool uzbek;
  QString kept;
  QString variant;
  QRegularExpression wrong;
};

// Letters, digits and the apostrophes that stand inside words.
const QString kWordChar = QStringLiteral("[\\p{L}\\p{N}\u02BB\u02BC'\u2018\u2019`]");

std::vector<Spelling> ReadSpellingList(const QString& text, QString* error) {
  std::vector<Spelling> list;
  int number = 0;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    ++number;
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QString language = line.section(QLatin1Char(' '), 0, 0);
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if ((language != QLatin1String("uz") && language != QLatin1String("en")) || colon < 0) {
      *error = QStringLiteral("spelling.txt:%1: not \"uz|en KEPT: VARIANTS\"").arg(number);
      return {};
    }
    const QString kept = line.mid(3, colon - 3).trimmed();
    for (const QString& variant :
         line.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      QString pattern = QRegularExpression::escape(variant);
      pattern.replace(QLatin1String("\\*"), kWordChar + QLatin1Char('*'));
      pattern.replace(QLatin1Char('_'), QLatin1String("\\s+"));
      list.push_back({language == QLatin1String("uz"), kept, variant,
                      QRegularExpression(QStringLiteral("(?<!%1)%2(?!%1)").arg(kWordChar, pattern),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::UseUnicodePropertiesOption)});
    }
  }
  return list;
}

// Every wrong variant in a phrase file, as "file:line: word (keep: form)".
QStringList SpellingFaults(const std::vector<Spelling>& list, const QString& name,
                           bool uzbek, const QString& text) {
  QStringList faults;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i)
    for (const Spelling& s : list) {
      if (s.uzbek != uzbek) continue;
      auto match = s.wrong.globalMatch(lines[i]);
      while (match.hasNext())
        faults << QStringLiteral("%1:%2: %3 (keep: %4)")
                      .arg(name).arg(i + 1).arg(match.next().captured(), s.kept);
    }
  return faults;
}

// One phrase pair of a topic: where its lines stand, and the lines.
struct Pair {
  QString englishAt;
  QString uzbekAt;
  QString english;
  QString uzbek;
};

// The senses an Uzbek line asks for: its headword (the text before " — ",
// or the whole line) cut at the commas outside parentheses, each with its
// blanks as one space. A parenthesis stays in its sense, so "(x) a" and "a"
// are two senses.
QStringList UzbekSenses(const QString& line) {
  const QString head = line.section(QStringLiteral(" \u2014 "), 0, 0);
  QStringList senses;
  QString sense;
  int depth = 0;
  for (const QChar c : head) {
    if (c == QLatin1Char('(')) ++depth;
    if (c == QLatin1Char(')')) --depth;
    if (c == QLatin1Char(',') && depth == 0) {
      senses << sense.simplified();
      sense.clear();
    } else {
      sense += c;
    }
  }
  senses << sense.simplified();
  return senses;
}

// The cards with two answers: pairs that share an English line, or whose
// Uzbek headwords share a sense; one line per shared text, naming every
// pair that has it.
QStringList TwoAnswers(const std::vector<Pair>& pairs) {
  // By the text in any case: its first wording, and where it stands.
  using Places = std::map<QString, std::pair<QString, QStringList>>;
  Places english, uzbek;
  auto add = [](Places& places, const QString& text, const QString& at) {
    auto& [first, where] = places[text.simplified().toCaseFolded()];
    if (where.isEmpty()) first = text.simplified();
    if (!where.contains(at)) where << at;
  };
  for (const Pair& p : pairs) {
    add(english, p.english, p.englishAt);
    for (const QString& sense : UzbekSenses(p.uzbek)) add(uzbek, sense, p.uzbekAt);
  }
  QStringList faults;
  const std::pair<const char*, const Places*> languages[] = {{"English", &english},
                                                             {"Uzbek", &uzbek}};
  for (const auto& [language, places] : languages)
    for (const auto& [key, place] : *places)
      if (place.second.size() > 1)
        faults << QStringLiteral("%1 \"%2\": %3")
                      .arg(QLatin1String(language), place.first,
                           place.second.join(QStringLiteral(", ")));
  return faults;
}

}  // namespace

class tst_phrases : public QObject {
  Q_OBJECT

 private slots:
  void init() { QDir::setCurrent(dir_.path()); }
  void reader_data();
  void reader();
  void errors_data();
  void errors();
  void display_data();
  void display();
  void missingFileOrder();
  void shippedLessons();
  void spelling_data();
  void spelling();
  void shippedSpelling();
  void twoAnswers_data();
  void twoAnswers();
  void shippedOneAnswer();

 private:
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  QTemporaryDir dir_;
};

void tst_phrases::reader_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("n");
  QTest::addColumn<Lines>("lines");
  QTest::addColumn<int>("held");  // lines the file holds, of the n read
  QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << 2 << Lines{"one", "two"} << 2;
  QTest::newRow("bare LF") << QByteArray("one\ntwo\n") << 2 << Lines{"one", "two"} << 2;
  QTest::newRow("lone CR dropped") << QByteArray("a\rb\r\n") << 1 << Lines{"ab"} << 1;
  QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << 2 << Lines{"a", "b"} << 2;
  QTest::newRow("Ctrl-Z at the end") << QByteArray("one\r\ntwo\r\n\x1a") << 3 << Lines{"one", "two", ""} << 2;
  QTest::newRow("Ctrl-Z ends the text") << QByteArray("ab\x1a" "cd\nef") << 2 << Lines{"ab", "ef"} << 2;
  QTest::newRow("short file") << QByteArray("only\n") << 3 << Lines{"only", "", ""} << 1;
  QTest::newRow("no final LF") << QByteArray("x\ny") << 2 << Lines{"x", "y"} << 2;
  QTest::newRow("empty") << QByteArray() << 2 << Lines{"", ""} << 0;
  QTest::newRow("longer than n") << QByteArray("1\n2\n3\n4\n") << 2 << Lines{"1", "2"} << 2;
  QTest::newRow("blanks and tabs kept") << QByteArray(" \ta \t\n") << 1 << Lines{" \ta \t"} << 1;
  QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBFhi\n") << 1 << Lines{"\xEF\xBB\xBFhi"} << 1;
  QTest::newRow("CR only") << QByteArray("\r\r\r") << 1 << Lines{""} << 1;
  QTest::newRow("binary garbage") << QByteArray::fromHex("00ff1b5b324a000a8081") << 3
                                  << Lines{std::string("\x00\xff\x1b[2J\x00", 7), "\x80\x81", ""} << 2;
  const QByteArray mega(1 << 20, 'm');
  QTest::newRow("a megabyte line") << mega + "\nnext\n" << 2 << Lines{mega.toStdString(), "next"} << 2;
  QTest::newRow("a longer line keeps its first megabyte")
      << mega + "tail\r\nnext\n" << 2 << Lines{mega.toStdString(), "next"} << 2;
  // Lines that start past the file's first 2 MiB read as past the end.
  const QByteArray three(3 << 20, 'n');
  QTest::newRow("nothing read past 2 MiB")
      << "first\n" + three + "\nlast\n" << 3 << Lines{"first", std::string(1 << 20, 'n'), ""} << 2;
  // A bound that falls inside a letter cuts before it, so the line still
  // reads as UTF-8.
  const QByteArray letter("\xCA\xBB");  // U+02BB, as in "oʻsish"
  QTest::newRow("a line cut inside a letter") << QByteArray((1 << 20) - 1, 'm') + letter + "\nnext\n" << 2
                                             << Lines{std::string((1 << 20) - 1, 'm'), "next"} << 2;
  QTest::newRow("a line cut inside a four-byte letter")
      << QByteArray((1 << 20) - 2, 'm') + "\xF0\x9F\x93\x88\n" << 1
      << Lines{std::string((1 << 20) - 2, 'm')} << 1;
  const QByteArray half((3 << 19) + 1, 'h');  // 1.5 MiB and its LF
  const qsizetype rest = (2 << 20) - half.size() - 1;
  QTest::newRow("the file's bound inside a letter")
      << half + "\n" + letter + QByteArray(rest - 3, 'b') + letter + "c\n" << 2
      << Lines{std::string(1 << 20, 'h'), (letter + QByteArray(rest - 3, 'b')).toStdString()} << 2;
}

void tst_phrases::reader() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, n);
  QFETCH(Lines, lines);
  QFETCH(int, held);
  Write("f.txt", bytes);
  const std::vector<std::string> read = ReadPhraseLines("f.txt", n);
  QCOMPARE(read, lines);
  // A file in UTF-8 gives lines in UTF-8, wherever a bound cuts them.
  auto isUtf8 = [](QByteArrayView text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(text);
    return !utf8.hasError();
  };
  if (isUtf8(bytes))
    for (const std::string& line : read)
      QVERIFY(isUtf8(QByteArrayView(line.data(), qsizetype(line.size()))));
  QCOMPARE(ReadPhraseLines("f.txt", n, [](int, std::string&&) {}), held);
}

void tst_phrases::errors_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("text");
  QTest::newRow("missing") << "missing" << "File not found";
  QTest::newRow("missing folder") << "folder" << "Invalid filename";
  QTest::newRow("directory") << "directory" << "File access denied";
#ifndef _WIN32  // Windows has no FIFO that blocks, no /dev, no mode bits
  QTest::newRow("FIFO") << "fifo" << "I/O error 5";
  QTest::newRow("device") << "device" << "I/O error 5";
  if (geteuid() != 0)  // root reads every file
    QTest::newRow("no read permission") << "unreadable" << "File access denied";
#endif
}

void tst_phrases::errors() {
  QFETCH(QString, kind);
  QFETCH(QString, text);
  std::string name = "p.txt";
  if (kind == "folder") name = "nowhere/p.txt";
  if (kind == "directory") QDir().mkdir("p.txt");
#ifndef _WIN32
  if (kind == "fifo") QVERIFY(mkfifo("p.txt", 0600) == 0);
  if (kind == "device") name = "/dev/zero";
  if (kind == "unreadable") {
    Write("p.txt", "x\n");
    chmod("p.txt", 0);
  }
#endif
  QString error;
  try {
    ReadPhraseLines(name, 3);
  } catch (const EInOutError& e) {
    error = e.what();
  }
  QCOMPARE(error, text);
  QDir().rmdir("p.txt");
  QFile::remove("p.txt");
}

// Bytes that are not UTF-8 read in the code page that older editors save
// as "ANSI": Windows-1252 on Linux; on Windows the system's own, which
// the caller names in ZARVO_ANSI_CODE_PAGE (the Windows build runs this
// on a Western and on a Cyrillic system).
void tst_phrases::display_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  const int codePage = qEnvironmentVariableIsSet("ZARVO_ANSI_CODE_PAGE")
                           ? qEnvironmentVariableIntValue("ZARVO_ANSI_CODE_PAGE")
                           : 1252;
  QTest::newRow("ascii") << QByteArray("to export") << "to export";
  QTest::newRow("utf-8") << QByteArray("o\xCA\xBBsish") << QString::fromUtf8("o\u02BBsish");
  const QByteArray western("caf\xE9 \x93ok\x94");
  const QByteArray cyrillic("\xC8\xEC\xEF\xEE\xF0\xF2 \xFD\xEA\xF1\xEF\xEE\xF0\xF2");
  if (codePage == 1252) {
    QTest::newRow("windows-1252") << western << QString::fromUtf8("café “ok”");
    QTest::newRow("windows-1251 on a western system")
        << cyrillic << QString::fromUtf8("Èìïîðò ýêñïîðò");
  } else if (codePage == 1251) {
    QTest::newRow("windows-1251") << cyrillic << QString::fromUtf8("Импорт экспорт");
    QTest::newRow("windows-1252 on a cyrillic system")
        << western << QString::fromUtf8("cafй “ok”");
  } else {
    QFAIL(qPrintable(QStringLiteral("no cases for code page %1").arg(codePage)));
  }
}

// As Step 1 shows a line of a file.
void tst_phrases::display() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  Write("p.txt", bytes + "\r\n" + bytes);
  const Lines lines = ReadPhraseLines("p.txt", 2);
  QCOMPARE(PhraseText(lines[0]), text);
  QCOMPARE(PhraseText(lines[1]), text);
  QFile::remove("p.txt");
}

void tst_phrases::missingFileOrder() {
  Write("1.txt", "u1\nu2\n");
  Write("2.txt", "e1\n");
  LoadTopicPhrases(1);
  QCOMPARE(UzbekPhrases[1], std::string("u1"));
  QCOMPARE(EnglishPhrases[1], std::string("e1"));
  QCOMPARE(EnglishPhrases[2], std::string(""));
  // English missing: the Uzbek list has changed, the English has not.
  Write("1.txt", "new\n");
  QFile::remove("2.txt");
  QVERIFY_THROWS_EXCEPTION(EInOutError, LoadTopicPhrases(1));
  QCOMPARE(UzbekPhrases[1], std::string("new"));
  QCOMPARE(EnglishPhrases[1], std::string("e1"));
  // Uzbek missing: neither list changes.
  QFile::remove("1.txt");
  Write("2.txt", "other\n");
  QVERIFY_THROWS_EXCEPTION(EInOutError, LoadTopicPhrases(1));
  QCOMPARE(UzbekPhrases[1], std::string("new"));
  QCOMPARE(EnglishPhrases[1], std::string("e1"));
}

// The shipped vocabulary: each file has exactly its topic's count of
// non-empty lines, is UTF-8 without a byte-order mark, and a topic repeats
// no line.
void tst_phrases::shippedLessons() {
  for (int topic = 1; topic <= 12; ++topic) {
    const int n = Topics()[static_cast<size_t>(topic - 1)].phraseCount;
    for (const std::string& name : {UzbekFileName(topic), EnglishFileName(topic)}) {
      QFile file(support::LessonsDir() + "/" + QString::fromStdString(name));
      QVERIFY2(file.open(QIODevice::ReadOnly), name.c_str());
      const QByteArray bytes = file.readAll();
      QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), name.c_str());
      QStringDecoder utf8(QStringDecoder::Utf8);
      const QString text = utf8(bytes);
      QVERIFY2(!utf8.hasError(), name.c_str());
      QStringList lines = text.split('\n');
      if (lines.last().isEmpty()) lines.removeLast();
      QVERIFY2(lines.size() == n, qPrintable(QString("%1: %2 lines").arg(name.c_str()).arg(lines.size())));
      QVERIFY2(!lines.contains(QString()), name.c_str());
      QVERIFY2(QSet<QString>(lines.begin(), lines.end()).size() == n, name.c_str());
    }
  }
}

// The spelling list's rules on small files: whole words, "*" for any
// letters, apostrophes inside words, any case, each language its own.
void tst_phrases::spelling_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<bool>("uzbek");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("faults");
  const QString list = QStringLiteral(
      "# a comment\n"
      "uz byudjet: budjet*\n"
      "uz oʻ: *o'*\n"
      "en labour: labor labors\n"
      "en percent: per_cent\n");
  QTest::newRow("kept form") << list << true << QStringLiteral("byudjet kamomadi\nbyudjetni")
                             << QStringList();
  QTest::newRow("variant, line named")
      << list << true << QStringLiteral("soliq\nbudjet kamomadi")
      << QStringList{QStringLiteral("f.txt:2: budjet (keep: byudjet)")};
  QTest::newRow("any ending, any case")
      << list << true << QStringLiteral("Budjetimiz")
      << QStringList{QStringLiteral("f.txt:1: Budjetimiz (keep: byudjet)")};
  QTest::newRow("apostrophe inside a word")
      << list << true << QStringLiteral("to'g'ri va toʻgʻri")
      << QStringList{QStringLiteral("f.txt:1: to'g'ri (keep: oʻ)")};
  QTest::newRow("whole words only") << list << false
                                    << QStringLiteral("a laboratory of laborious work") << QStringList();
  QTest::newRow("English rule in an English file")
      << list << false << QStringLiteral("labor relations")
      << QStringList{QStringLiteral("f.txt:1: labor (keep: labour)")};
  QTest::newRow("two words as one variant")
      << list << false << QStringLiteral("6 percent\nby 6 per  cent")
      << QStringList{QStringLiteral("f.txt:2: per  cent (keep: percent)")};
  QTest::newRow("English rule not in an Uzbek file")
      << list << true << QStringLiteral("labor") << QStringList();
}

void tst_phrases::spelling() {
  QFETCH(QString, list);
  QFETCH(bool, uzbek);
  QFETCH(QString, text);
  QFETCH(QStringList, faults);
  QString error;
  const auto rules = ReadSpellingList(list, &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
  QCOMPARE(SpellingFaults(rules, QStringLiteral("f.txt"), uzbek, text), faults);
}

// The shipped phrase files keep the shipped list's spellings.
void tst_phrases::shippedSpelling() {
  QFile file(support::LessonsDir() + "/spelling.txt");
  QVERIFY(file.open(QIODevice::ReadOnly));
  QString error;
  const auto rules = ReadSpellingList(QString::fromUtf8(file.readAll()), &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
  QVERIFY(rules.size() > 20);
  QStringList faults;
  for (int topic = 1; topic <= 12; ++topic)
    for (const bool uzbek : {true, false}) {
      const QString name = QString::fromStdString(uzbek ? UzbekFileName(topic)
                                                        : EnglishFileName(topic));
      QFile phrases(support::LessonsDir() + "/" + name);
      QVERIFY2(phrases.open(QIODevice::ReadOnly), qPrintable(name));
      faults << SpellingFaults(rules, name, uzbek, QString::fromUtf8(phrases.readAll()));
    }
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Cards with two answers on small files: the English line as a whole, the
// Uzbek headword sense by sense, told apart only by a parenthesis.
void tst_phrases::twoAnswers_data() {
  QTest::addColumn<QStringList>("english");
  QTest::addColumn<QStringList>("uzbek");
  QTest::addColumn<QStringList>("faults");
  QTest::newRow("all apart") << QStringList{"raw materials", "natural resources"}
                             << QStringList{"xomashyo", "tabiiy resurslar"} << QStringList();
  QTest::newRow("one English line twice")
      << QStringList{"raw materials", "natural resources", "Raw  materials"}
      << QStringList{"xomashyo", "tabiiy resurslar", "xomashyo resurslari"}
      << QStringList{"English \"raw materials\": 2.txt:1, 2.txt:3"};
  QTest::newRow("one verb with two examples")
      << QStringList{"set up — They set up a company.", "set up — Set up a meeting."}
      << QStringList{"tashkil etmoq (kompaniya) — Ular kompaniya tashkil etishdi.",
                     "uyushtirmoq — Uchrashuv uyushtiring."}
      << QStringList();
  QTest::newRow("one headword, with and without an example")
      << QStringList{"to reach an agreement", "thrash out — We thrashed out a deal."}
      << QStringList{"kelishuvga erishmoq", "Kelishuvga erishmoq — Kelishuvga erishdik."}
      << QStringList{"Uzbek \"kelishuvga erishmoq\": 1.txt:1, 1.txt:2"};
  QTest::newRow("a sense inside a list")
      << QStringList{"carry out — We carried out a survey.", "put on — We put on a show."}
      << QStringList{"amalga oshirmoq, oʻtkazmoq — Soʻrovnoma oʻtkazdik.",
                     "oʻtkazmoq — Koʻrgazma oʻtkazamiz."}
      << QStringList{"Uzbek \"oʻtkazmoq\": 1.txt:1, 1.txt:2"};
  QTest::newRow("told apart by a parenthesis")
      << QStringList{"to reach an agreement", "thrash out — We thrashed out a deal.",
                     "set aside — The court set aside the decision.",
                     "call off — The strike was called off."}
      << QStringList{"kelishuvga erishmoq",
                     "(uzoq bahsdan soʻng) kelishuvga erishmoq — Kelishuvga erishdik.",
                     "bekor qilmoq (sud qarorini) — Sud qarorni bekor qildi.",
                     "bekor qilmoq (rejalashtirilgan ishni) — Ish tashlash bekor qilindi."}
      << QStringList();
  QTest::newRow("a comma inside a parenthesis")
      << QStringList{"put in — She puts in long hours.", "save — We save time and money."}
      << QStringList{"(vaqt, mehnat) sarflamoq — Koʻp vaqt sarflaydi.",
                     "(vaqt, pul) tejamoq — Vaqt va pulni tejaymiz."}
      << QStringList();
  QTest::newRow("three pairs, both languages")
      << QStringList{"draw up — A.", "draw up — A.", "enter into — B."}
      << QStringList{"tuzmoq — A.", "tayyorlamoq — A.",
                     "tuzmoq, kirishmoq (muzokaralarga) — B."}
      << QStringList{"English \"draw up — A.\": 2.txt:1, 2.txt:2",
                     "Uzbek \"tuzmoq\": 1.txt:1, 1.txt:3"};
}

void tst_phrases::twoAnswers() {
  QFETCH(QStringList, english);
  QFETCH(QStringList, uzbek);
  QFETCH(QStringList, faults);
  std::vector<Pair> pairs;
  for (qsizetype i = 0; i < english.size(); ++i)
    pairs.push_back({QStringLiteral("2.txt:%1").arg(i + 1), QStringLiteral("1.txt:%1").arg(i + 1),
                     english[i], uzbek[i]});
  QCOMPARE(TwoAnswers(pairs), faults);
}

// Over all topics, each English line and each Uzbek sense is on one card.
void tst_phrases::shippedOneAnswer() {
  std::vector<Pair> pairs;
  for (int topic = 1; topic <= 12; ++topic) {
    const QString names[2] = {QString::fromStdString(EnglishFileName(topic)),
                              QString::fromStdString(UzbekFileName(topic))};
    QStringList lines[2];
    for (int i = 0; i < 2; ++i) {
      QFile file(support::LessonsDir() + "/" + names[i]);
      QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(names[i]));
      lines[i] = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }
    const int n = Topics()[static_cast<size_t>(topic - 1)].phraseCount;
    QVERIFY(lines[0].size() >= n && lines[1].size() >= n);
    for (int i = 0; i < n; ++i)
      pairs.push_back({QStringLiteral("%1:%2").arg(names[0]).arg(i + 1),
                       QStringLiteral("%1:%2").arg(names[1]).arg(i + 1), lines[0][i], lines[1][i]});
  }
  const QStringList faults = TwoAnswers(pairs);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

ZARVO_TEST_MAIN(tst_phrases)
#include "tst_phrases.moc"
