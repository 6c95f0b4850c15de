// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
#include "Frame.h"
#include "WindowScale.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace screens {

namespace {

// From the Motif window manager's hint property, as every X window
// manager reads it.
constexpr unsigned kHintsFunctions = 1u << 0;
constexpr unsigned kHintsDecorations = 1u << 1;
constexpr unsigned kFunctionMove = 1u << 2;
constexpr unsigned kFunctionClose = 1u << 5;
constexpr unsigned kDecorBorder = 1u << 1;
constexpr unsigned kDecorTitle = 1u << 3;

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                      : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

// The window manager frames a window only once it maps.
QMargins KnownFrame(QWidget*) { return {}; }

QSize FrameAllowance() { return kFrameAllowance; }

MotifHints FixedFrameHints(bool closeButton) {
  MotifHints hints;
  hints.flags = kHintsFunctions | kHintsDecorations;
  hints.functions = kFunctionMove | (closeButton ? kFunctionClose : 0);
  hints.decorations = kDecorBorder | kDecorTitle;
  return hints;
}

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The value of a window property of 32-bit items; empty when it has none.
std::vector<uint32_t> Property32(xcb_connection_t* connection, xcb_window_t window,
                                 xcb_atom_t property) {
  std::vector<uint32_t> items;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 64),
      nullptr);
  if (reply && reply->format == 32) {
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    items.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return items;
}

// Openbox lets no hint take the minimise button from a dialog or a
// utility window, only from a torn-off menu's; it is asked once per run.
bool UnderOpenbox(xcb_connection_t* connection, xcb_window_t root) {
  static const bool openbox = [&] {
    const std::vector<uint32_t> check =
        Property32(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"));
    if (check.empty()) return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, check.front(), Atom(connection, "_NET_WM_NAME"),
                         XCB_ATOM_ANY, 0, 16),
        nullptr);
    bool found = false;
    if (reply) {
      const char* name = static_cast<const char*>(xcb_get_property_value(reply));
      found = std::string(name, xcb_get_property_value_length(reply)) == "Openbox";
    }
    std::free(reply);
    return found;
  }();
  return openbox;
}

}  // namespace

void SetFrameHints(QWidget* window, bool closeButton, FrameKind kind) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t hintsAtom = Atom(connection, "_MOTIF_WM_HINTS");
  const MotifHints hints = FixedFrameHints(closeButton);
  const uint32_t data[5] = {hints.flags, hints.functions, hints.decorations,
                            hints.inputMode, hints.status};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5,
                      data);
  // The types in order of preference; a window manager takes the first it
  // knows.
  std::vector<uint32_t> types;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen && UnderOpenbox(connection, screen->root))
    types.push_back(Atom(connection, "_NET_WM_WINDOW_TYPE_MENU"));
  types.push_back(Atom(connection, kind == FrameKind::Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                                             : "_NET_WM_WINDOW_TYPE_UTILITY"));
  types.push_back(Atom(connection, "_NET_WM_WINDOW_TYPE_NORMAL"));
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                      Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                      types.size(), types.data());
}

void MoveNativeWindow(QWidget* window, const QPoint& client) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  // Qt's coordinates are the native ones divided by the scale factor.
  const qreal scale = window->devicePixelRatioF();
  const uint32_t values[2] = {static_cast<uint32_t>(qRound(client.x() * scale)),
                              static_cast<uint32_t>(qRound(client.y() * scale))};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window->winId()),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
}

void FlushWindowSystem() {
  if (xcb_connection_t* connection = Connection()) xcb_flush(connection);
}

}  // namespace screens
