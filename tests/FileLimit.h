// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// A disk that fills up, for the tests: while a FileLimit lives, no file of
// this process may grow past the limit, and a write beyond it fails as on a
// full disk. Linux limits the size of files a process writes
// (FileLimitPosix.cpp); Windows has no such limit (FileLimitWin.cpp), and
// the cases that need one are skipped there.
#pragma once

class FileLimit {
 public:
  explicit FileLimit(long long bytes);
  ~FileLimit();
  FileLimit(const FileLimit&) = delete;
  FileLimit& operator=(const FileLimit&) = delete;
  // Whether the limit holds on this system.
  bool Holds() const { return holds_; }

 private:
  bool holds_ = false;
  long long previous_ = 0;
  void (*handler_)(int) = nullptr;
};
