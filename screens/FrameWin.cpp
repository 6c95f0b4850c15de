// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The frames on Windows, with Win32's own styles, as the window system
// draws them for the toolkit the screens were made for: a dialog frame
// (WS_EX_DLGMODALFRAME) for the main menu, whose title bar has no button
// and no system menu; a tool window's small title bar (WS_EX_TOOLWINDOW)
// with a close button only for the step windows. Neither can be resized,
// minimised or maximised. The borderless entry screen is Qt's frameless
// window (WS_POPUP) and needs nothing here.
#include "Frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <windows.h>

namespace screens {

namespace {

// The window's own HWND; none on another platform (the tests' offscreen
// one), whose window ids are only numbers: Win32 would take a small one
// for the handle of some other process's window, and wait on it.
HWND NativeWindow(QWidget* window) {
  if (QGuiApplication::platformName() != QLatin1String("windows")) return nullptr;
  return reinterpret_cast<HWND>(window->winId());
}

}  // namespace

MotifHints FixedFrameHints(bool) { return {}; }

void SetFrameHints(QWidget* window, bool closeButton, FrameKind kind) {
  const HWND hwnd = NativeWindow(window);
  if (!hwnd) return;
  LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  style &= ~static_cast<LONG_PTR>(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_SYSMENU);
  style |= WS_CAPTION;
  // The system menu is what puts the close button on the title bar.
  if (closeButton) style |= WS_SYSMENU;
  exStyle &= ~static_cast<LONG_PTR>(WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_CONTEXTHELP);
  exStyle |= kind == FrameKind::Dialog ? WS_EX_DLGMODALFRAME : WS_EX_TOOLWINDOW;
  if (style == GetWindowLongPtrW(hwnd, GWL_STYLE) &&
      exStyle == GetWindowLongPtrW(hwnd, GWL_EXSTYLE))
    return;
  SetWindowLongPtrW(hwnd, GWL_STYLE, style);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, exStyle);
  // The new frame takes effect, and Qt learns its size (WM_NCCALCSIZE),
  // only once the window is told its frame changed; the client area keeps
  // its size.
  // The outer frame keeps its top-left corner, the window's place.
  RECT outer{0, 0, 0, 0};
  GetWindowRect(hwnd, &outer);
  RECT rect{0, 0, 0, 0};
  GetClientRect(hwnd, &rect);
  // The frame's metrics are those of the window's screen at its scale.
  AdjustWindowRectExForDpi(&rect, static_cast<DWORD>(style), FALSE,
                           static_cast<DWORD>(exStyle), GetDpiForWindow(hwnd));
  SetWindowPos(hwnd, nullptr, outer.left, outer.top, rect.right - rect.left,
               rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

QMargins KnownFrame(QWidget* window) {
  const HWND hwnd = NativeWindow(window);
  RECT outer{0, 0, 0, 0};
  RECT client{0, 0, 0, 0};
  if (!hwnd || !GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client)) return {};
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // In the screen's pixels; Qt's units are larger by the window's ratio,
  // and a frame rounded up keeps the fitted window's edges on the screen.
  const qreal ratio = window->devicePixelRatioF();
  const auto units = [ratio](LONG pixels) { return int(std::ceil(pixels / ratio)); };
  return {units(origin.x - outer.left), units(origin.y - outer.top),
          units(outer.right - origin.x - client.right),
          units(outer.bottom - origin.y - client.bottom)};
}

// The menu's dialog frame and the steps' tool-window frame at the primary
// screen's DPI, whichever is larger each way.
QSize FrameAllowance() {
  const UINT dpi = GetDpiForSystem();
  QSize allowance;
  for (const DWORD exStyle : {DWORD(WS_EX_DLGMODALFRAME), DWORD(WS_EX_TOOLWINDOW)}) {
    RECT rect{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&rect, WS_CAPTION | WS_SYSMENU, FALSE, exStyle, dpi);
    allowance = allowance.expandedTo(QSize(rect.right - rect.left, rect.bottom - rect.top));
  }
  return allowance;
}

// Windows moves a hidden window only when asked: Qt's own place for it is
// the true one.
void MoveNativeWindow(QWidget*, const QPoint&) {}

// Win32 calls act at once; there is no queue of requests to send.
void FlushWindowSystem() {}

}  // namespace screens
