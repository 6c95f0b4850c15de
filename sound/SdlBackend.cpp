#include "SdlBackend.h"

#include <SDL.h>
#include <sys/stat.h>

namespace sound {

namespace {

[[noreturn]] void Fail(OpenError error) {
  throw DeviceError(ErrorText(static_cast<int>(error)));
}

class SdlDevice : public Device {
 public:
  SdlDevice(SDL_AudioDeviceID id, Uint8* buffer, Uint32 length)
      : id_(id), buffer_(buffer), length_(length) {}
  ~SdlDevice() override {
    SDL_CloseAudioDevice(id_);
    SDL_FreeWAV(buffer_);
  }
  void Play() override {
    // Queue the whole sound again: a device whose sound has ended starts
    // over from the beginning.
    SDL_ClearQueuedAudio(id_);
    SDL_QueueAudio(id_, buffer_, length_);
    SDL_PauseAudioDevice(id_, 0);
  }

 private:
  SDL_AudioDeviceID id_;
  Uint8* buffer_;
  Uint32 length_;
};

}  // namespace

std::string ErrorText(int code) {
  switch (static_cast<OpenError>(code)) {
    case OpenError::FileNotFound:
      return "The specified file cannot be found. Make sure the path and "
             "filename are correct";
    case OpenError::NotPlayable:
      return "The specified file cannot be played. The file may be corrupt, "
             "or not in a WAV format that can be played";
    case OpenError::NoDevice:
      return "A sound device cannot be opened. It may be in use by another "
             "program, or no sound device is present";
  }
  return "Unknown error code";
}

SdlBackend::~SdlBackend() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<Device> SdlBackend::Open(const std::string& fileName) {
  // Only regular files are sounds; a directory, FIFO or device must not be
  // handed to the loader, which would block on a FIFO.
  struct stat info {};
  if (fileName.empty() || stat(fileName.c_str(), &info) != 0)
    Fail(OpenError::FileNotFound);
  if (!S_ISREG(info.st_mode)) Fail(OpenError::NotPlayable);

  if (!started_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) Fail(OpenError::NoDevice);
    started_ = true;
  }
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(fileName.c_str(), &spec, &buffer, &length))
    Fail(OpenError::NotPlayable);
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
  if (id == 0) {
    SDL_FreeWAV(buffer);
    Fail(OpenError::NoDevice);
  }
  return std::make_unique<SdlDevice>(id, buffer, length);
}

}  // namespace sound
