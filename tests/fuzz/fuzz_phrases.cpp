// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The phrase-line reader on arbitrary bytes: it returns exactly n lines,
// none holding a line break or a Ctrl-Z, and the display decoding of each
// line never fails.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "step1/PhraseFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int n = data[0];  // 0 to 255 lines
  static const std::string path = "/tmp/zarvo-fuzz-phrases-" + std::to_string(getpid());
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);
  const auto lines = ReadPhraseLines(path, n);
  if (static_cast<int>(lines.size()) != n) std::abort();
  for (const std::string& line : lines) {
    if (line.find_first_of("\n\x1a") != std::string::npos) std::abort();
    (void)PhraseText(line);
  }
  return 0;
}
