// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The system's default capture device through SDL2: PulseAudio or PipeWire
// on Linux, WASAPI on Windows. SDL captures on its own audio thread and
// converts to what was asked for (16-bit mono at kRecordRate), whatever
// the device gives. The recorder opens, watches and closes it on a thread
// of its own; Present is asked on the window's (SDL guards its list of
// devices with a lock of its own).
#include <SDL.h>

#include <mutex>

#include "SdlMicrophone.h"
#include "SdlLibrary.h"

namespace sound {

namespace {

class SdlMicrophone : public Microphone {
 public:
  ~SdlMicrophone() override {
    Close();
    if (started_) Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
  }

  // SDL keeps its list of devices current while its audio is initialised
  // (PulseAudio, PipeWire and WASAPI tell it of devices that come and go),
  // so each look counts them again. Monitors of outputs are not listed: a
  // system without a microphone records nothing rather than its own sound.
  bool Present() override { return Start() && Sdl()->GetNumAudioDevices(1) > 0; }

  bool Open(Block block) override {
    Close();
    if (!Present()) return false;
    block_ = std::move(block);
    SDL_AudioSpec want{};
    want.freq = kRecordRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // 32 ms: the level moves about as often as it is shown
    want.callback = &SdlMicrophone::Captured;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = Sdl()->OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (!device_) {
      block_ = nullptr;
      return false;
    }
    Sdl()->PauseAudioDevice(device_, 0);
    return true;
  }

  // SDL marks a device that was unplugged or lost (PulseAudio, PipeWire
  // and WASAPI tell it) as stopped. It would also send an event, but the
  // program reads no SDL events: the status is asked instead.
  bool Stopped() override {
    return device_ && Sdl()->GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
  }

  // Closing joins SDL's audio thread, which ends after its current block:
  // on an idle PulseAudio source that took up to 1.4 s.
  void Close() override {
    if (device_) Sdl()->CloseAudioDevice(device_);
    device_ = 0;
    block_ = nullptr;
  }

 private:
  // Both threads may be first to look.
  bool Start() {
    std::lock_guard lock(start_);
    if (started_) return true;
    if (!Sdl()) return false;
    // Ctrl+C and a session's SIGTERM are the program's, as for the output.
    Sdl()->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started_ = Sdl()->InitSubSystem(SDL_INIT_AUDIO) == 0;
    return started_;
  }

  static void Captured(void* self, Uint8* stream, int length) {
    auto* microphone = static_cast<SdlMicrophone*>(self);
    microphone->block_(reinterpret_cast<const std::int16_t*>(stream),
                       static_cast<std::size_t>(length) / sizeof(std::int16_t));
  }

  std::mutex start_;
  bool started_ = false;
  SDL_AudioDeviceID device_ = 0;
  Block block_;
};

}  // namespace

std::unique_ptr<Microphone> MakeSdlMicrophone() { return std::make_unique<SdlMicrophone>(); }

}  // namespace sound
