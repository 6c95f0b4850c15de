// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The least Qt 6 Widgets program that opens windows as Zarvo does: an
// entry window, a menu, and three step windows of Zarvo's sizes, each one
// flat colour. Every window is made before the event loop starts, so an
// opening costs only what the toolkit, the window manager and the X server
// spend on showing a window: the yardstick for bench/windows.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <array>
#include <functional>

namespace {

class Window : public QWidget {
 public:
  Window(QSize size, QColor colour) : colour_(colour) {
    setFixedSize(size);
    setMouseTracking(true);
  }
  std::function<void(QPoint)> clicked;
  std::function<void()> closed;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }
  // Lights up under the pointer, as a picture button does.
  void mouseMoveEvent(QMouseEvent*) override { update(); }
  void mousePressEvent(QMouseEvent* event) override {
    if (clicked) clicked(event->position().toPoint());
  }
  void closeEvent(QCloseEvent*) override {
    if (closed) closed();
  }

 private:
  QColor colour_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window entry({614, 512}, QColor(0x20, 0x40, 0x80));
  entry.setWindowFlags(Qt::FramelessWindowHint);
  entry.move(346, 111);
  Window menu({695, 453}, QColor(0x30, 0x60, 0x30));
  std::array<Window, 3> steps{Window({796, 499}, QColor(0xe0, 0xd0, 0xa0)),
                              Window({799, 500}, QColor(0xa0, 0xc0, 0xe0)),
                              Window({698, 523}, QColor(0xf0, 0xf0, 0xf0))};
  entry.clicked = [&](QPoint) {
    entry.hide();
    menu.show();
  };
  // The step buttons lie one under the other, as in the main menu.
  menu.clicked = [&](QPoint at) {
    const int step = at.y() < 150 ? 0 : at.y() < 300 ? 1 : 2;
    menu.hide();
    steps[step].show();
  };
  menu.closed = [&] { app.quit(); };
  for (Window& step : steps) step.closed = [&] { menu.show(); };
  entry.show();
  return app.exec();
}
