// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The screen-definition loader on arbitrary text: it builds a window or
// raises ELoadError, never crashes; a window it builds paints.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <unistd.h>

#include "Application.h"
#include "Definition.h"
#include "Errors.h"
#include "TForm.h"

namespace {

class FuzzForm : public screens::TForm {
 public:
  FuzzForm() : TForm("Test") {}
  void Load() {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  static QApplication app(*argc, *argv);
  static screens::TApplication application;
  application.SetReportHook([](const QString&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString path = QStringLiteral("/tmp/zarvo-fuzz-def-%1.yaml").arg(getpid());
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  // References for the names a definition most likely uses.
  screens::TControl* refs[6] = {};
  std::vector<screens::FieldBinding> fields;
  const char* names[] = {"A", "B", "C", "Image1", "Label1", "Panel1"};
  for (int k = 0; k < 6; ++k)
    fields.push_back({names[k], [&refs, k](screens::TControl* c) { refs[k] = c; return true; }});
  std::vector<screens::HandlerBinding> handlers = {{"H", [] {}}, {"FormClose", [] {}}};
  FuzzForm form;
  try {
    form.LoadDefinition(path, fields, handlers);
  } catch (const screens::ELoadError&) {
    return 0;
  }
  QImage image(QSize(std::min(form.Width(), 1000) + 1, std::min(form.Height(), 1000) + 1),
               QImage::Format_RGB32);
  form.Widget()->render(&image);
  return 0;
}
