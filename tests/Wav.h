// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// WAV files of any length for the cue tests and benchmarks: a header and a
// data chunk of silence, written sparse, so an hour-long file costs no time.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace support {

struct WavFormat {
  int rate;
  int bits;      // 8, 16 or 32
  int channels;
  bool floating = false;
};

// Chunks of other kinds (a LIST of tags, as editors write) before the
// format and before the data: their sizes, none when 0.
struct WavFiller {
  uint32_t beforeFormat = 0;
  uint32_t beforeData = 0;
};

// Writes FILE with SECONDS of FORMAT; false when it cannot.
inline bool WriteSilentWav(const std::string& file, const WavFormat& format, double seconds,
                           const WavFiller& filler = {}) {
  const uint32_t frame = static_cast<uint32_t>(format.bits / 8 * format.channels);
  const uint64_t frames = static_cast<uint64_t>(seconds * format.rate);
  const uint32_t data = static_cast<uint32_t>(frames * frame);
  std::vector<uint8_t> header;
  auto put = [&](uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  auto tag = [&](const char* text) { header.insert(header.end(), text, text + 4); };
  auto fill = [&](uint32_t size) {
    if (size == 0) return;
    tag("LIST");
    put(size, 4);
    header.resize(header.size() + size + (size & 1), 'x');
  };
  tag("RIFF");
  put(36u + data, 4);  // set again once the header is complete
  tag("WAVE");
  fill(filler.beforeFormat);
  tag("fmt ");
  put(16, 4);
  put(format.floating ? 3 : 1, 2);
  put(static_cast<uint64_t>(format.channels), 2);
  put(static_cast<uint64_t>(format.rate), 4);
  put(static_cast<uint64_t>(format.rate) * frame, 4);
  put(frame, 2);
  put(static_cast<uint64_t>(format.bits), 2);
  fill(filler.beforeData);
  tag("data");
  put(data, 4);
  const uint32_t riff = static_cast<uint32_t>(header.size() - 8 + data);
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, header.data(), header.size()) == static_cast<ssize_t>(header.size());
  // 8-bit WAV samples are unsigned: silence is 128, but zeros play as well.
  ok = ok && ::ftruncate(fd, static_cast<off_t>(header.size() + data)) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace support
