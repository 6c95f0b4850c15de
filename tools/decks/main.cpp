// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// zarvo-decks OUTDIR [LESSONS]: the phrase pairs of a lessons folder as
// decks for Anki (zarvo.apkg, zarvo.txt) and for KWordQuiz and Parley
// (zarvo.kvtml). All three are written in a scratch folder inside OUTDIR
// and put in place only when all three are complete, all three or none,
// so a fault or a signal leaves no deck behind, nor an old deck beside
// new ones.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>
#include <unistd.h>

#include "Deck.h"
#include "Hold.h"
#include "Writers.h"

using decks::Stopped;

namespace {

constexpr const char* kUsage = "usage: zarvo-decks OUTDIR [LESSONS]\n";

// Seconds since 1970 for the stamps inside the package: SOURCE_DATE_EPOCH
// where the build sets it, for the same bytes on every build, else now.
qint64 StampTime() {
  bool ok = false;
  const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
  return ok && epoch > 0 ? epoch : QDateTime::currentSecsSinceEpoch();
}

void Say(const QString& message) {
  std::fprintf(stderr, "zarvo-decks: %s\n", message.toLocal8Bit().constData());
}

int Fail(const QString& message) {
  Say(message);
  return 1;
}

// A file's name as the system's file calls take it: UTF-16 on Windows,
// UTF-8 on Linux, where Qt takes every name as UTF-8 too.
std::filesystem::path NativePath(const QString& name) {
  return std::filesystem::path(name.toStdU16String());
}

QString ErrorText(const std::error_code& error) {
  return QString::fromLocal8Bit(error.message().c_str());
}

// For the deck tests: with ZARVO_DECKS_TEST_PAUSE set, the run says
// "paused" and waits for the end of its standard input once the three
// decks are complete in the scratch folder, so a test sends a signal at
// a known step.
void TestPause() {
  if (qEnvironmentVariableIsEmpty("ZARVO_DECKS_TEST_PAUSE")) return;
  std::fputs("paused\n", stderr);
  char byte;
  ssize_t got;
  do got = read(STDIN_FILENO, &byte, 1);
  while (got > 0 || (got < 0 && errno == EINTR));
}

// Puts the decks `names` of `scratch` in place in `out`, all or none.
// Each older deck is first kept in the scratch folder: as a second name
// of the same file where the file system has links, so it stays in place
// until its new deck replaces it, else moved there. When a deck cannot go
// in place, every older deck goes back and no new one stays. Returns what
// went wrong, or nothing.
QString Replace(const QString& out, QTemporaryDir& scratch, const QStringList& names) {
  namespace fs = std::filesystem;
  struct Deck {
    QString target, older;
    bool kept = false, placed = false;
  };
  std::vector<Deck> done;
  QString failure;
  std::error_code error;
  for (const QString& name : names) {
    Deck deck{QDir(out).filePath(name), scratch.filePath(QStringLiteral("older-") + name)};
    const fs::path target = NativePath(deck.target), older = NativePath(deck.older);
    // A folder of the deck's name is no deck to keep: putting the deck in
    // its place fails below, and the folder stays as it is.
    const fs::file_status status = fs::symlink_status(target, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
      fs::create_hard_link(target, older, error);
      if (error) fs::rename(target, older, error);
      deck.kept = !error;
      if (!deck.kept) failure = deck.target + QStringLiteral(": ") + ErrorText(error);
    }
    if (failure.isEmpty()) {
      fs::rename(NativePath(scratch.filePath(name)), target, error);
      deck.placed = !error;
      if (!deck.placed) failure = deck.target + QStringLiteral(": ") + ErrorText(error);
    }
    done.push_back(deck);
    if (!failure.isEmpty()) break;
  }
  if (failure.isEmpty()) return failure;
  for (const Deck& deck : done) {
    if (!deck.kept) {
      if (deck.placed) fs::remove(NativePath(deck.target), error);
    } else if (fs::rename(NativePath(deck.older), NativePath(deck.target), error); error) {
      // The older deck cannot go back: it stays where it was kept.
      scratch.setAutoRemove(false);
      failure += QStringLiteral("; the older deck is kept as ") + deck.older;
    }
  }
  return failure;
}

int Run(const QString& out, const std::string& lessons) {
  const auto topics = decks::ReadTopics(lessons, [](const std::string& note) {
    Say(QString::fromStdString(note));
  });
  if (const int status = Stopped()) return status;
  if (!QDir().mkpath(out)) return Fail(out + QStringLiteral(": cannot make the folder"));
  QTemporaryDir scratch(QDir(out).filePath(QStringLiteral(".zarvo-decks-XXXXXX")));
  if (!scratch.isValid()) return Fail(out + QStringLiteral(": ") + scratch.errorString());
  const qint64 time = StampTime();
  const std::vector<std::pair<QString, std::function<void(const QString&)>>> writers{
      {QStringLiteral("zarvo.apkg"),
       [&](const QString& path) { decks::WriteApkg(path, scratch.path(), topics, time); }},
      {QStringLiteral("zarvo.txt"), [&](const QString& path) { decks::WriteAnkiText(path, topics); }},
      {QStringLiteral("zarvo.kvtml"), [&](const QString& path) { decks::WriteKvtml(path, topics); }}};
  QStringList names;
  for (const auto& [name, write] : writers) names << name;
  for (const auto& [name, write] : writers) {
    // A fault is told with the deck asked for, not the scratch file.
    try {
      write(scratch.filePath(name));
    } catch (const decks::DeckError& e) {
      return Fail(QDir(out).filePath(name) + QStringLiteral(": ") + QString::fromStdString(e.what()));
    }
    if (const int status = Stopped()) return status;
  }
  TestPause();
  if (const int status = Stopped()) return status;
  const QString failure = Replace(out, scratch, names);
  return failure.isEmpty() ? 0 : Fail(failure);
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
  decks::HoldStops();
  int status = 1;
  try {
    status = Run(QFile::decodeName(argv[1]), argc == 3 ? argv[2] : ".");
  } catch (const decks::DeckError& e) {
    status = Fail(QString::fromStdString(e.what()));
  }
  // The scratch folder is gone.
  return decks::ReleaseStops(status);
}
