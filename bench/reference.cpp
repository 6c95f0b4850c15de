// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The least Qt 6 Widgets program that shows one 614 × 512 window backed by
// a JPEG, the yardstick for Zarvo's start-up time and memory.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

class Window : public QWidget {
 public:
  Window() : picture_(QStringLiteral(":/pictures/Form1/Image1.jpg")) {
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(614, 512);
    move(346, 111);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window window;
  window.show();
  return app.exec();
}
