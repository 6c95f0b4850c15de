// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Shared pieces of the tests: a main that sets up the application object,
// a recorder of error reports, a recording sound backend, a fake
// microphone, windows built from definitions written by the test, and real
// pointer input.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "Application.h"
#include "Definition.h"
#include "TForm.h"
#include "sound/Player.h"
#include "sound/Recorder.h"
#include "sound/Recordings.h"

namespace support {

// Collects what the default error report would have shown.
struct Reports {
  QStringList texts;
  QString caption;
  explicit Reports(screens::TApplication& app) {
    app.SetReportHook([this](const QString& c, const QString& text) {
      caption = c;
      texts << text;
    });
  }
};

// Records every device operation as "open PLAYER FILE", "play PLAYER" and
// "close PLAYER"; opens fail for files listed in missing. Sound held in
// memory opens as "open PLAYER N samples at RATE", and is kept in samples.
class RecordingBackend : public sound::Backend {
 public:
  QStringList log;
  QStringList missing;
  std::vector<std::shared_ptr<const std::vector<std::int16_t>>> samples;
  RecordingBackend() { previous_ = sound::InstallBackend(this); }
  ~RecordingBackend() override { sound::InstallBackend(previous_); }

  std::unique_ptr<sound::Device> Open(const std::string& player,
                                      const std::string& file) override {
    const QString p = QString::fromStdString(player), f = QString::fromStdString(file);
    if (missing.contains(f))
      throw sound::DeviceError("The specified file cannot be found");
    log << "open " + p + " " + f;
    return std::make_unique<Device>(this, p);
  }
  std::unique_ptr<sound::Device> OpenSamples(
      const std::string& player, std::shared_ptr<const std::vector<std::int16_t>> sound,
      int rate) override {
    const QString p = QString::fromStdString(player);
    log << QStringLiteral("open %1 %2 samples at %3").arg(p).arg(sound->size()).arg(rate);
    samples.push_back(std::move(sound));
    return std::make_unique<Device>(this, p);
  }

 private:
  struct Device : sound::Device {
    RecordingBackend* owner;
    QString player;
    Device(RecordingBackend* o, QString p) : owner(o), player(std::move(p)) {}
    ~Device() override { owner->log << "close " + player; }
    void Play() override { owner->log << "play " + player; }
  };
  sound::Backend* previous_;
};

// A capture device that the test feeds: there or not, willing to open or
// not, reporting itself stopped or not, and blocks of samples sent as the
// audio thread sends them. It notes "microphone open" and "microphone
// closed" in log (a RecordingBackend's, so that the order of the capture
// and the sounds shows): the recorder opens and closes it on a thread of
// its own, so the notes reach the log through the event loop.
struct MicrophoneState {
  std::mutex mutex;  // held while a block is delivered
  bool present = true;
  bool refuses = false;
  bool stopped = false;
  int opens = 0;
  sound::Microphone::Block block;
  QStringList* log = nullptr;
  QObject context;  // the notes on their way die with it
  std::thread player;

  ~MicrophoneState() {
    if (player.joinable()) player.join();
  }
  bool Open() {
    std::lock_guard lock(mutex);
    return bool(block);
  }
  // Whether the device is open for the attempt-th opening.
  bool Opened(int attempt) {
    std::lock_guard lock(mutex);
    return block && opens == attempt;
  }
  void Note(const QString& line) {
    QMetaObject::invokeMethod(
        &context, [this, line] { if (log) *log << line; }, Qt::QueuedConnection);
  }
  // Sends seconds of a 220 Hz tone of amplitude (0: silence) in blocks of
  // 20 ms from a thread of its own, as SDL does, and returns when all are
  // sent or the device has been closed.
  void Send(double seconds, int amplitude) {
    std::thread sender([this, seconds, amplitude] { Sound({{seconds, amplitude}}, false); });
    sender.join();
  }
  // Sends parts (seconds and amplitude each) at a microphone's own pace
  // from a thread of its own while the test goes on; Playing until done.
  void Play(std::vector<std::pair<double, int>> parts) {
    if (player.joinable()) player.join();
    playing = true;
    player = std::thread([this, parts] {
      Sound(parts, true);
      playing = false;
    });
  }
  std::atomic<bool> playing{false};

 private:
  void Sound(const std::vector<std::pair<double, int>>& parts, bool paced) {
    constexpr std::size_t kBlock = sound::kRecordRate / 50;
    auto next = std::chrono::steady_clock::now();
    std::vector<std::int16_t> samples(kBlock);
    for (const auto& [seconds, amplitude] : parts) {
      const auto total = static_cast<std::size_t>(seconds * sound::kRecordRate);
      for (std::size_t at = 0; at < total; at += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i)
          samples[i] = static_cast<std::int16_t>(
              amplitude *
              std::sin(2 * std::numbers::pi * 220 * double(at + i) / sound::kRecordRate));
        {
          std::lock_guard lock(mutex);
          if (!block) return;
          block(samples.data(), std::min(kBlock, total - at));
        }
        if (paced) std::this_thread::sleep_until(next += std::chrono::milliseconds(20));
      }
    }
  }
};

class FakeMicrophone : public sound::Microphone {
 public:
  explicit FakeMicrophone(std::shared_ptr<MicrophoneState> state) : state_(std::move(state)) {}
  bool Present() override {
    std::lock_guard lock(state_->mutex);
    return state_->present;
  }
  bool Open(Block block) override {
    std::lock_guard lock(state_->mutex);
    if (!state_->present || state_->refuses) return false;
    state_->block = std::move(block);
    ++state_->opens;
    state_->Note(QStringLiteral("microphone open"));
    return true;
  }
  bool Stopped() override {
    std::lock_guard lock(state_->mutex);
    return state_->stopped;
  }
  void Close() override {
    std::lock_guard lock(state_->mutex);
    if (!state_->block) return;
    state_->block = nullptr;
    state_->Note(QStringLiteral("microphone closed"));
  }

 private:
  std::shared_ptr<MicrophoneState> state_;
};

// A window built from a definition text, whose handlers append their names
// to calls and whose controls are all reachable by name.
class TestForm : public screens::TForm {
 public:
  QStringList calls;
  std::map<std::string, screens::TControl*> controls;

  explicit TestForm(std::string name = "Test") : TForm(std::move(name)) {}
  void Load() {}  // the test loads a text of its own

  void LoadText(const QString& yaml, const QStringList& controlNames,
                const QStringList& handlerNames) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Test.yaml";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(yaml.toUtf8());
    file.close();
    std::vector<screens::FieldBinding> fields;
    for (const QString& name : controlNames) {
      const std::string n = name.toStdString();
      fields.push_back({n, [this, n](screens::TControl* c) {
                          controls[n] = c;
                          return true;
                        }});
    }
    std::vector<screens::HandlerBinding> handlers;
    for (const QString& name : handlerNames)
      handlers.push_back({name.toStdString(), [this, name] { calls << name; }});
    LoadDefinition(path, fields, handlers);
  }

  template <class T>
  T* Get(const std::string& name) {
    return dynamic_cast<T*>(controls.at(name));
  }
};

inline QWindow* WindowOf(screens::TForm* form) {
  return form->Widget()->windowHandle();
}

// Real pointer input through the window, so Qt routes it to the widget
// under the pointer as it would a learner's.
// Qt drops a move to where the pointer already is, so each move first
// steps one pixel aside: the control under the point always hears of it.
inline void Move(screens::TForm* form, QPoint point) {
  QTest::mouseMove(WindowOf(form), point + QPoint(1, 0));
  QTest::mouseMove(WindowOf(form), point);
}
inline void Click(screens::TForm* form, QPoint point) {
  QTest::mouseClick(WindowOf(form), Qt::LeftButton, {}, point);
}

// The centre of a control in its window's coordinates.
inline QPoint CentreOf(const screens::TControl* control) {
  QPoint point = control->BoundsRect().center();
  for (auto* parent = control->Parent(); parent && parent->Parent();
       parent = parent->Parent())
    point += parent->BoundsRect().topLeft();
  return point;
}

// A click at the middle of a control, as the learner would make it.
inline void ClickOn(screens::TForm* form, const screens::TControl* control) {
  Move(form, CentreOf(control));
  Click(form, CentreOf(control));
}

// The folder with the shipped cue and phrase files.
inline QString LessonsDir() { return qEnvironmentVariable("ZARVO_LESSONS"); }

}  // namespace support

// A test main with the Qt application and the application object.
#define ZARVO_TEST_MAIN(TestClass)                      \
  int main(int argc, char** argv) {                     \
    QApplication app(argc, argv);                       \
    QApplication::setQuitOnLastWindowClosed(false);     \
    TestClass test;                                     \
    return QTest::qExec(&test, argc, argv);             \
  }
