// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// RLIMIT_FSIZE: a write past it fails with EFBIG, as on a full disk, once
// SIGXFSZ (which would end the process) is ignored.
#include <signal.h>
#include <sys/resource.h>

#include "FileLimit.h"

FileLimit::FileLimit(long long bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  previous_ = static_cast<long long>(limit.rlim_cur);
  handler_ = signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  holds_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileLimit::~FileLimit() {
  rlimit limit{};
  if (holds_ && getrlimit(RLIMIT_FSIZE, &limit) == 0) {
    limit.rlim_cur = static_cast<rlim_t>(previous_);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  signal(SIGXFSZ, handler_);
}
