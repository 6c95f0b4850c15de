// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The Step 1 phrase files: the topic table, the reader of a file's first n
// lines, and the two phrase lists.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// An input/output error with the operating system's code; its text is
// "File not found", "Invalid filename", "Too many open files",
// "File access denied" or "I/O error <code>".
class EInOutError : public std::runtime_error {
 public:
  EInOutError(int code, const std::string& text)
      : std::runtime_error(text), ErrorCode(code) {}
  int ErrorCode;
};

struct Topic {
  int phraseCount;     // lines read from each file, and the total shown
  const char* title;   // set into the phrase view's title
  int titleSize;       // the title's font size in points
};

// Topics 1 to 12 at indexes 0 to 11.
const std::array<Topic, 12>& Topics();
// k characters "1" (Uzbek) or "2" (English), then ".txt".
std::string UzbekFileName(int topic);
std::string EnglishFileName(int topic);

// Reads the first n lines of a file: LF ends a line, a CR before the LF
// belongs to the line end, a lone CR is dropped, Ctrl-Z ends the line's
// text; every other byte is kept. Lines past the end are empty. Only as
// much of the file is read as the n lines need, and never more than
// kMaxPhraseFileBytes: lines that start past that read as past the end. A
// line keeps its first kMaxPhraseLineBytes; the rest of it is skipped.
// Throws EInOutError.
// store(i, text) receives line i (from 0) as soon as it is complete.
// Returns how many of the n lines the file holds: a line ended by its LF,
// or a last line without one that has any byte but a closing Ctrl-Z; the
// lines after those were past the end.
// A phrase is a line of a few words and the longest shipped file holds 32
// KB: a megabyte a line and two a file are far beyond any real one and
// read in a few milliseconds, so no file beside the program can make a
// topic's choice slow or its lists large.
constexpr size_t kMaxPhraseLineBytes = size_t{1} << 20;
constexpr size_t kMaxPhraseFileBytes = size_t{2} << 20;
int ReadPhraseLines(const std::string& fileName, int n,
                    const std::function<void(int, std::string&&)>& store);
std::vector<std::string> ReadPhraseLines(const std::string& fileName, int n);

// The text a label shows for an entry: UTF-8 where the bytes are valid
// UTF-8, otherwise in the "ANSI" code page of older editors (LegacyText.h:
// Windows-1252 on Linux, the system's own on Windows).
QString PhraseText(const std::string& bytes);

// The two lists of 500 entries, numbered from 1; entries past a topic's
// count keep what an earlier topic left.
constexpr int kPhraseSlots = 500;
extern std::array<std::string, kPhraseSlots + 1> EnglishPhrases;
extern std::array<std::string, kPhraseSlots + 1> UzbekPhrases;

// Fills entries 1 to n of UzbekPhrases from the topic's Uzbek file, then of
// EnglishPhrases from its English file. A failure stops it where it is.
void LoadTopicPhrases(int topic);
