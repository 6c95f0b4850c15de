// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "PhraseFile.h"

#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "LegacyText.h"
#include "OpenForReading.h"

std::array<std::string, kPhraseSlots + 1> EnglishPhrases;
std::array<std::string, kPhraseSlots + 1> UzbekPhrases;

const std::array<Topic, 12>& Topics() {
  static const std::array<Topic, 12> topics = {{
      {41, "State interests, Activity  ---  Davlat manfaatlari, Faoliyat", 16},
      {76, "Import / Export/ Independence / Dependence  ---  Import / Eksport / Mustaqillik / Qaramlik", 16},
      {53, "Integration / Cooperation / Corporate entity  ---  Integratsiya / Xamkorlik / Korporativ tashkilot", 16},
      {32, "Circles / Scientific and technological innovation / Association / Organizations / Member entity  ---  Doiralar / Ilmiy va texnologik yangilik / Jamiyat / Tashkilotlar / A`zo tashkilot", 12},
      {42, "Basis / Partners, associate / Partner`s relation / Policy  ---  Asos / Xamkorlar, sherik / Xamkorlarning munosabatlari / Siyosat", 14},
      {54, "Aid, help, assistance / Products, production, goods / Production / Industry  ---  Yordam, ko`maklashish / Mahsulotlar, ishlab chiqarish, tovarlar / Ishlab chiqarish / Sanoat", 12},
      {74, "Resources / Relations / Transactions  ---  Resurslar / Munosabatlar / Operatsiyalar", 16},
      {39, "Agreement / Assistance  ---  Bitim / Ko`maklashish", 16},
      {68, "Economy / Economic reform / Economic growth  ---  Iqtisod / Iqtisodiy islohot / Iqtisodiy o`sish", 16},
      {20, "Index / Foreign trade / Barriers / Exempt from duties  ---  Indeks, ko`rsatkich / Tashqi savdo / To`siqlar / To`lovlardan ozod etish", 12},
      {20, "Impact / Year / Pressure / Dumping / Depression / Deficit / Share / Procurement / Substitution / Stagnation  ---  Ta`sir / Yil / Bosim / Demping, tushurish /  Depressiya / Kamomad / Ulush / Xarid / O`rnini bosish / Turib qolish, turg`unlik", 12},
      {485, "Phrasal verbs", 16},
  }};
  return topics;
}

std::string UzbekFileName(int topic) { return std::string(topic, '1') + ".txt"; }
std::string EnglishFileName(int topic) { return std::string(topic, '2') + ".txt"; }

namespace {

[[noreturn]] void Fail(int code) {
  switch (code) {
    case ENOENT: throw EInOutError(code, "File not found");
    case ENOTDIR:
    case ENAMETOOLONG: throw EInOutError(code, "Invalid filename");
    case EMFILE:
    case ENFILE: throw EInOutError(code, "Too many open files");
    case EACCES:
    case EPERM:
    case EISDIR: throw EInOutError(code, "File access denied");
  }
  throw EInOutError(code, "I/O error " + std::to_string(code));
}

// Drops a multi-byte UTF-8 letter that a bound cut short at the end of
// text, so a line cut at its bound still reads as UTF-8.
void CutAtLetter(std::string& text) {
  const size_t size = text.size();
  for (size_t back = 1; back <= std::min<size_t>(size, 4); ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length > back) text.resize(size - back);
    return;
  }
}

// Closes the file however the reading ends.
struct File {
  int fd;
  ~File() { ::close(fd); }
};

}  // namespace

int ReadPhraseLines(const std::string& fileName, int n,
                    const std::function<void(int, std::string&&)>& store) {
  // The bytes as they are: CR and Ctrl-Z are the reader's to handle. A
  // file that is not a regular one is refused below.
  const int fd = OpenForReading(fileName);
  if (fd < 0) {
    const int error = errno;
    // A missing folder on the way is "path not found", not "file not found".
    const size_t slash = fileName.rfind('/');
    struct stat folder {};
    if (error == ENOENT && slash != std::string::npos && slash > 0 &&
        ::stat(fileName.substr(0, slash).c_str(), &folder) != 0)
      Fail(ENOTDIR);
    Fail(error);
  }
  File file{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) Fail(errno);
  if (S_ISDIR(info.st_mode)) Fail(EISDIR);  // as "File access denied"
  if (!S_ISREG(info.st_mode)) Fail(EIO);

  const int count = std::max(n, 0);
  int line = 0;
  std::string text;
  bool ended = false;  // a Ctrl-Z closed the line's text
  bool begun = false;  // the line has a byte that is not a Ctrl-Z
  bool full = false;   // the line's text reached its bound
  char buffer[16384];
  size_t total = 0;
  while (line < count && total < kMaxPhraseFileBytes) {
    const ssize_t got =
        ::read(fd, buffer, std::min(sizeof buffer, kMaxPhraseFileBytes - total));
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (got == 0) break;
    total += static_cast<size_t>(got);
    for (ssize_t i = 0; i < got && line < count;) {
      const char c = buffer[i];
      if (c == '\n') {
        ended = false;
        begun = false;
        full = false;
        store(line++, std::move(text));
        text.clear();
        ++i;
        continue;
      }
      if (c == '\r' || c == '\x1a') {
        // A CR counts only as part of CR LF, so a lone one is dropped; a
        // Ctrl-Z ends the line's text.
        ended = ended || c == '\x1a';
        begun = begun || c == '\r';
        ++i;
        continue;
      }
      // A run of plain bytes goes in at once, as far as the line keeps them.
      const char* end = std::find_if(buffer + i, buffer + got, [](char b) {
        return b == '\n' || b == '\r' || b == '\x1a';
      });
      const size_t run = static_cast<size_t>(end - (buffer + i));
      begun = true;
      if (!ended && !full) {
        // A line past a few pages takes its whole room at once rather than
        // growing by copies.
        if (text.size() + run > sizeof buffer) text.reserve(kMaxPhraseLineBytes);
        const size_t room = kMaxPhraseLineBytes - text.size();
        text.append(buffer + i, std::min(run, room));
        if (run >= room) {
          full = true;
          CutAtLetter(text);
        }
      }
      i += static_cast<ssize_t>(run);
    }
  }
  // A line that the file's bound cut short ends at a whole letter.
  if (total >= kMaxPhraseFileBytes && line < count) CutAtLetter(text);
  // The last line may lack its LF; lines past the end are empty.
  const int held = line + (line < count && begun ? 1 : 0);
  while (line < count) {
    store(line++, std::move(text));
    text.clear();
  }
  return held;
}

std::vector<std::string> ReadPhraseLines(const std::string& fileName, int n) {
  std::vector<std::string> lines(static_cast<size_t>(std::max(n, 0)));
  ReadPhraseLines(fileName, n, [&](int i, std::string&& line) {
    lines[static_cast<size_t>(i)] = std::move(line);
  });
  return lines;
}

QString PhraseText(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!utf8.hasError()) return text;
  return LegacyText(bytes);
}

void LoadTopicPhrases(int topic) {
  const int n = Topics().at(static_cast<size_t>(topic - 1)).phraseCount;
  // Each entry changes as its line is read, so a failure part way keeps
  // what was read before it.
  ReadPhraseLines(UzbekFileName(topic), n, [](int i, std::string&& line) {
    UzbekPhrases[static_cast<size_t>(i + 1)] = std::move(line);
  });
  ReadPhraseLines(EnglishFileName(topic), n, [](int i, std::string&& line) {
    EnglishPhrases[static_cast<size_t>(i + 1)] = std::move(line);
  });
}
