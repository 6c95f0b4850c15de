// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

/* Usage: startup_probe WIDTH HEIGHT SETTLE_MS PROGRAM [ARGS...]
 * Starts PROGRAM and prints, in milliseconds, the time from its start to
 * the mapping of a window of WIDTH × HEIGHT on the X server (DISPLAY), then
 * the peak resident memory (VmHWM, kilobytes) SETTLE_MS after that; then
 * ends the program. */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static long peak_kb(pid_t pid) {
  char path[64], line[256];
  long kb = -1;
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kb = atol(line + 6);
  fclose(f);
  return kb;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: startup_probe WIDTH HEIGHT SETTLE_MS PROGRAM [ARGS...]\n");
    return 2;
  }
  const int width = atoi(argv[1]), height = atoi(argv[2]), settle = atoi(argv[3]);
  Display* display = XOpenDisplay(NULL);
  if (!display) return 2;
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  const double start = now_ms();
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[4], argv + 4);
    _exit(127);
  }
  double shown = -1;
  while (shown < 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, event.xmap.window, &attributes) &&
        attributes.width == width && attributes.height == height)
      shown = now_ms() - start;
  }
  usleep(settle * 1000);
  const long kb = peak_kb(pid);
  kill(pid, SIGTERM);
  waitpid(pid, NULL, 0);
  printf("%.1f %ld\n", shown, kb);
  return 0;
}
