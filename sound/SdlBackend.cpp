// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "SdlBackend.h"

#include "SdlLibrary.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace sound {

// A WAV file's chunks as far as a cue needs them: the small chunks before
// the sound (the format among them) are kept, larger ones (a LIST of tags
// of a few megabytes, an embedded picture) are skipped over unread, and of
// the sound's data only the first kMaxSeconds count, within kMaxFileBytes.
struct WavLayout {
  std::vector<Uint8> head;  // RIFF header, kept chunks, the data chunk's header
  std::streamoff data = 0;  // where the sound's data starts in the file
  size_t dataBytes = 0;     // how much of it is read
};

namespace {

[[noreturn]] void Fail(OpenError error) {
  throw DeviceError(ErrorText(static_cast<int>(error)));
}

uint32_t Little32(const Uint8* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
}

void PutLittle32(std::vector<Uint8>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<Uint8>(value >> (8 * i));
}

constexpr size_t kMaxKeptBytes = 64 << 10;  // of the other chunks before the data
constexpr int kMaxChunks = 1024;            // walked before the data

std::optional<WavLayout> ScanWav(std::istream& in, std::streamoff fileSize) {
  WavLayout layout;
  Uint8 riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) ||
      std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return std::nullopt;
  layout.head.assign(riff, riff + sizeof riff);
  size_t byteRate = 0;
  std::streamoff at = sizeof riff;
  for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
    Uint8 header[8];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    at += sizeof header;
    const uint32_t size = Little32(header + 4);
    if (std::memcmp(header, "data", 4) == 0) {
      // A byte rate of 0 is the decoder's to refuse; until then the most
      // that may be read is read.
      const size_t seconds = byteRate ? byteRate * SdlBackend::kMaxSeconds + 64 : SIZE_MAX;
      const auto left = static_cast<size_t>(std::max<std::streamoff>(0, fileSize - at));
      layout.data = at;
      layout.dataBytes = std::min({size_t{size}, seconds, SdlBackend::kMaxFileBytes, left});
      layout.head.insert(layout.head.end(), header, header + sizeof header);
      PutLittle32(layout.head, layout.head.size() - 4, static_cast<uint32_t>(layout.dataBytes));
      PutLittle32(layout.head, 4,
                  static_cast<uint32_t>(layout.head.size() - 8 + layout.dataBytes));
      return layout;
    }
    const std::streamoff padded = std::streamoff{size} + (size & 1);
    // The format is always kept; other chunks while they fit the budget.
    const bool format = std::memcmp(header, "fmt ", 4) == 0;
    if ((format && padded <= kMaxKeptBytes) ||
        layout.head.size() + sizeof header + padded <= kMaxKeptBytes) {
      const size_t kept = layout.head.size();
      layout.head.insert(layout.head.end(), header, header + sizeof header);
      layout.head.resize(kept + sizeof header + static_cast<size_t>(padded));
      if (!in.read(reinterpret_cast<char*>(&layout.head[kept + sizeof header]), padded))
        return std::nullopt;
      if (format && size >= 12)
        byteRate = Little32(&layout.head[kept + sizeof header + 8]);
    } else if (!in.seekg(padded, std::ios::cur)) {
      return std::nullopt;
    }
    at += padded;
  }
  return std::nullopt;
}

// What tells one version of a cue file from another of the same size and
// time: its chunks before the sound, and the first and last blocks of the
// sound that is read.
size_t Fingerprint(std::istream& in, const WavLayout& layout) {
  constexpr size_t kBlock = 4096;
  std::string bytes(layout.head.begin(), layout.head.end());
  const size_t first = std::min(kBlock, layout.dataBytes);
  const size_t last = std::min(kBlock, layout.dataBytes - first);
  bytes.resize(layout.head.size() + first + last);
  char* end = bytes.data() + layout.head.size();
  in.clear();
  if (first && !(in.seekg(layout.data) && in.read(end, static_cast<std::streamsize>(first))))
    return 0;
  const auto lastAt = layout.data + static_cast<std::streamoff>(layout.dataBytes - last);
  if (last && !(in.seekg(lastAt) && in.read(end + first, static_cast<std::streamsize>(last))))
    return 0;
  return std::hash<std::string>{}(bytes);
}

}  // namespace

// One player's sound, converted to the device's format; or, for sound
// held at another rate (a recording), converted as it plays: converting
// all of a 15 s recording at once took over 100 ms, which the window must
// not wait.
struct SdlBackend::Track {
  std::shared_ptr<const std::vector<Sint16>> samples;
  size_t position = 0;
  bool playing = false;
  std::shared_ptr<const std::vector<std::int16_t>> source;
  size_t sourcePosition = 0;
  SDL_AudioStream* stream = nullptr;
};

struct TrackDevice : Device {
  SdlBackend* backend;
  SdlBackend::Track track;

  explicit TrackDevice(SdlBackend* b) : backend(b) {}
  ~TrackDevice() override {
    // Closing stops the sound: the mixer forgets the track before it goes.
    Sdl()->LockAudioDevice(backend->device_);
    auto& tracks = backend->tracks_;
    tracks.erase(std::remove(tracks.begin(), tracks.end(), &track), tracks.end());
    Sdl()->UnlockAudioDevice(backend->device_);
    if (track.stream) Sdl()->FreeAudioStream(track.stream);
  }
  void Play() override {
    Sdl()->LockAudioDevice(backend->device_);
    track.position = 0;  // from the beginning, also after the end
    track.sourcePosition = 0;
    if (track.stream) Sdl()->AudioStreamClear(track.stream);
    track.playing = true;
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
  // The mixer's room for converting tracks, so it allocates nothing.
  scratch_.resize(size_t{spec_.samples} * std::max<size_t>(1, spec_.channels));
  return device_ != 0;
}

void SdlBackend::Mix(void* self, Uint8* stream, int length) {
  auto* backend = static_cast<SdlBackend*>(self);
  auto* out = reinterpret_cast<Sint16*>(stream);
  const size_t count = static_cast<size_t>(length) / sizeof(Sint16);
  std::memset(stream, 0, static_cast<size_t>(length));
  for (Track* track : backend->tracks_) {
    if (!track->playing) continue;
    const Sint16* samples;
    size_t n;
    if (track->stream) {
      n = backend->Convert(*track, count);
      samples = backend->scratch_.data();
      if (n < count) track->playing = false;
    } else {
      const size_t left = track->samples->size() - track->position;
      n = std::min(count, left);
      samples = track->samples->data() + track->position;
      track->position += n;
      if (track->position >= track->samples->size()) track->playing = false;
    }
    for (size_t i = 0; i < n; ++i) {
      const int sum = out[i] + samples[i];
      out[i] = static_cast<Sint16>(std::clamp(sum, -32768, 32767));
    }
  }
}

size_t SdlBackend::Convert(Track& track, size_t count) {
  // A little of the source at a time: 64 ms at 16 kHz. SDL's resampler
  // holds back the last 32 ms even when flushed, so the source is followed
  // by that much silence and more.
  constexpr size_t kChunk = 1024;
  static const std::int16_t kSilence[kChunk] = {};
  if (scratch_.size() < count) scratch_.resize(count);
  const size_t size = track.source->size();
  size_t got = 0;
  while (got < count) {
    const int bytes = Sdl()->AudioStreamGet(track.stream, scratch_.data() + got,
                                            static_cast<int>((count - got) * sizeof(Sint16)));
    if (bytes < 0) break;
    got += static_cast<size_t>(bytes) / sizeof(Sint16);
    if (bytes > 0) continue;
    if (track.sourcePosition > size) break;  // flushed and drained: the end
    const size_t n = std::min(kChunk, size - track.sourcePosition);
    const std::int16_t* from = n ? track.source->data() + track.sourcePosition : kSilence;
    if (Sdl()->AudioStreamPut(track.stream, from,
                              static_cast<int>((n ? n : kChunk) * sizeof(std::int16_t))) != 0)
      break;
    if (n == 0) Sdl()->AudioStreamFlush(track.stream);
    track.sourcePosition += n ? n : 1;
  }
  return got;
}

std::unique_ptr<Device> SdlBackend::Open(const std::string&,
                                         const std::string& fileName) {
  // Only regular files are sounds; a directory, FIFO or device must not be
  // handed to the loader, which would block on a FIFO.
  const std::optional<FileStamp> stamp = fileName.empty() ? std::nullopt : StampOf(fileName);
  if (!stamp) Fail(OpenError::FileNotFound);
  if (!stamp->regular) Fail(OpenError::NotPlayable);
  if (!Start()) Fail(OpenError::NoDevice);

  // The kept sound stands in for reading the file, not for being able to.
  if (access(fileName.c_str(), R_OK) != 0) Fail(OpenError::NotPlayable);
  std::ifstream in(std::filesystem::u8path(fileName), std::ios::binary);
  const std::optional<WavLayout> layout = ScanWav(in, stamp->size);
  if (!layout) Fail(OpenError::NotPlayable);
  const size_t fingerprint = Fingerprint(in, *layout);
  auto device = std::make_unique<TrackDevice>(this);
  for (auto& [name, kept] : decoded_) {
    if (name == fileName && kept.stamp == *stamp && kept.fingerprint == fingerprint)
      device->track.samples = kept.samples;
  }
  if (!device->track.samples) {
    device->track.samples = Decode(in, *layout);
    Decoded kept{*stamp, fingerprint, device->track.samples};
    auto same = std::find_if(decoded_.begin(), decoded_.end(),
                             [&](const auto& entry) { return entry.first == fileName; });
    if (same != decoded_.end())
      same->second = std::move(kept);
    else
      decoded_.emplace_back(fileName, std::move(kept));
  }
  Sdl()->LockAudioDevice(device_);
  tracks_.push_back(&device->track);
  Sdl()->UnlockAudioDevice(device_);
  return device;
}

double SdlBackend::Seconds(const Device& device) const {
  const auto* track = dynamic_cast<const TrackDevice*>(&device);
  if (!track || spec_.freq <= 0 || spec_.channels == 0) return 0;
  if (track->track.source) return 0;  // its length in the device's format is not known ahead
  return static_cast<double>(track->track.samples->size()) / spec_.channels / spec_.freq;
}

std::shared_ptr<const std::vector<Sint16>> SdlBackend::Decode(std::istream& in,
                                                              const WavLayout& layout) {
  std::vector<Uint8> file(layout.head);
  file.resize(layout.head.size() + layout.dataBytes);
  in.clear();
  in.seekg(layout.data);
  in.read(reinterpret_cast<char*>(file.data() + layout.head.size()),
          static_cast<std::streamsize>(layout.dataBytes));
  file.resize(layout.head.size() + static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));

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
  std::shared_ptr<const std::vector<Sint16>> samples;
  try {
    samples = ToDevice(spec.format, spec.channels, spec.freq, buffer, buffer ? length : 0);
  } catch (const DeviceError&) {
    Sdl()->FreeWAV(buffer);
    throw;
  }
  Sdl()->FreeWAV(buffer);
  return samples;
}

std::shared_ptr<const std::vector<Sint16>> SdlBackend::ToDevice(SDL_AudioFormat format,
                                                                Uint8 channels, int freq,
                                                                const Uint8* data,
                                                                size_t length) const {
  std::vector<Uint8> work;
  size_t bytes = 0;
  if (length > 0) {
    SDL_AudioCVT convert;
    if (Sdl()->BuildAudioCVT(&convert, format, channels, freq, spec_.format, spec_.channels,
                             spec_.freq) < 0)
      Fail(OpenError::NotPlayable);
    work.resize(length * static_cast<size_t>(std::max(1, convert.len_mult)));
    std::memcpy(work.data(), data, length);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && Sdl()->ConvertAudio(&convert) != 0) Fail(OpenError::NotPlayable);
    bytes = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
  }
  auto samples = std::make_shared<std::vector<Sint16>>(bytes / sizeof(Sint16));
  if (!samples->empty())
    std::memcpy(samples->data(), work.data(), samples->size() * sizeof(Sint16));
  return samples;
}

std::unique_ptr<Device> SdlBackend::OpenSamples(
    const std::string&, std::shared_ptr<const std::vector<std::int16_t>> samples, int rate) {
  if (!Start()) Fail(OpenError::NoDevice);
  auto device = std::make_unique<TrackDevice>(this);
  device->track.source = std::move(samples);
  device->track.stream = Sdl()->NewAudioStream(AUDIO_S16SYS, 1, rate, spec_.format,
                                               spec_.channels, spec_.freq);
  if (!device->track.stream) Fail(OpenError::NotPlayable);
  Sdl()->LockAudioDevice(device_);
  tracks_.push_back(&device->track);
  Sdl()->UnlockAudioDevice(device_);
  return device;
}

}  // namespace sound
