// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "SdlBackend.h"

#include "SdlLibrary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sound {

namespace {

[[noreturn]] void Fail(OpenError error) {
  throw DeviceError(ErrorText(static_cast<int>(error)));
}

uint32_t Little32(const std::vector<Uint8>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

// How much of a WAV file holds its first kMaxSeconds: its chunks up to the
// data, then that many seconds of it at the format's byte rate. The head
// is the file's start; a head that does not show the data chunk needs the
// most that may be read.
size_t BytesToRead(const std::vector<Uint8>& head) {
  size_t rate = 0;
  for (size_t at = 12; at + 8 <= head.size();) {
    const uint32_t size = Little32(head, at + 4);
    if (std::memcmp(&head[at], "fmt ", 4) == 0 && size >= 16 && at + 16 <= head.size())
      rate = Little32(head, at + 16);
    if (std::memcmp(&head[at], "data", 4) == 0) {
      if (rate == 0) break;
      return at + 8 + std::min<size_t>(size, rate * SdlBackend::kMaxSeconds + 64);
    }
    at += 8 + size + (size & 1);
  }
  return SdlBackend::kMaxFileBytes;
}

}  // namespace

// One player's sound, converted to the device's format.
struct SdlBackend::Voice {
  std::shared_ptr<const std::vector<Sint16>> samples;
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
    // Ctrl+C and a session's SIGTERM are the program's to handle: SDL would
    // otherwise turn them into events that nothing reads.
    Sdl()->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    const std::vector<Sint16>& samples = *voice->samples;
    const size_t left = samples.size() - voice->position;
    const size_t n = std::min(count, left);
    for (size_t i = 0; i < n; ++i) {
      const int sum = out[i] + samples[voice->position + i];
      out[i] = static_cast<Sint16>(std::clamp(sum, -32768, 32767));
    }
    voice->position += n;
    if (voice->position >= samples.size()) voice->playing = false;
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

  // The kept sound stands in for reading the file, not for being able to.
  if (access(fileName.c_str(), R_OK) != 0) Fail(OpenError::NotPlayable);
  auto device = std::make_unique<VoiceDevice>(this);
  for (auto& [name, kept] : decoded_) {
    if (name == fileName && kept.device == info.st_dev && kept.inode == info.st_ino &&
        kept.size == info.st_size && kept.modified.tv_sec == info.st_mtim.tv_sec &&
        kept.modified.tv_nsec == info.st_mtim.tv_nsec)
      device->voice.samples = kept.samples;
  }
  if (!device->voice.samples) {
    device->voice.samples = Decode(fileName);
    Decoded kept{info.st_dev, info.st_ino, info.st_size, info.st_mtim, device->voice.samples};
    auto same = std::find_if(decoded_.begin(), decoded_.end(),
                             [&](const auto& entry) { return entry.first == fileName; });
    if (same != decoded_.end())
      same->second = std::move(kept);
    else
      decoded_.emplace_back(fileName, std::move(kept));
  }
  Sdl()->LockAudioDevice(device_);
  voices_.push_back(&device->voice);
  Sdl()->UnlockAudioDevice(device_);
  return device;
}

double SdlBackend::Seconds(const Device& device) const {
  const auto* voice = dynamic_cast<const VoiceDevice*>(&device);
  if (!voice || spec_.freq <= 0 || spec_.channels == 0) return 0;
  return static_cast<double>(voice->voice.samples->size()) / spec_.channels / spec_.freq;
}

std::shared_ptr<const std::vector<Sint16>> SdlBackend::Decode(const std::string& fileName) {
  std::FILE* stream = std::fopen(fileName.c_str(), "rb");
  if (!stream) Fail(OpenError::NotPlayable);
  std::vector<Uint8> file(std::min<size_t>(kMaxFileBytes, 64 << 10));
  file.resize(std::fread(file.data(), 1, file.size(), stream));
  const size_t needed = std::min(kMaxFileBytes, BytesToRead(file));
  if (needed > file.size()) {
    const size_t had = file.size();
    file.resize(needed);
    file.resize(had + std::fread(file.data() + had, 1, needed - had, stream));
  } else {
    file.resize(needed);
  }
  std::fclose(stream);

  // A file cut at the limit is a truncated WAV to SDL, which decodes it up
  // to the last whole block.
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!Sdl()->LoadWAV_RW(Sdl()->RWFromConstMem(file.data(), static_cast<int>(file.size())), 1,
                         &spec, &buffer, &length))
    Fail(OpenError::NotPlayable);
  std::vector<Uint8>().swap(file);
  const size_t frame = static_cast<size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) *
                       std::max<size_t>(1, spec.channels);
  const size_t longest = frame * static_cast<size_t>(std::max(0, spec.freq)) * kMaxSeconds;
  length = static_cast<Uint32>(std::min<size_t>(length, longest) / frame * frame);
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
  auto samples = std::make_shared<std::vector<Sint16>>(bytes / sizeof(Sint16));
  if (!samples->empty())
    std::memcpy(samples->data(), work.data(), samples->size() * sizeof(Sint16));
  return samples;
}

}  // namespace sound
