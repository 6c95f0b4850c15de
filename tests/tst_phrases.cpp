// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The phrase-file reader at the byte level, its errors, the display of
// entries, and the order of LoadTopicPhrases when a file is missing.
#include <QStringDecoder>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include "Support.h"
#include "step1/PhraseFile.h"

using Lines = std::vector<std::string>;
Q_DECLARE_METATYPE(Lines)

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
}

void tst_phrases::reader() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, n);
  QFETCH(Lines, lines);
  QFETCH(int, held);
  Write("f.txt", bytes);
  QCOMPARE(ReadPhraseLines("f.txt", n), lines);
  QCOMPARE(ReadPhraseLines("f.txt", n, [](int, std::string&&) {}), held);
}

void tst_phrases::errors_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("text");
  QTest::newRow("missing") << "missing" << "File not found";
  QTest::newRow("missing folder") << "folder" << "Invalid filename";
  QTest::newRow("directory") << "directory" << "File access denied";
  QTest::newRow("FIFO") << "fifo" << "I/O error 5";
  QTest::newRow("device") << "device" << "I/O error 5";
  if (geteuid() != 0)  // root reads every file
    QTest::newRow("no read permission") << "unreadable" << "File access denied";
}

void tst_phrases::errors() {
  QFETCH(QString, kind);
  QFETCH(QString, text);
  std::string name = "p.txt";
  if (kind == "folder") name = "nowhere/p.txt";
  if (kind == "directory") QDir().mkdir("p.txt");
  if (kind == "fifo") QVERIFY(mkfifo("p.txt", 0600) == 0);
  if (kind == "device") name = "/dev/zero";
  if (kind == "unreadable") {
    Write("p.txt", "x\n");
    chmod("p.txt", 0);
  }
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

void tst_phrases::display_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("ascii") << QByteArray("to export") << "to export";
  QTest::newRow("utf-8") << QByteArray("o\xCA\xBBsish") << QString::fromUtf8("o\u02BBsish");
  QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x93ok\x94") << QString::fromUtf8("café “ok”");
}

void tst_phrases::display() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QCOMPARE(PhraseText(bytes.toStdString()), text);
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

ZARVO_TEST_MAIN(tst_phrases)
#include "tst_phrases.moc"
