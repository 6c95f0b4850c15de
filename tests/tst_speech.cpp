// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// "Listen" in Step 1's phrase view, on a fake voice: what is spoken for a
// plain pair and a topic 12 line, the slower second press, the stop when
// the page turns or the view is left, the muted look where no voice
// speaks; the choice of a Windows voice by its languages over Windows'
// two lists, and of a speech-dispatcher module that speaks English; every
// Stop answered by one Stopped, on each speaker; the worker that both
// systems' speakers share, on a fake system; on Linux, a voice added to a
// speech-dispatcher restarted while the program runs.
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "Program.h"
#include "voice/WorkerSpeaker.h"

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#endif

using support::Click;
using support::ClickOn;
using support::Program;

namespace {

// Records what it is asked; a voice may appear at the next look.
class FakeSpeaker : public voice::Speaker {
 public:
  struct Said {
    QString text;
    double rate;
  };
  std::vector<Said> said;
  int stops = 0;
  bool available = true;
  bool appearsOnLook = false;

  bool Available() const override { return available; }
  void Say(const QString& text, double rate) override {
    if (!available && appearsOnLook) {
      available = true;
      emit AvailableChanged(true);
    }
    if (available) said.push_back({text, rate});
  }
  void Stop() override {
    ++stops;
    QMetaObject::invokeMethod(this, &Speaker::Stopped, Qt::QueuedConnection);
  }
};

// What a fake system's worker was asked, shared with the test: the worker
// is detached and may outlive its speaker.
struct FakeSystem {
  std::mutex mutex;
  std::condition_variable released;
  QStringList calls;
  int tries = 1;
  int failures = 0;   // phrases that fail before one is spoken
  bool held = false;  // Connect waits while set

  void Log(const QString& call) {
    const std::lock_guard lock(mutex);
    calls << call;
  }
  QStringList Calls() {
    const std::lock_guard lock(mutex);
    return calls;
  }
  void Release() {
    const std::lock_guard lock(mutex);
    held = false;
    released.notify_all();
  }
};

class FakeSpeechWorker : public voice::SpeechWorker {
 public:
  explicit FakeSpeechWorker(std::shared_ptr<FakeSystem> system) : system_(std::move(system)) {}
  ~FakeSpeechWorker() override { system_->Log("end"); }

  bool Connect() override {
    SetConnecting(true);
    {
      std::unique_lock lock(system_->mutex);
      system_->calls << "connect";
      system_->released.wait(lock, [this] { return !system_->held; });
    }
    SetConnecting(false);
    return true;
  }
  bool Say(const QString& text, double) override {
    const std::lock_guard lock(system_->mutex);
    system_->calls << "say " + text;
    return system_->failures-- <= 0;
  }
  void Silence() override { system_->Log("silence"); }
  void HangUp() override { system_->Log("hang up"); }
  int Tries() const override { return system_->tries; }

 private:
  std::shared_ptr<FakeSystem> system_;
};

std::unique_ptr<voice::WorkerSpeaker> MakeWorkerSpeaker(const std::shared_ptr<FakeSystem>& system) {
  return std::make_unique<voice::WorkerSpeaker>([system] { return std::make_unique<FakeSpeechWorker>(system); });
}

// Gives Step 1 a fake voice and keeps a view of it.
struct Voice {
  FakeSpeaker* fake = nullptr;
  int made = 0;
  explicit Voice(bool available = true, bool appearsOnLook = false) {
    step1->MakeSpeaker = [this, available, appearsOnLook] {
      auto speaker = std::make_unique<FakeSpeaker>();
      speaker->available = available;
      speaker->appearsOnLook = appearsOnLook;
      fake = speaker.get();
      ++made;
      return speaker;
    };
  }
};

void ChooseTopic(int topic) {
  step1->Show();
  QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(step1)));
  Click(step1, step1->HotSpot(topic)->BoundsRect().center());
  QVERIFY(step1->BitBtn1->Visible());
}

void Listen() { ClickOn(step1, step1->BitBtn1); }

// The arrows as a learner uses them: onto the plain picture, which lights
// up, and a click on the lit one.
const QPoint kLeftArrow(70, 255), kRightArrow(720, 255);
void Next() {
  support::Move(step1, kRightArrow);
  Click(step1, kRightArrow);
}
void Previous() {
  support::Move(step1, kLeftArrow);
  Click(step1, kLeftArrow);
}

// Line `line` of a shipped English phrase file.
QString EnglishLine(const QString& file, int line) {
  QFile phrases(support::LessonsDir() + "/" + file);
  if (!phrases.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(phrases.readAll()).split('\n').value(line - 1).trimmed();
}

#ifndef Q_OS_WIN
// A speech-dispatcher of the test's own on a Unix socket: it answers the
// client library's commands as the server does, with the output modules
// given (none of them has voices to list), and keeps every command (in
// capitals).
class FakeSpeechServer {
 public:
  QStringList modules;
  QStringList commands;

  FakeSpeechServer(const QString& path, QStringList offered) : modules(std::move(offered)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0)
      qFatal("the fake speech server cannot listen on %s", qPrintable(path));
    accepting_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    QObject::connect(accepting_.get(), &QSocketNotifier::activated, [this] { Accept(); });
  }
  ~FakeSpeechServer() {
    DropClients();
    accepting_.reset();
    ::close(listener_);
  }

  // Hangs up on every client, as a server that ends does.
  void DropClients() {
    for (auto& client : clients_) {
      client->notifier.reset();
      ::close(client->fd);
    }
    clients_.clear();
  }

 private:
  struct Client {
    int fd;
    QByteArray pending;
    bool text = false;  // between SPEAK and the line "."
    std::unique_ptr<QSocketNotifier> notifier;
  };

  void Accept() {
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    auto client = std::make_unique<Client>();
    client->fd = fd;
    client->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    Client* raw = client.get();
    QObject::connect(raw->notifier.get(), &QSocketNotifier::activated, [this, raw] { Read(raw); });
    clients_.push_back(std::move(client));
  }

  void Read(Client* client) {
    char buffer[4096];
    const ssize_t got = ::read(client->fd, buffer, sizeof buffer);
    if (got <= 0) {
      client->notifier->setEnabled(false);
      return;
    }
    client->pending.append(buffer, got);
    for (qsizetype end; (end = client->pending.indexOf("\r\n")) >= 0;) {
      const QByteArray line = client->pending.left(end);
      client->pending.remove(0, end + 2);
      const QByteArray answer = Answer(*client, QString::fromUtf8(line));
      if (!answer.isEmpty()) (void)!::write(client->fd, answer.constData(), size_t(answer.size()));
    }
  }

  QByteArray Answer(Client& client, const QString& line) {
    if (client.text) {
      if (line != QLatin1String(".")) return {};
      client.text = false;
      return "225-1\r\n225 OK MESSAGE QUEUED\r\n";
    }
    const QString command = line.toUpper();
    commands << command;
    if (command == "SPEAK") {
      client.text = true;
      return "230 OK RECEIVING DATA\r\n";
    }
    if (command == "LIST OUTPUT_MODULES") {
      QByteArray answer;
      for (const QString& module : modules) answer += "250-" + module.toUtf8() + "\r\n";
      return answer + "250 OK MODULE LIST SENT\r\n";
    }
    if (command == "GET OUTPUT_MODULE")
      return "251-" + modules.value(0).toUtf8() + "\r\n251 OK GET RETURNED\r\n";
    if (command == "LIST SYNTHESIS_VOICES") return "249 OK VOICE LIST SENT\r\n";
    if (command == "CANCEL SELF") return "210 OK CANCELED\r\n";
    if (command == "QUIT") return "231 HAPPY HACKING\r\n";
    return "200 OK\r\n";
  }

  int listener_ = -1;
  std::unique_ptr<QSocketNotifier> accepting_;
  std::vector<std::unique_ptr<Client>> clients_;
};

// The system's speaker talks to the fake server at path, and may start no
// real one: the server it would start reads DisableAutoSpawn and ends.
struct FakeSpeechSession {
  QTemporaryDir home;
  QByteArray config = qgetenv("XDG_CONFIG_HOME"), address = qgetenv("SPEECHD_ADDRESS");
  QString socket = home.filePath("speechd.sock");
  FakeSpeechSession() {
    QDir(home.path()).mkpath("speech-dispatcher");
    QFile conf(home.filePath("speech-dispatcher/speechd.conf"));
    if (conf.open(QIODevice::WriteOnly)) conf.write("DisableAutoSpawn\n");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(socket));
  }
  ~FakeSpeechSession() {
    qputenv("XDG_CONFIG_HOME", config);
    qputenv("SPEECHD_ADDRESS", address);
  }
};
#endif

}  // namespace

class tst_speech : public QObject {
  Q_OBJECT

 private slots:
  void spokenText_data();
  void spokenText();
  void voiceMadeOnceTheViewShows();
  void listenSpeaksThePhrase_data();
  void listenSpeaksThePhrase();
  void keyboardReachesListen();
  void secondPressSlower();
  void stopsWhenThePageTurns_data();
  void stopsWhenThePageTurns();
  void noVoiceMutedLook();
  void chooseVoice_data();
  void chooseVoice();
  void chooseVoiceOverBothLists_data();
  void chooseVoiceOverBothLists();
  void chooseSpeechModule_data();
  void chooseSpeechModule();
  void sapiRate();
  void systemVoiceUnderWine();
  void stopAnsweredOnce_data();
  void stopAnsweredOnce();
  void voiceAddedWhileRunning();
  void workerTriesPhrase_data();
  void workerTriesPhrase();
  void workerStopWhileConnecting();
};

void tst_speech::spokenText_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("spoken");
  QTest::newRow("plain pair") << "economic integration" << "economic integration";
  QTest::newRow("abbreviation read") << "free on board (FOB)" << "free on board (FOB)";
  QTest::newRow("verb and example")
      << "set up \u2014 They set up a new company in Tashkent last year."
      << "set up. They set up a new company in Tashkent last year.";
  QTest::newRow("mark left out")
      << "buy in (BrE) \u2014 We buy in most of our parts from China."
      << "buy in. We buy in most of our parts from China.";
  QTest::newRow("runs of blanks") << "  a   letter\tof credit " << "a letter of credit";
}

void tst_speech::spokenText() {
  QFETCH(QString, line);
  QFETCH(QString, spoken);
  QCOMPARE(voice::SpokenText(line), spoken);
}

void tst_speech::voiceMadeOnceTheViewShows() {
  Program program;
  Voice voice;
  step1->Show();
  QVERIFY(QTest::qWaitForWindowExposed(support::WindowOf(step1)));
  QCOMPARE(voice.made, 0);
  Click(step1, step1->HotSpot(1)->BoundsRect().center());
  QTRY_COMPARE(voice.made, 1);
  QVERIFY(!step1->BitBtn1->Muted());
  // Later topics and presses keep the one voice.
  ClickOn(step1, step1->Panel2);
  ChooseTopic(2);
  Listen();
  QCOMPARE(voice.made, 1);
  QCOMPARE(voice.fake->said.size(), size_t(1));
}

void tst_speech::listenSpeaksThePhrase_data() {
  QTest::addColumn<int>("topic");
  QTest::addColumn<int>("nexts");
  QTest::addColumn<QString>("expected");
  QTest::newRow("topic 3, pair 1") << 3 << 0 << EnglishLine("222.txt", 1);
  QTest::newRow("topic 3, pair 4") << 3 << 3 << EnglishLine("222.txt", 4);
  QTest::newRow("topic 12, pair 1")
      << 12 << 0 << "set up. They set up a new company in Tashkent last year.";
}

void tst_speech::listenSpeaksThePhrase() {
  QFETCH(int, topic);
  QFETCH(int, nexts);
  QFETCH(QString, expected);
  QVERIFY(!expected.isEmpty());
  Program program;
  Voice voice;
  ChooseTopic(topic);
  for (int i = 0; i < nexts; ++i) Next();
  QCOMPARE(step1->CurrentPhrase, nexts + 1);
  QTRY_VERIFY(voice.fake);
  QVERIFY(voice.fake->said.empty());  // never by itself
  Listen();
  QCOMPARE(voice.fake->said.size(), size_t(1));
  QCOMPARE(voice.fake->said[0].text, expected);
  QCOMPARE(voice.fake->said[0].rate, voice::Speaker::kNormalRate);
  QVERIFY(program.reports.texts.isEmpty());
}

void tst_speech::keyboardReachesListen() {
  Program program;
  Voice voice;
  ChooseTopic(3);
  QTRY_VERIFY(voice.fake);
  QWidget* button = step1->BitBtn1->Widget();
  QCOMPARE(button->accessibleName(), QString());  // the control answers readers
  QCOMPARE(step1->BitBtn1->AccessibleName(), QString("Listen"));
  step1->Widget()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(support::WindowOf(step1)));
  QTest::keyClick(step1->Widget(), Qt::Key_Tab);
  QTRY_VERIFY(button->hasFocus());
  QVERIFY(step1->BitBtn1->Hot());  // the focus lights it
  QTest::keyClick(button, Qt::Key_Space);
  QTest::keyClick(button, Qt::Key_Return);
  QTest::keyClick(button, Qt::Key_A);
  QCOMPARE(voice.fake->said.size(), size_t(2));
  // The pointer lights it too.
  button->clearFocus();
  QVERIFY(!step1->BitBtn1->Hot());
  support::Move(step1, support::CentreOf(step1->BitBtn1));
  QTRY_VERIFY(step1->BitBtn1->Hot());
  QCOMPARE(step1->BitBtn1->Shown().Path(), QString("step1/BitBtn1Hot.jpg"));
}

void tst_speech::secondPressSlower() {
  Program program;
  Voice voice;
  ChooseTopic(3);
  Listen();
  Listen();
  Listen();
  Next();  // the next phrase starts afresh
  Listen();
  Listen();
  const auto& said = voice.fake->said;
  QCOMPARE(said.size(), size_t(5));
  const double rates[] = {1.0, 0.7, 1.0, 1.0, 0.7};
  for (size_t i = 0; i < said.size(); ++i) QCOMPARE(said[i].rate, rates[i]);
  QCOMPARE(said[0].text, said[1].text);
  QVERIFY(said[3].text != said[0].text);
}

void tst_speech::stopsWhenThePageTurns_data() {
  QTest::addColumn<QString>("action");
  QTest::newRow("next") << "next";
  QTest::newRow("previous") << "previous";
  QTest::newRow("back") << "back";
  QTest::newRow("close") << "close";
}

void tst_speech::stopsWhenThePageTurns() {
  QFETCH(QString, action);
  Program program;
  Voice voice;
  ChooseTopic(3);
  Listen();
  Listen();  // slow
  const int stops = voice.fake->stops;
  if (action == "next") {
    Next();
  } else if (action == "previous") {
    Previous();
  } else if (action == "back") {
    ClickOn(step1, step1->Panel2);
    QVERIFY(!step1->BitBtn1->Visible());
  } else {
    step1->Close();
    QVERIFY(!step1->Visible());
    step1->Show();
  }
  QCOMPARE(voice.fake->stops, stops + 1);
  // What comes next is at the normal pace again.
  if (action == "back") ChooseTopic(3);
  Listen();
  QCOMPARE(voice.fake->said.back().rate, voice::Speaker::kNormalRate);
}

void tst_speech::noVoiceMutedLook() {
  Program program;
  Voice voice(false, false);
  ChooseTopic(3);
  QTRY_VERIFY(step1->BitBtn1->Muted());
  const QString why("No English voice is installed");
  QCOMPARE(step1->BitBtn1->Widget()->toolTip(), why);
  QCOMPARE(step1->BitBtn1->Widget()->accessibleDescription(), why);
  QCOMPARE(step1->BitBtn1->Shown().Path(), QString("step1/BitBtn1Muted.jpg"));
  Listen();
  QVERIFY(voice.fake->said.empty());
  QVERIFY(program.reports.texts.isEmpty());
  // Paging goes on as before.
  Next();
  QCOMPARE(step1->CurrentPhrase, 2);
  // A voice installed since is found at the next press, which speaks.
  voice.fake->appearsOnLook = true;
  Listen();
  QVERIFY(!step1->BitBtn1->Muted());
  QCOMPARE(step1->BitBtn1->Widget()->toolTip(), QString());
  QCOMPARE(step1->BitBtn1->Widget()->accessibleDescription(), QString());
  QCOMPARE(voice.fake->said.size(), size_t(1));
  QCOMPARE(voice.fake->said[0].text, EnglishLine("222.txt", 2));
  // A voice lost while the view shows mutes the button at once.
  voice.fake->available = false;
  emit voice.fake->AvailableChanged(false);
  QVERIFY(step1->BitBtn1->Muted());
}

void tst_speech::chooseVoice_data() {
  QTest::addColumn<QStringList>("languages");
  QTest::addColumn<int>("chosen");
  QTest::newRow("409") << QStringList{"409"} << 0;
  QTest::newRow("809;409") << QStringList{"809;409"} << 0;
  QTest::newRow("419") << QStringList{"419"} << -1;
  QTest::newRow("none") << QStringList{""} << -1;
  QTest::newRow("no voices") << QStringList{} << -1;
  QTest::newRow("US after British") << QStringList{"809", "419", "409"} << 2;
  QTest::newRow("British after Russian") << QStringList{"419", "809"} << 1;
  QTest::newRow("first of two US") << QStringList{"419", "409", "409"} << 1;
  QTest::newRow("not a number") << QStringList{"en-US", "c09"} << 1;
}

void tst_speech::chooseVoice() {
  QFETCH(QStringList, languages);
  QFETCH(int, chosen);
  QCOMPARE(voice::ChooseVoice(languages), chosen);
}

// Windows' two lists: the classic SAPI voices and the OneCore ones that
// Settings installs.
void tst_speech::chooseVoiceOverBothLists_data() {
  QTest::addColumn<QStringList>("classic");
  QTest::addColumn<QStringList>("oneCore");
  QTest::addColumn<int>("list");
  QTest::addColumn<int>("index");
  constexpr int none = voice::VoiceChoice::kNone, classic = voice::VoiceChoice::kClassic,
                oneCore = voice::VoiceChoice::kOneCore;
  QTest::newRow("US in OneCore only") << QStringList{} << QStringList{"409"} << oneCore << 0;
  QTest::newRow("US in OneCore, Russian classic")
      << QStringList{"419"} << QStringList{"419", "409"} << oneCore << 1;
  QTest::newRow("US classic, British OneCore")
      << QStringList{"409"} << QStringList{"809"} << classic << 0;
  QTest::newRow("British classic, US OneCore")
      << QStringList{"809"} << QStringList{"409"} << oneCore << 0;
  QTest::newRow("US in both: classic") << QStringList{"409"} << QStringList{"409"} << classic << 0;
  QTest::newRow("British in both: classic")
      << QStringList{"419", "809"} << QStringList{"c09"} << classic << 1;
  QTest::newRow("Australian OneCore only")
      << QStringList{"419"} << QStringList{"c09"} << oneCore << 0;
  QTest::newRow("Wine: one voice, no language") << QStringList{""} << QStringList{} << none << -1;
  QTest::newRow("no English anywhere")
      << QStringList{"419"} << QStringList{"407", "40c"} << none << -1;
}

void tst_speech::chooseVoiceOverBothLists() {
  QFETCH(QStringList, classic);
  QFETCH(QStringList, oneCore);
  QFETCH(int, list);
  QFETCH(int, index);
  const voice::VoiceChoice chosen = voice::ChooseVoice(classic, oneCore);
  QCOMPARE(int(chosen.list), list);
  QCOMPARE(chosen.index, index);
}

// speech-dispatcher's output modules: the current one where it speaks
// English, and no module known to speak English is asked for its voices
// (espeak-ng's list takes seconds).
void tst_speech::chooseSpeechModule_data() {
  QTest::addColumn<QString>("current");
  QTest::addColumn<QStringList>("modules");
  QTest::addColumn<QStringList>("listEnglish");  // the unknown ones with English voices
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QStringList>("asked");
  QTest::newRow("espeak-ng, never listed")
      << "espeak-ng" << QStringList{"espeak-ng"} << QStringList{} << "espeak-ng" << QStringList{};
  QTest::newRow("festival current beside espeak-ng")
      << "festival" << QStringList{"espeak-ng", "festival"} << QStringList{} << "festival"
      << QStringList{};
  QTest::newRow("only the dummy") << "dummy" << QStringList{"dummy"} << QStringList{} << ""
                                  << QStringList{};
  QTest::newRow("no modules") << "espeak-ng" << QStringList{} << QStringList{} << ""
                              << QStringList{};
  QTest::newRow("dummy current, espeak-ng beside")
      << "dummy" << QStringList{"dummy", "espeak-ng"} << QStringList{} << "espeak-ng"
      << QStringList{};
  QTest::newRow("Russian-only current, espeak-ng beside")
      << "rhvoice" << QStringList{"rhvoice", "espeak-ng"} << QStringList{} << "espeak-ng"
      << QStringList{"rhvoice"};
  QTest::newRow("unknown current with English")
      << "rhvoice" << QStringList{"espeak-ng", "rhvoice"} << QStringList{"rhvoice"} << "rhvoice"
      << QStringList{"rhvoice"};
  QTest::newRow("unknown ones only, the second English")
      << "cicero" << QStringList{"cicero", "voxin"} << QStringList{"voxin"} << "voxin"
      << QStringList{"cicero", "voxin"};
  QTest::newRow("current not among the modules")
      << "gone" << QStringList{"flite"} << QStringList{"gone"} << "flite" << QStringList{};
}

void tst_speech::chooseSpeechModule() {
  QFETCH(QString, current);
  QFETCH(QStringList, modules);
  QFETCH(QStringList, listEnglish);
  QFETCH(QString, chosen);
  QFETCH(QStringList, asked);
  QStringList listed;
  const QString module = voice::ChooseSpeechModule(current, modules, [&](const QString& name) {
    listed << name;
    return listEnglish.contains(name);
  });
  QCOMPARE(module, chosen);
  QCOMPARE(listed, asked);
}

void tst_speech::sapiRate() {
  QCOMPARE(voice::SapiRate(voice::Speaker::kNormalRate), 0);
  QCOMPARE(voice::SapiRate(voice::Speaker::kSlowRate), -3);
  QCOMPARE(voice::SapiRate(3.0), 10);
  QCOMPARE(voice::SapiRate(100.0), 10);
  QCOMPARE(voice::SapiRate(0.0), -10);
}

// The real SAPI seam under Wine: its one voice names no language and its
// Speak is not implemented, so the voice is unavailable and nothing hangs.
void tst_speech::systemVoiceUnderWine() {
  if (QSysInfo::productType() != QLatin1String("windows"))
    QSKIP("the Windows voice; Linux's is tested end to end with speech-dispatcher");
  auto speaker = voice::MakeSystemSpeaker();
  speaker->Say(QStringLiteral("Hello"), voice::Speaker::kNormalRate);
  speaker->Stop();
  // Wine keeps its own settings in the registry; Windows has no such key.
  const bool wine = !QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Wine"),
                               QSettings::NativeFormat).childGroups().isEmpty();
  if (!wine) QSKIP("a real Windows: its voice is heard, not tested here");
  QTRY_VERIFY(!speaker->Available());
}

// Every Stop is answered by one Stopped, never from inside Stop: on the
// silent speaker, and on the system's with no voice, with a voice saying
// nothing, and cut off mid-phrase (Linux: once the server has cancelled).
void tst_speech::stopAnsweredOnce_data() {
  QTest::addColumn<QString>("speaker");
  QTest::addColumn<bool>("speaking");
  QTest::addColumn<int>("stops");
  QTest::newRow("silent") << "silent" << false << 1;
  QTest::newRow("silent, twice") << "silent" << false << 2;
  QTest::newRow("system, no server") << "none" << false << 1;
  QTest::newRow("system, saying nothing") << "server" << false << 1;
  QTest::newRow("system, mid-phrase") << "server" << true << 1;
  QTest::newRow("system, mid-phrase, twice") << "server" << true << 2;
}

void tst_speech::stopAnsweredOnce() {
  QFETCH(QString, speaker);
  QFETCH(bool, speaking);
  QFETCH(int, stops);
  std::unique_ptr<voice::Speaker> made;
#ifdef Q_OS_WIN
  if (speaker == "server") QSKIP("speech-dispatcher's protocol: Linux");
  if (speaker != "silent") made = voice::MakeSystemSpeaker();
  auto cancels = [] { return 0; };
  const int expectedCancels = 0;
#else
  FakeSpeechSession session;
  std::optional<FakeSpeechServer> server;
  if (speaker == "server") server.emplace(session.socket, QStringList{"espeak-ng"});
  if (speaker != "silent") made = voice::MakeSystemSpeaker();
  auto cancels = [&] { return server ? int(server->commands.count("CANCEL SELF")) : 0; };
  const int expectedCancels = speaking ? 1 : 0;
  if (server) QTRY_VERIFY(server->commands.contains("SET SELF LANGUAGE EN-US"));
#endif
  if (!made) made = std::make_unique<voice::SilentSpeaker>();
  if (speaking) {
#ifndef Q_OS_WIN
    made->Say(QStringLiteral("Hello"), voice::Speaker::kNormalRate);
    QTRY_VERIFY(server->commands.contains("SPEAK"));
#endif
  }
  int stopped = 0, cancelsBefore = -1;
  QObject::connect(made.get(), &voice::Speaker::Stopped, [&] {
    ++stopped;
    if (cancelsBefore < 0) cancelsBefore = cancels();
  });
  for (int i = 0; i < stops; ++i) made->Stop();
  QCOMPARE(stopped, 0);
  QTRY_COMPARE(stopped, stops);
  // Never a second time.
  QTest::qWait(100);
  QCOMPARE(stopped, stops);
  QCOMPARE(cancelsBefore, expectedCancels);
  QCOMPARE(cancels(), expectedCancels);
  // The worker's connect that finds no server reads the environment the
  // session gives back as it ends: the case ends once it has given up.
  if (speaker == "none") QTRY_VERIFY(!made->Available());
}

// A server with only its dummy module, then restarted with espeak-ng while
// the program runs: the next press finds the voice and speaks.
void tst_speech::voiceAddedWhileRunning() {
#ifdef Q_OS_WIN
  QSKIP("speech-dispatcher: Linux");
#else
  FakeSpeechSession session;
  FakeSpeechServer server(session.socket, {"dummy"});
  auto speaker = voice::MakeSystemSpeaker();
  QTRY_VERIFY(!speaker->Available());
  QVERIFY(!server.commands.contains("SPEAK"));
  server.DropClients();
  server.modules = QStringList{"espeak-ng"};
  speaker->Say(QStringLiteral("Hello"), voice::Speaker::kNormalRate);
  QTRY_VERIFY(speaker->Available());
  QTRY_VERIFY(server.commands.contains("SPEAK"));
#endif
}

// A phrase whose voice fails is hung up and tried again with a voice
// connected again, as often as the system allows; the voice is lost once
// the tries run out. A Stop afterwards silences before it is answered.
void tst_speech::workerTriesPhrase_data() {
  QTest::addColumn<int>("tries");
  QTest::addColumn<int>("failures");
  QTest::addColumn<QStringList>("calls");
  QTest::addColumn<bool>("available");
  const QString say = "say Hello";
  QTest::newRow("spoken") << 1 << 0 << QStringList{"connect", say} << true;
  QTest::newRow("failed, one try") << 1 << 1 << QStringList{"connect", say, "hang up"} << false;
  QTest::newRow("failed once, two tries")
      << 2 << 1 << QStringList{"connect", say, "hang up", "connect", say} << true;
  QTest::newRow("failed twice, two tries")
      << 2 << 2 << QStringList{"connect", say, "hang up", "connect", say, "hang up"} << false;
}

void tst_speech::workerTriesPhrase() {
  QFETCH(int, tries);
  QFETCH(int, failures);
  QFETCH(QStringList, calls);
  QFETCH(bool, available);
  auto system = std::make_shared<FakeSystem>();
  system->tries = tries;
  system->failures = failures;
  auto speaker = MakeWorkerSpeaker(system);
  int stopped = 0;
  QObject::connect(speaker.get(), &voice::Speaker::Stopped, [&] { ++stopped; });
  speaker->Say(QStringLiteral("Hello"), voice::Speaker::kNormalRate);
  QTRY_COMPARE(system->Calls(), calls);
  speaker->Stop();
  // Stopped is queued after what the worker found about the voice.
  QTRY_COMPARE(stopped, 1);
  QCOMPARE(speaker->Available(), available);
  QCOMPARE(system->Calls(), calls + QStringList{"silence"});
  speaker.reset();
  QTRY_COMPARE(system->Calls(), (calls + QStringList{"silence", "end"}));
}

// While the worker waits for a connection that may never come, a Stop is
// answered at once and drops the phrase, and the speaker may end: the
// worker ends once the connect returns, and reports to no one.
void tst_speech::workerStopWhileConnecting() {
  auto system = std::make_shared<FakeSystem>();
  system->held = true;
  auto speaker = MakeWorkerSpeaker(system);
  int stopped = 0;
  QObject::connect(speaker.get(), &voice::Speaker::Stopped, [&] { ++stopped; });
  QTRY_COMPARE(system->Calls(), QStringList(QStringLiteral("connect")));
  speaker->Say(QStringLiteral("Hello"), voice::Speaker::kNormalRate);
  speaker->Stop();
  QCOMPARE(stopped, 0);
  QTRY_COMPARE(stopped, 1);
  QCOMPARE(system->Calls(), QStringList(QStringLiteral("connect")));
  speaker.reset();
  system->Release();
  QTRY_COMPARE(system->Calls(), (QStringList{"connect", "end"}));
}

ZARVO_TEST_MAIN(tst_speech)
#include "tst_speech.moc"
