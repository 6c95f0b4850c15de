#include "SdlBackend.h"

#include "SdlLibrary.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace sound {

namespace {

[[noreturn]] void Fail(OpenError error) {
  throw DeviceError(ErrorText(static_cast<int>(error)));
}

}  // namespace

// One player's sound, converted to the device's format.
struct SdlBackend::Voice {
  std::vector<Sint16> samples;
  size_t position = 0;
  bool playing = false;
};

struct VoiceDevice : Device {
  SdlBackend* backend;
  SdlBackend::Voice voice;

  explicit VoiceDevice(SdlBackend* b) : backend(b) {}
  ~VoiceDevice() override {
    // Closing stops the sound: the mixer forgets the voice before it goes.
    Sdl()->LockAudioDevice(backend->device_);
    auto& voices = backend->voices_;
    voices.erase(std::remove(voices.begin(), voices.end(), &voice), voices.end());
    Sdl()->UnlockAudioDevice(backend->device_);
  }
  void Play() override {
    Sdl()->LockAudioDevice(backend->device_);
    voice.position = 0;  // from the beginning, also after the end
    voice.playing = true;
    Sdl()->UnlockAudioDevice(backend->device_);
    Sdl()->PauseAudioDevice(backend->device_, 0);
  }
};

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
  if (device_) Sdl()->CloseAudioDevice(device_);
  if (started_) Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlBackend::Start() {
  if (device_) return true;
  if (!Sdl()) return false;  // no SDL library: no sound device
  if (!started_) {
    if (Sdl()->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    started_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlBackend::Mix;
  want.userdata = this;
  device_ = Sdl()->OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  return device_ != 0;
}

void SdlBackend::Mix(void* self, Uint8* stream, int length) {
  auto* backend = static_cast<SdlBackend*>(self);
  auto* out = reinterpret_cast<Sint16*>(stream);
  const size_t count = static_cast<size_t>(length) / sizeof(Sint16);
  std::memset(stream, 0, static_cast<size_t>(length));
  for (Voice* voice : backend->voices_) {
    if (!voice->playing) continue;
    const size_t left = voice->samples.size() - voice->position;
    const size_t n = std::min(count, left);
    for (size_t i = 0; i < n; ++i) {
      const int sum = out[i] + voice->samples[voice->position + i];
      out[i] = static_cast<Sint16>(std::clamp(sum, -32768, 32767));
    }
    voice->position += n;
    if (voice->position >= voice->samples.size()) voice->playing = false;
  }
}

std::unique_ptr<Device> SdlBackend::Open(const std::string&,
                                         const std::string& fileName) {
  // Only regular files are sounds; a directory, FIFO or device must not be
  // handed to the loader, which would block on a FIFO.
  struct stat info {};
  if (fileName.empty() || stat(fileName.c_str(), &info) != 0)
    Fail(OpenError::FileNotFound);
  if (!S_ISREG(info.st_mode)) Fail(OpenError::NotPlayable);
  if (!Start()) Fail(OpenError::NoDevice);

  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!Sdl()->LoadWAV_RW(Sdl()->RWFromFile(fileName.c_str(), "rb"), 1, &spec, &buffer,
                         &length))
    Fail(OpenError::NotPlayable);
  // A WAV whose data chunk is empty or cut short to nothing is a sound of
  // no length: it opens and plays silence.
  std::vector<Uint8> work;
  size_t bytes = 0;
  if (buffer && length > 0) {
    SDL_AudioCVT convert;
    if (Sdl()->BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq,
                          spec_.format, spec_.channels, spec_.freq) < 0) {
      Sdl()->FreeWAV(buffer);
      Fail(OpenError::NotPlayable);
    }
    work.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, convert.len_mult)));
    std::memcpy(work.data(), buffer, length);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && Sdl()->ConvertAudio(&convert) != 0) {
      Sdl()->FreeWAV(buffer);
      Fail(OpenError::NotPlayable);
    }
    bytes = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
  }
  Sdl()->FreeWAV(buffer);

  auto device = std::make_unique<VoiceDevice>(this);
  device->voice.samples.resize(bytes / sizeof(Sint16));
  if (!device->voice.samples.empty())
    std::memcpy(device->voice.samples.data(), work.data(),
                device->voice.samples.size() * sizeof(Sint16));
  Sdl()->LockAudioDevice(device_);
  voices_.push_back(&device->voice);
  Sdl()->UnlockAudioDevice(device_);
  return device;
}

}  // namespace sound
