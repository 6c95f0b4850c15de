// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

/* Usage: click_probe SCALE PROGRAM [ARGS...] < SCRIPT
 * Starts PROGRAM on the X server (DISPLAY) and clicks through it as a
 * learner does, with real pointer events (XTest) that go through the X
 * server, the window manager and the program. Reads one step a line:
 *
 *   entry W H            wait for the entry window (W × H), then 0.5 s;
 *                        prints "rss0 KB", the resident memory then
 *   open LABEL X Y W H   point at X Y of the current window, nudge the
 *                        pointer, wait for the picture button there to light
 *                        up, click, and wait for a window W × H to
 *                        map and be painted; prints "LABEL MS MAPPED_MS
 *                        VIEWABLE_MS" (to painted, to its MapNotify, to its
 *                        first VisibilityNotify) and makes it
 *                        the current window
 *   close LABEL W H      click the close button of the current window's
 *                        frame, then as open
 *   click X Y            point, nudge, click inside the current window and
 *                        wait until it has finished drawing
 *   peak                 prints "peak KB", the peak resident memory so far
 *
 * Coordinates and sizes are the program's own (at scale 1); SCALE (the
 * program's QT_SCALE_FACTOR, a whole number) turns them into pixels.
 *
 * "Painted": the probe asks the DAMAGE extension for a report of every
 * drawing into each window the moment the window is created, and takes the
 * window's pixels (GetImage) after each drawing reported once it has
 * mapped (a picture as it maps would only hold up the X server).
 * When the window has drawn nothing more for SETTLE_MS, its pixels then are
 * the finished window; the opening took from the button press to the first
 * of the pictures taken that equals the finished window (a text caret's
 * blink aside: at most 1/500 of the pixels may differ) with none after it
 * that does not. Each picture's time is the moment the probe asked for it,
 * so the time counts the X round trip of the drawing but not the copy of
 * the pixels back to the probe. */
#define _GNU_SOURCE
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

enum { SETTLE_MS = 200, MAX_WINDOWS = 256, MAX_SHOTS = 48 };

static xcb_connection_t* conn;
static xcb_window_t root;
static int scale = 1;
static pid_t child;
static uint8_t damage_event;
static double trace_start;  // the last click, for CLICK_PROBE_TRACE

typedef struct {
  xcb_window_t id;
  int mapped;
  double damaged;  // when drawing was last reported, in ms
  int dirty;       // drawing reported since the last picture
  double visible;  // when it last became viewable (VisibilityNotify)
} Window;
static Window windows[MAX_WINDOWS];
static int window_count;

typedef struct {
  double at;
  uint8_t* pixels;
  int length;
} Shot;

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void fail(const char* what) {
  fprintf(stderr, "click_probe: %s\n", what);
  if (child > 0) {
    kill(-child, SIGKILL);
    waitpid(child, NULL, 0);
  }
  exit(1);
}

static long status_kb(const char* field) {
  char path[64], line[256];
  long kb = -1;
  snprintf(path, sizeof path, "/proc/%d/status", (int)child);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, field, strlen(field)) == 0) kb = atol(line + strlen(field));
  fclose(f);
  return kb;
}

static Window* find(xcb_window_t id) {
  for (int i = 0; i < window_count; ++i)
    if (windows[i].id == id) return &windows[i];
  return NULL;
}

static void watch(xcb_window_t id) {
  if (find(id) || window_count == MAX_WINDOWS) return;
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_VISIBILITY_CHANGE;
  xcb_change_window_attributes(conn, id, XCB_CW_EVENT_MASK, &mask);
  xcb_damage_create(conn, xcb_generate_id(conn), id, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
  Window* w = &windows[window_count++];
  memset(w, 0, sizeof *w);
  w->id = id;
  // It may have mapped before the probe listened.
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, id), NULL);
  if (a) {
    w->mapped = a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
  }
}

static void handle(xcb_generic_event_t* event) {
  const uint8_t type = event->response_type & 0x7f;
  if (type == XCB_CREATE_NOTIFY) {
    watch(((xcb_create_notify_event_t*)event)->window);
  } else if (type == XCB_MAP_NOTIFY) {
    xcb_map_notify_event_t* e = (xcb_map_notify_event_t*)event;
    Window* w = find(e->window);
    if (w) w->mapped = 1;
  } else if (type == XCB_VISIBILITY_NOTIFY) {
    xcb_visibility_notify_event_t* e = (xcb_visibility_notify_event_t*)event;
    Window* w = find(e->window);
    if (w && e->state != XCB_VISIBILITY_FULLY_OBSCURED && !w->visible) w->visible = now_ms();
  } else if (type == XCB_UNMAP_NOTIFY) {
    xcb_unmap_notify_event_t* e = (xcb_unmap_notify_event_t*)event;
    Window* w = find(e->window);
    // What it drew before it went is not part of its next opening.
    if (w) w->mapped = 0, w->visible = 0, w->dirty = 0;
  } else if (type == XCB_DESTROY_NOTIFY) {
    Window* w = find(((xcb_destroy_notify_event_t*)event)->window);
    if (w) w->id = XCB_NONE;
  } else if (damage_event && type == damage_event + XCB_DAMAGE_NOTIFY) {
    xcb_damage_notify_event_t* e = (xcb_damage_notify_event_t*)event;
    Window* w = find(e->drawable);
    xcb_damage_subtract(conn, e->damage, XCB_NONE, XCB_NONE);
    if (w) {
      w->damaged = now_ms();
      w->dirty = 1;
    }
  }
  free(event);
}

// Handles the events that have come, waiting for one at most until DEADLINE.
static void pump(double deadline) {
  xcb_flush(conn);
  xcb_generic_event_t* event = xcb_poll_for_event(conn);
  if (!event) {
    const double left = deadline - now_ms();
    if (left > 0) {
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(xcb_get_file_descriptor(conn), &fds);
      struct timeval tv = {(time_t)(left / 1000), (suseconds_t)((long)(left * 1000) % 1000000)};
      select(xcb_get_file_descriptor(conn) + 1, &fds, NULL, NULL, &tv);
    }
    event = xcb_poll_for_event(conn);
  }
  while (event) {
    handle(event);
    event = xcb_poll_for_event(conn);
  }
  if (xcb_connection_has_error(conn)) fail("lost the X server");
}

static int size_of(xcb_window_t id, int* width, int* height) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, id), NULL);
  if (!g) return 0;
  *width = g->width;
  *height = g->height;
  free(g);
  return 1;
}

// Waits (at most SECONDS) for a mapped window of the program's W × H.
static xcb_window_t wait_window(int width, int height, double seconds) {
  const double deadline = now_ms() + seconds * 1000;
  for (;;) {
    for (int i = 0; i < window_count; ++i) {
      int w, h;
      if (windows[i].id && windows[i].mapped && size_of(windows[i].id, &w, &h) &&
          w == width * scale && h == height * scale)
        return windows[i].id;
    }
    if (now_ms() > deadline) return XCB_NONE;
    pump(now_ms() + 5);
  }
}

static void shoot(xcb_window_t id, Shot* shot) {
  shot->at = now_ms();
  int width, height;
  shot->pixels = NULL;
  shot->length = 0;
  if (!size_of(id, &width, &height)) return;
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      conn, xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0, width, height, ~0u), NULL);
  if (!image) return;
  shot->length = xcb_get_image_data_length(image);
  shot->pixels = malloc(shot->length);
  memcpy(shot->pixels, xcb_get_image_data(image), shot->length);
  free(image);
}

// Whether two pictures of one window show the same (within a caret).
static int same(const Shot* a, const Shot* b) {
  if (!a->pixels || !b->pixels || a->length != b->length) return 0;
  const int pixels = a->length / 4;
  int differing = 0;
  const uint32_t* p = (const uint32_t*)a->pixels;
  const uint32_t* q = (const uint32_t*)b->pixels;
  for (int i = 0; i < pixels; ++i)
    if ((p[i] & 0xffffff) != (q[i] & 0xffffff) && ++differing > pixels / 500) return 0;
  return 1;
}

// Takes pictures of window ID after each drawing until it has drawn nothing
// for SETTLE_MS (at most 5 s), and returns when it was first finished.
static double painted(xcb_window_t id) {
  Shot shots[MAX_SHOTS];
  int count = 0;
  Window* w = find(id);
  const double limit = now_ms() + 5000;
  double quiet_since = now_ms();
  for (;;) {
    pump(now_ms() + 5);
    w = find(id);
    if (!w) fail("the window went away");
    if (w->dirty) {
      w->dirty = 0;
      quiet_since = now_ms();
      if (count == MAX_SHOTS) {
        free(shots[1].pixels);
        memmove(&shots[1], &shots[2], sizeof(Shot) * (MAX_SHOTS - 2));
        --count;
      }
      shoot(id, &shots[count++]);
    }
    if (now_ms() - quiet_since >= SETTLE_MS || now_ms() > limit) break;
  }
  Shot finished;
  shoot(id, &finished);
  int first = count;
  while (first > 0 && same(&shots[first - 1], &finished)) --first;
  if (getenv("CLICK_PROBE_DUMP")) {
    static int dumped;
    int width = 0, height = 0;
    size_of(id, &width, &height);
    for (int i = 0; i <= count; ++i) {
      const Shot* shot = i < count ? &shots[i] : &finished;
      if (!shot->pixels || shot->length != width * height * 4) continue;
      char path[512];
      snprintf(path, sizeof path, "%s/%03d-%d.ppm", getenv("CLICK_PROBE_DUMP"), dumped, i);
      FILE* f = fopen(path, "wb");
      if (!f) continue;
      fprintf(f, "P6 %d %d 255\n", width, height);
      for (int p = 0; p < width * height; ++p) {
        const uint8_t* px = shot->pixels + p * 4;
        const uint8_t rgb[3] = {px[2], px[1], px[0]};
        fwrite(rgb, 1, 3, f);
      }
      fclose(f);
    }
    ++dumped;
  }
  if (getenv("CLICK_PROBE_TRACE"))
    for (int i = 0; i < count; ++i)
      fprintf(stderr, "  picture %d at %.2f: %s\n", i, shots[i].at - trace_start,
              same(&shots[i], &finished) ? "finished" : "unfinished");
  const double at = first < count ? shots[first].at : finished.at;
  for (int i = 0; i < count; ++i) free(shots[i].pixels);
  free(finished.pixels);
  return at;
}

static void root_point(xcb_window_t id, int x, int y, int* rx, int* ry) {
  xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
      conn, xcb_translate_coordinates(conn, id, root, (int16_t)x, (int16_t)y), NULL);
  if (!t) fail("cannot find the window on the screen");
  *rx = t->dst_x;
  *ry = t->dst_y;
  free(t);
}

static void move_to(int x, int y) {
  xcb_test_fake_input(conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, (int16_t)x, (int16_t)y, 0);
  xcb_flush(conn);
}

// Waits until window ID has drawn nothing for QUIET ms (at most 3 s).
static void settle(xcb_window_t id, double quiet) {
  const double limit = now_ms() + 3000;
  for (;;) {
    pump(now_ms() + 5);
    Window* w = find(id);
    if (!w || now_ms() > limit) return;
    const double last = w->damaged;
    if (now_ms() - last >= quiet) return;
  }
}

// Points at root position X Y, nudges the pointer by a pixel (pictures
// light up on movement), lets the window draw that, and presses and
// releases the left button; returns when the press was sent.
static double click_at(xcb_window_t current, int x, int y, int lights) {
  move_to(x, y);
  pump(now_ms() + 20);
  settle(current, 40);
  Window* w = find(current);
  const double moved = now_ms();
  if (w) w->damaged = 0;
  move_to(x + 1, y + 1);
  // A picture button lights up before it takes a click (at most 1 s).
  while (lights && (w = find(current)) && w->damaged < moved && now_ms() < moved + 1000)
    pump(now_ms() + 5);
  settle(current, 60);
  const double start = trace_start = now_ms();
  xcb_test_fake_input(conn, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
  xcb_test_fake_input(conn, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
  xcb_flush(conn);
  return start;
}

static double click_in(xcb_window_t current, int x, int y, int lights) {
  int rx, ry;
  root_point(current, x * scale, y * scale, &rx, &ry);
  return click_at(current, rx, ry, lights);
}

// The close button of ID's frame: the rightmost of the title bar, half the
// title bar's height in from the frame's right edge.
static double click_close(xcb_window_t id) {
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      conn, xcb_intern_atom(conn, 0, strlen("_NET_FRAME_EXTENTS"), "_NET_FRAME_EXTENTS"), NULL);
  if (!atom) fail("no _NET_FRAME_EXTENTS atom");
  xcb_get_property_reply_t* p = xcb_get_property_reply(
      conn, xcb_get_property(conn, 0, id, atom->atom, XCB_ATOM_CARDINAL, 0, 4), NULL);
  free(atom);
  if (!p || xcb_get_property_value_length(p) != 16) fail("the window has no frame (no window manager?)");
  const uint32_t* e = xcb_get_property_value(p);
  const int right = (int)e[1], top = (int)e[2];
  free(p);
  int x, y, width = 0, height = 0;
  root_point(id, 0, 0, &x, &y);
  size_of(id, &width, &height);
  return click_at(id, x + width + right - top / 2, y - top + top / 2, 0);
}

static xcb_window_t open_window(const char* label, double start, int width, int height) {
  const xcb_window_t id = wait_window(width, height, 10);
  if (!id) fail("the window did not open");
  const double mapped = now_ms();
  const double at = painted(id);
  const Window* w = find(id);
  printf("%s %.2f %.2f %.2f\n", label, at - start, mapped - start,
         w && w->visible ? w->visible - start : -1.0);
  fflush(stdout);
  return id;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: click_probe SCALE PROGRAM [ARGS...] < SCRIPT\n");
    return 2;
  }
  scale = atoi(argv[1]);
  int screen_number;
  conn = xcb_connect(NULL, &screen_number);
  if (xcb_connection_has_error(conn)) fail("cannot open the display");
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
  for (int i = 0; i < screen_number; ++i) xcb_screen_next(&it);
  root = it.data->root;
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn, &xcb_damage_id);
  const xcb_query_extension_reply_t* test = xcb_get_extension_data(conn, &xcb_test_id);
  if (!damage || !damage->present || !test || !test->present) fail("the X server lacks DAMAGE or XTEST");
  damage_event = damage->first_event;
  xcb_damage_query_version_reply_t* version =
      xcb_damage_query_version_reply(conn, xcb_damage_query_version(conn, 1, 1), NULL);
  free(version);
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
  free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL));

  child = fork();
  if (child == 0) {
    // A group of its own, so that ending it ends whatever it started.
    setpgid(0, 0);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  xcb_window_t current = XCB_NONE;
  char line[256];
  while (fgets(line, sizeof line, stdin)) {
    char verb[32], label[64];
    int x, y, width, height;
    if (sscanf(line, "%31s", verb) != 1 || verb[0] == '#') continue;
    if (strcmp(verb, "entry") == 0 && sscanf(line, "%*s %d %d", &width, &height) == 2) {
      current = wait_window(width, height, 30);
      if (!current) fail("the entry window did not show");
      const double shown = now_ms();
      while (now_ms() < shown + 500) pump(shown + 500);
      printf("rss0 %ld\n", status_kb("VmRSS:"));
      settle(current, 100);
    } else if (strcmp(verb, "open") == 0 &&
               sscanf(line, "%*s %63s %d %d %d %d", label, &x, &y, &width, &height) == 5) {
      current = open_window(label, click_in(current, x, y, 1), width, height);
    } else if (strcmp(verb, "close") == 0 &&
               sscanf(line, "%*s %63s %d %d", label, &width, &height) == 3) {
      current = open_window(label, click_close(current), width, height);
    } else if (strcmp(verb, "click") == 0 && sscanf(line, "%*s %d %d", &x, &y) == 2) {
      click_in(current, x, y, 0);
      pump(now_ms() + 20);
      settle(current, 100);
    } else if (strcmp(verb, "peak") == 0) {
      printf("peak %ld\n", status_kb("VmHWM:"));
    } else {
      fprintf(stderr, "click_probe: cannot read: %s", line);
      fail("bad script");
    }
    fflush(stdout);
  }
  kill(-child, SIGTERM);
  for (int i = 0; i < 40 && waitpid(child, NULL, WNOHANG) == 0; ++i) usleep(50000);
  kill(-child, SIGKILL);
  waitpid(child, NULL, 0);
  xcb_disconnect(conn);
  return 0;
}
