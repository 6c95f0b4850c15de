// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The learner's recorder against a least SDL program doing the same on the
// same devices: from a press of "Record" to the first block captured, and
// from the stop to the first sound of the playback at the output's sink.
//
//   bench_record zarvo|sdl RUNS MONITOR
//
// MONITOR is the PulseAudio source that hears the output (the default
// sink's monitor); the default source is a microphone that hears tone
// bursts (bench/record sets both up). Each mode first opens its output
// device, as the program has by the time a learner records, and makes one
// untimed attempt; then it prints one line a run: "PRESS_MS STOP_MS".
//
// The playback's first sound is heard where the recording's first burst
// starts, after the margin of quiet kept before it: that offset, read from
// what was played, is taken off, so both figures time the same thing.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound/Player.h"
#include "sound/Recorder.h"
#include "sound/Recordings.h"
#include "sound/SdlMicrophone.h"

namespace {

using Clock = std::chrono::steady_clock;
using Samples = std::vector<std::int16_t>;

constexpr int kLoud = 2000;                    // a sample louder than this is the bursts
constexpr auto kSpeech = std::chrono::milliseconds(1200);  // recorded before the stop
constexpr auto kPatience = std::chrono::seconds(10);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "bench_record: %s\n", why.c_str());
  std::exit(1);
}

// The sink's monitor, read as it comes by parec: when did the first loud
// sample after a moment arrive?
class Ear {
 public:
  explicit Ear(const std::string& monitor) {
    int fds[2];
    if (pipe(fds) != 0) Fail("no pipe");
    const std::string device = "--device=" + monitor;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
      execlp("parec", "parec", device.c_str(), "--format=s16le", "--channels=1", "--rate=44100",
             "--latency-msec=5", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    fd_ = fds[0];
    reader_ = std::thread([this] { Read(); });
  }
  ~Ear() {
    kill(pid_, SIGTERM);
    reader_.join();
    waitpid(pid_, nullptr, 0);
    close(fd_);
  }
  // The arrival of the first loud block after since.
  Clock::time_point LoudAfter(Clock::time_point since) {
    const auto end = Clock::now() + kPatience;
    while (Clock::now() < end) {
      {
        std::lock_guard lock(mutex_);
        for (Clock::time_point at : loud_)
          if (at > since) return at;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Fail("no playback heard at the sink");
  }

 private:
  // Each block is stamped the moment it arrives.
  void Read() {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return;
      const auto at = Clock::now();
      bool loud = false;
      for (ssize_t i = 0; i + 1 < n; i += 2) {
        std::int16_t s;
        std::memcpy(&s, buffer + i, 2);
        if (std::abs(s) > kLoud) loud = true;
      }
      if (loud) {
        std::lock_guard lock(mutex_);
        loud_.push_back(at);
      }
    }
  }
  pid_t pid_ = -1;
  int fd_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<Clock::time_point> loud_;
};

// Where the first loud sample of a recording stands, in milliseconds.
double FirstLoudMs(const Samples& samples, int rate) {
  const auto it = std::find_if(samples.begin(), samples.end(),
                               [](std::int16_t s) { return std::abs(s) > kLoud; });
  if (it == samples.end()) Fail("nothing loud in what was recorded");
  return 1000.0 * static_cast<double>(it - samples.begin()) / rate;
}

void Spin(Clock::duration d) {
  const auto end = Clock::now() + d;
  while (Clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

template <class Done>
void SpinUntil(Done done, const char* what) {
  const auto end = Clock::now() + kPatience;
  while (!done()) {
    if (Clock::now() > end) Fail(std::string("waited too long for ") + what);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

struct Figures {
  double press = 0, stop = 0;
};

// Zarvo's recorder on SDL's default capture device, played back through
// the program's own mixer.
Figures ZarvoRun(sound::Recorder& recorder, Ear& ear, const QString& path) {
  std::atomic<Clock::time_point::rep> first{0};
  const auto connection = QObject::connect(
      &recorder, &sound::Recorder::FirstBlock, &recorder,
      [&first] { first = Clock::now().time_since_epoch().count(); }, Qt::DirectConnection);
  bool finished = false;
  const auto done = QObject::connect(&recorder, &sound::Recorder::Finished, &recorder,
                                     [&finished](const QString&, int,
                                                 sound::Recorder::Outcome outcome) {
                                       if (outcome != sound::Recorder::Outcome::Kept)
                                         Fail("the recording was not kept");
                                       finished = true;
                                     });
  const auto pressed = Clock::now();
  if (!recorder.Start(path)) Fail("no microphone opened");
  SpinUntil([&] { return first != 0; }, "the first block");
  const Clock::time_point firstAt{Clock::duration(first.load())};
  Spin(kSpeech);
  const auto stopped = Clock::now();
  recorder.Stop();
  const auto heard = ear.LoudAfter(stopped);
  SpinUntil([&] { return finished; }, "the recording to be kept");
  QObject::disconnect(connection);
  QObject::disconnect(done);
  const double offset = FirstLoudMs(sound::ReadRecording(path), sound::kRecordRate);
  Spin(std::chrono::milliseconds(1500));  // the playback ends
  recorder.StopPlaying();
  return {Ms(firstAt - pressed), Ms(heard - stopped) - offset};
}

// The least SDL program: a capture device opened at the press, and what it
// captured converted and handed to an output device already open.
struct Least {
  SDL_AudioDeviceID output = 0;
  SDL_AudioSpec have{};
  std::mutex mutex;  // guards what is captured
  Samples captured;
  std::atomic<Clock::time_point::rep> first{0};
  std::vector<std::int16_t> playing;  // guarded by the output's lock
  size_t position = 0;

  ~Least() {
    if (output) SDL_CloseAudioDevice(output);
  }

  static void Mix(void* self, Uint8* stream, int length) {
    auto* least = static_cast<Least*>(self);
    std::memset(stream, 0, static_cast<size_t>(length));
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const size_t n = std::min(static_cast<size_t>(length) / 2,
                              least->playing.size() - least->position);
    std::memcpy(out, least->playing.data() + least->position, n * 2);
    least->position += n;
  }
  static void Capture(void* self, Uint8* stream, int length) {
    auto* least = static_cast<Least*>(self);
    if (!least->first) least->first = Clock::now().time_since_epoch().count();
    std::lock_guard lock(least->mutex);
    const auto* in = reinterpret_cast<const std::int16_t*>(stream);
    least->captured.insert(least->captured.end(), in, in + length / 2);
  }

  void Open() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) Fail(SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &Least::Mix;
    want.userdata = this;
    output = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!output) Fail(SDL_GetError());
    SDL_PauseAudioDevice(output, 0);
  }

  Figures Run(Ear& ear) {
    captured.clear();
    first = 0;
    const auto pressed = Clock::now();
    SDL_AudioSpec want{};
    want.freq = sound::kRecordRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Least::Capture;
    want.userdata = this;
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID input = SDL_OpenAudioDevice(nullptr, 1, &want, &got, 0);
    if (!input) Fail(SDL_GetError());
    SDL_PauseAudioDevice(input, 0);
    while (!first) std::this_thread::sleep_for(std::chrono::microseconds(100));
    const Clock::time_point firstAt{Clock::duration(first.load())};
    std::this_thread::sleep_for(kSpeech);
    const auto stopped = Clock::now();
    SDL_CloseAudioDevice(input);
    SDL_AudioCVT convert;
    SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, sound::kRecordRate, have.format, have.channels,
                      have.freq);
    std::vector<Uint8> work(captured.size() * 2 * static_cast<size_t>(convert.len_mult));
    std::memcpy(work.data(), captured.data(), captured.size() * 2);
    convert.buf = work.data();
    convert.len = static_cast<int>(captured.size() * 2);
    SDL_ConvertAudio(&convert);
    std::vector<std::int16_t> sound(static_cast<size_t>(convert.len_cvt) / 2);
    std::memcpy(sound.data(), work.data(), sound.size() * 2);
    SDL_LockAudioDevice(output);
    playing = std::move(sound);
    position = 0;
    SDL_UnlockAudioDevice(output);
    const auto heard = ear.LoudAfter(stopped);
    const double offset = FirstLoudMs(captured, sound::kRecordRate);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    SDL_LockAudioDevice(output);
    playing.clear();
    position = 0;
    SDL_UnlockAudioDevice(output);
    return {Ms(firstAt - pressed), Ms(heard - stopped) - offset};
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) Fail("usage: bench_record zarvo|sdl RUNS MONITOR");
  const std::string mode = argv[1];
  const int runs = std::atoi(argv[2]);
  Ear ear(argv[3]);
  std::vector<Figures> figures;
  if (mode == "zarvo") {
    QTemporaryDir folder;
    // The output is open by the time a learner records: Step 1 has played
    // its cues.
    auto silence = std::make_shared<const Samples>(1600, 0);
    auto warm = sound::CurrentBackend().OpenSamples("warm", silence, sound::kRecordRate);
    warm->Play();
    sound::Recorder recorder(sound::MakeSdlMicrophone());
    for (int run = 0; run <= runs; ++run) {
      const Figures f = ZarvoRun(recorder, ear, folder.filePath(QStringLiteral("take%1.wav").arg(run)));
      if (run > 0) figures.push_back(f);
    }
  } else if (mode == "sdl") {
    Least least;
    least.Open();
    for (int run = 0; run <= runs; ++run) {
      const Figures f = least.Run(ear);
      if (run > 0) figures.push_back(f);
    }
  } else {
    Fail("the mode is zarvo or sdl");
  }
  for (const Figures& f : figures) std::printf("%.2f %.2f\n", f.press, f.stop);
  return 0;
}
