// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// zarvo-decks OUTDIR [LESSONS]: the phrase pairs of a lessons folder as
// decks for Anki (zarvo.apkg, zarvo.txt) and for KWordQuiz and Parley
// (zarvo.kvtml). All three are written under temporary names inside
// OUTDIR and renamed only when all three are complete, so a fault leaves
// no deck behind, nor an old deck replaced by part of a new one.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Deck.h"
#include "Writers.h"

namespace {

constexpr const char* kUsage = "usage: zarvo-decks OUTDIR [LESSONS]\n";

// Seconds since 1970 for the stamps inside the package: SOURCE_DATE_EPOCH
// where the build sets it, for the same bytes on every build, else now.
qint64 StampTime() {
  bool ok = false;
  const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
  return ok && epoch > 0 ? epoch : QDateTime::currentSecsSinceEpoch();
}

int Fail(const QString& message) {
  std::fprintf(stderr, "zarvo-decks: %s\n", message.toLocal8Bit().constData());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (QByteArray(argv[1]) == "--help" || QByteArray(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 2 || argc > 3 || argv[1][0] == '-' || argv[1][0] == '\0' ||
      (argc == 3 && (argv[2][0] == '-' || argv[2][0] == '\0'))) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const QString out = QFile::decodeName(argv[1]);
  const std::string lessons = argc == 3 ? argv[2] : ".";
  try {
    const auto topics = decks::ReadTopics(lessons);
    if (!QDir().mkpath(out)) return Fail(out + QStringLiteral(": cannot make the folder"));
    QTemporaryDir scratch(QDir(out).filePath(QStringLiteral(".zarvo-decks-XXXXXX")));
    if (!scratch.isValid()) return Fail(out + QStringLiteral(": ") + scratch.errorString());
    const QStringList names{QStringLiteral("zarvo.apkg"), QStringLiteral("zarvo.txt"),
                            QStringLiteral("zarvo.kvtml")};
    decks::WriteApkg(scratch.filePath(names[0]), scratch.path(), topics, StampTime());
    decks::WriteAnkiText(scratch.filePath(names[1]), topics);
    decks::WriteKvtml(scratch.filePath(names[2]), topics);
    for (const QString& name : names) {
      const QString target = QDir(out).filePath(name);
      // rename(2) replaces an older deck in one step.
      if (std::rename(QFile::encodeName(scratch.filePath(name)).constData(),
                      QFile::encodeName(target).constData()) != 0)
        return Fail(target + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    }
  } catch (const decks::DeckError& e) {
    return Fail(QString::fromStdString(e.what()));
  }
  return 0;
}
