// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "WindowScale.h"

#include "Frame.h"

#include <yaml-cpp/yaml.h>

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <algorithm>
#include <cmath>

namespace screens {

double FittingScale(double asked, QSize available, const std::vector<WindowSize>& windows,
                    QSize frame) {
  double fits = asked;
  for (const WindowSize& window : windows) {
    if (window.client.isEmpty()) continue;
    const QSize around = window.framed ? frame : QSize(0, 0);
    fits = std::min({fits, double(available.width() - around.width()) / window.client.width(),
                     double(available.height() - around.height()) / window.client.height()});
  }
  if (fits >= asked) return asked;
  return std::max(1.0, std::floor(fits * 20) / 20);
}

std::vector<WindowSize> DefinedWindows() {
  std::vector<WindowSize> windows;
  QDirIterator definitions(QStringLiteral(":/screens"), {QStringLiteral("*.yaml")});
  while (definitions.hasNext()) {
    QFile file(definitions.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    // The window's own properties come before its controls: only they are
    // read.
    QByteArray text = file.readAll();
    if (const qsizetype controls = text.indexOf("\ncontrols:"); controls >= 0)
      text.truncate(controls);
    try {
      const YAML::Node window = YAML::Load(text.toStdString());
      const std::string border = window["BorderStyle"].as<std::string>("bsSizeable");
      windows.push_back({QSize(window["ClientWidth"].as<int>(0), window["ClientHeight"].as<int>(0)),
                         border != "bsNone"});
    } catch (const YAML::Exception&) {
      // A broken definition is reported when its window builds.
    }
  }
  return windows;
}

void FitScaleToScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  const double asked = screen->devicePixelRatio();
  if (asked <= 1) return;  // every window fits at scale 1
  const QSize available = screen->availableGeometry().size() * asked;
  const double fits = FittingScale(asked, available, DefinedWindows(), FrameAllowance());
  if (fits >= asked) return;
  // The scale Qt applies is the one asked for with QT_SCALE_FACTOR times
  // the screen's own; the first is the one that changes.
  bool given = false;
  double global = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
  if (!given || global <= 0) global = 1;
  QHighDpiScaling::setGlobalFactor(global * fits / asked);
}

}  // namespace screens
