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
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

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

void Say(const QString& message) {
  std::fprintf(stderr, "zarvo-decks: %s\n", message.toLocal8Bit().constData());
}

int Fail(const QString& message) {
  Say(message);
  return 1;
}

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The signals that end a run (Ctrl-C, kill, a closed terminal) are held
// while it runs and looked at between its steps, so the scratch folder is
// always removed and a replacement never stops half done. A signal the
// run was started to ignore stays ignored.
sigset_t HoldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
      sigaddset(&held, signal);
  }
  pthread_sigmask(SIG_BLOCK, &held, nullptr);
  return held;
}

// The held signal that came, or 0: the run stops at its next step, with
// the status of a program the signal ended.
int Stopped(const sigset_t& held) {
  sigset_t pending;
  if (sigpending(&pending) != 0) return 0;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    if (sigismember(&held, signal) && sigismember(&pending, signal)) return 128 + signal;
  return 0;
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
  struct Deck {
    QByteArray target, older;
    bool kept = false, placed = false;
  };
  std::vector<Deck> done;
  QString failure;
  for (const QString& name : names) {
    const QString target = QDir(out).filePath(name);
    Deck deck{QFile::encodeName(target),
              QFile::encodeName(scratch.filePath(QStringLiteral("older-") + name))};
    struct stat info {};
    // A folder of the deck's name is no deck to keep: putting the deck in
    // its place fails below, and the folder stays as it is.
    if (lstat(deck.target.constData(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      deck.kept = link(deck.target.constData(), deck.older.constData()) == 0 ||
                  std::rename(deck.target.constData(), deck.older.constData()) == 0;
      if (!deck.kept) failure = target + QStringLiteral(": ") + ErrnoText();
    }
    if (failure.isEmpty()) {
      deck.placed = std::rename(QFile::encodeName(scratch.filePath(name)).constData(),
                                deck.target.constData()) == 0;
      if (!deck.placed) failure = target + QStringLiteral(": ") + ErrnoText();
    }
    done.push_back(deck);
    if (!failure.isEmpty()) break;
  }
  if (failure.isEmpty()) return failure;
  for (const Deck& deck : done) {
    if (!deck.kept) {
      if (deck.placed) unlink(deck.target.constData());
    } else if (std::rename(deck.older.constData(), deck.target.constData()) != 0) {
      // The older deck cannot go back: it stays where it was kept.
      scratch.setAutoRemove(false);
      failure += QStringLiteral("; the older deck is kept as ") + QFile::decodeName(deck.older);
    }
  }
  return failure;
}

int Run(const QString& out, const std::string& lessons, const sigset_t& held) {
  const auto topics = decks::ReadTopics(lessons, [](const std::string& note) {
    Say(QString::fromStdString(note));
  });
  if (const int status = Stopped(held)) return status;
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
    if (const int status = Stopped(held)) return status;
  }
  TestPause();
  if (const int status = Stopped(held)) return status;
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
  const sigset_t held = HoldSignals();
  int status = 1;
  try {
    status = Run(QFile::decodeName(argv[1]), argc == 3 ? argv[2] : ".", held);
  } catch (const decks::DeckError& e) {
    status = Fail(QString::fromStdString(e.what()));
  }
  // The scratch folder is gone: a signal held meanwhile ends the program
  // now, as it would have at once.
  pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
  return status;
}
