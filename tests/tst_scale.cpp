// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// Fractional scaling: at every scale factor a learner's desktop may use,
// each label of each window breaks into the lines it has at scale 1 and
// keeps its size in logical pixels, and each picture is drawn from its 2x
// file wherever the scale is above 1.
//
// Qt reads QT_SCALE_FACTOR once, when the application object is made, so
// each factor needs a process of its own: this executable, started with
// --dump, builds the real six windows at the factor in its environment and
// writes every label's layout and every picture's drawn source as JSON. The
// test proper starts one such process per factor (1 included) and compares
// the fractional ones with scale 1, one row per label, and finds no label
// line whose glyphs lie over another label's at any factor (the Windows
// build runs the same dump on Windows' own platform and fonts,
// tests/scale_windows.py). The processes run
// on a desktop that asks for full hinting, which Qt honours at scale 1 and
// drops when it scales: the case where text metrics part most.
//
// Started with --show, it shows the six windows at once, each at its first
// place at the scale fitted to the primary screen (as the program does),
// writes each window's native handle and designed place as JSON, and keeps
// them on the screen until its input ends, for a reader of the window
// system's own rectangles (tests/scale_windows.py).
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <cstdio>

#include "Program.h"
#include "TImage.h"
#include "Fonts.h"
#include "LabelLayout.h"
#include "TLabel.h"
#include "WindowScale.h"
#include "step1/PhraseFile.h"

using screens::TImage;
using screens::TLabel;
using screens::TWinControl;

namespace {

const QList<double> kFactors{1.0, 1.25, 1.5, 1.75, 2.0};

// The system's fonts, fully hinted.
const char* kFullHinting = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <match target="font">
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
  </match>
</fontconfig>
)";

// ---- The dump, made in a process running at one scale factor.

struct Dump {
  QJsonArray labels;    // {key, layout: ["WxH", line, line, ...]}
  QJsonArray pictures;  // {key, drawn: "1x" | "2x" | "both" | "neither"}
  QJsonArray overlaps;  // "window/Label line n \"text\" over window/Label line m \"text\""
};

void RecordLabel(Dump& dump, const QString& key, const TLabel* label) {
  QJsonArray layout{QStringLiteral("%1x%2").arg(label->Width()).arg(label->Height())};
  for (const QString& line : label->Layout().lines) layout.append(line);
  dump.labels.append(QJsonObject{{"key", key}, {"layout", layout}});
}

// Where a label's lines lay their glyphs, in its parent: each line's tight
// box on its baseline, cut to the label, which clips its own painting.
struct Ink {
  const TLabel* label;
  int line;  // from 1
  QString text;
  QRectF box;
};

std::vector<Ink> InkOf(const TLabel* label) {
  std::vector<Ink> inks;
  const QFontMetrics& metrics = screens::MetricsOf(label->Font());
  const screens::LineMetrics spacing = screens::LineMetricsOf(label->Font());
  const QRectF bounds(label->BoundsRect());
  const QStringList& lines = label->Layout().lines;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString text = screens::StripMnemonics(lines[i]);
    if (text.trimmed().isEmpty()) continue;
    const QRectF box = QRectF(metrics.tightBoundingRect(text))
                           .translated(bounds.left(), bounds.top() + spacing.ascent +
                                                          double(i) * spacing.height) &
                       bounds;
    if (!box.isEmpty()) inks.push_back({label, int(i) + 1, text.simplified(), box});
  }
  return inks;
}

// Lines of two labels whose glyphs lie over each other by more than a
// pixel of smoothing: labels of one parent that show at the start, each
// page of a window compared within itself.
void RecordOverlaps(Dump& dump, const QString& window, const TWinControl* parent) {
  std::vector<Ink> inks;
  for (const auto& child : parent->Controls()) {
    if (child->IsWindowed())
      RecordOverlaps(dump, window, static_cast<const TWinControl*>(child.get()));
    const auto* label = dynamic_cast<const TLabel*>(child.get());
    if (!label || !label->Visible()) continue;
    for (Ink& ink : InkOf(label)) inks.push_back(std::move(ink));
  }
  auto name = [&](const Ink& ink) {
    return QStringLiteral("%1/%2 line %3 \"%4\"")
        .arg(window, QString::fromStdString(ink.label->Name()))
        .arg(ink.line)
        .arg(ink.text);
  };
  for (size_t i = 0; i < inks.size(); ++i)
    for (size_t j = i + 1; j < inks.size(); ++j) {
      if (inks[i].label == inks[j].label) continue;
      const QRectF both = inks[i].box & inks[j].box;
      if (both.width() > 1 && both.height() > 1)
        dump.overlaps.append(name(inks[j]) + QStringLiteral(" over ") + name(inks[i]));
    }
}

// The picture as drawn on a device of the given ratio.
QImage DrawnAt(qreal ratio, QSize size, const std::function<void(QPainter&)>& draw) {
  QImage target((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
  target.setDevicePixelRatio(ratio);
  target.fill(Qt::black);
  QPainter painter(&target);
  draw(painter);
  return target;
}

QImage Decode(const QString& path) {
  QFile file(screens::Picture::ResourcePath(path));
  return file.open(QIODevice::ReadOnly) ? screens::DecodeJpeg(file.readAll()) : QImage();
}

// Which file the control paints from: its own painting compared with each
// file drawn straight onto the same device.
QString DrawnSource(TImage* image, qreal ratio) {
  const QString path = image->GetPicture().Path();
  const QImage one = Decode(path);
  QImage two = Decode(QString(path).replace(".jpg", "@2x.jpg"));
  two.setDevicePixelRatio(2.0);
  const QSize size = image->BoundsRect().size();
  const QImage painted = DrawnAt(ratio, size, [&](QPainter& p) { image->Paint(p); });
  auto from = [&](const QImage& file) {
    return !file.isNull() && painted == DrawnAt(ratio, size, [&](QPainter& p) { p.drawImage(0, 0, file); });
  };
  const bool fromOne = from(one), fromTwo = from(two);
  return fromOne && fromTwo ? "both" : fromTwo ? "2x" : fromOne ? "1x" : "neither";
}

void RecordControls(Dump& dump, const QString& window, const TWinControl* parent, qreal ratio) {
  for (const auto& child : parent->Controls()) {
    const QString key = window + "/" + QString::fromStdString(child->Name());
    if (const auto* label = dynamic_cast<const TLabel*>(child.get())) RecordLabel(dump, key, label);
    auto* image = dynamic_cast<TImage*>(child.get());
    if (image && !image->GetPicture().IsEmpty())
      dump.pictures.append(QJsonObject{{"key", key}, {"drawn", DrawnSource(image, ratio)}});
    if (child->IsWindowed()) RecordControls(dump, window, static_cast<const TWinControl*>(child.get()), ratio);
  }
}

// Step 1 sets its title, counter and phrase labels from the phrase files:
// every phrase of every topic at both wrap widths, through the handlers.
void RecordStep1(Dump& dump) {
  for (int topic = 1; topic <= 12; ++topic) {
    step1->HotSpot(topic)->OnClick();
    const QString at = QStringLiteral(" topic %1").arg(topic);
    RecordLabel(dump, "step1/Label20" + at, step1->Label20);
    RecordLabel(dump, "step1/Label24" + at, step1->Label24);
    const int count = Topics()[static_cast<size_t>(topic - 1)].phraseCount;
    for (auto [arrow, way] : {std::pair{step1->Image6, " next"}, {step1->Image7, " previous"}}) {
      for (int k = 0; k < count; ++k) {
        arrow->OnClick();
        const QString phrase = at + QStringLiteral(" phrase %1").arg(step1->CurrentPhrase) + way;
        for (const TLabel* label : {step1->Label14, step1->Label15, step1->Label23})
          RecordLabel(dump, QString::fromStdString("step1/" + label->Name()) + phrase, label);
      }
    }
    step1->Panel2->OnClick();
  }
}

int WriteDump() {
  support::RecordingBackend sound;
  support::Program program;
  // One screen: every window has the entry screen's ratio.
  const qreal ratio = support::WindowOf(Form1)->devicePixelRatio();
  Dump dump;
  for (screens::TForm* form : program.app.Forms()) {
    RecordControls(dump, QString::fromStdString(form->Name()), form, ratio);
    RecordOverlaps(dump, QString::fromStdString(form->Name()), form);
  }
  RecordStep1(dump);
  const QJsonObject all{{"ratio", ratio}, {"labels", dump.labels}, {"pictures", dump.pictures},
                        {"overlaps", dump.overlaps}};
  std::fputs(QJsonDocument(all).toJson(QJsonDocument::Compact).constData(), stdout);
  return program.reports.texts.isEmpty() ? 0 : 1;
}

int ShowAll() {
  screens::FitScaleToScreen();
  support::RecordingBackend sound;
  support::Program program;
  QJsonArray windows;
  for (screens::TForm* form : program.app.Forms()) {
    if (!form->Visible()) form->Show();
    QTest::qWait(200);
    const QWidget* widget = form->Widget();
    windows.append(QJsonObject{{"name", QString::fromStdString(form->Name())},
                               {"handle", QString::number(widget->winId())},
                               {"left", form->Left()},
                               {"top", form->Top()}});
  }
  QTest::qWait(1000);
  const qreal ratio = support::WindowOf(Form1)->devicePixelRatio();
  const QJsonObject all{{"ratio", ratio}, {"windows", windows}};
  std::puts(QJsonDocument(all).toJson(QJsonDocument::Compact).constData());
  std::fflush(stdout);
  // The windows stay until the reader is done.
  while (std::getchar() != EOF) {
  }
  return program.reports.texts.isEmpty() ? 0 : 1;
}

// ---- The comparison, in the test process.

struct Layouts {
  qreal ratio = 0;
  QStringList keys;  // labels in dump order
  QHash<QString, QStringList> labels;
  QHash<QString, QString> pictures;
  QStringList overlaps;
};

QString FactorName(double factor) { return QString::number(factor); }

}  // namespace

class tst_scale : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void factorTakesEffect_data();
  void factorTakesEffect();
  void labelLines_data();
  void labelLines();
  void picturesFromTwiceFiles_data();
  void picturesFromTwiceFiles();
  void labelsApart_data();
  void labelsApart();

 private:
  QMap<double, Layouts> at_;
};

void tst_scale::initTestCase() {
  QVERIFY(QFile::exists("/etc/fonts/fonts.conf"));
  QTemporaryDir dir;
  const QString fontConfig = dir.filePath("fonts.conf");
  QFile file(fontConfig);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(kFullHinting);
  file.close();
  std::vector<std::unique_ptr<QProcess>> runs;
  for (double factor : kFactors) {
    auto run = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_SCREEN_SCALE_FACTORS");
    env.insert("QT_SCALE_FACTOR", FactorName(factor));
    env.insert("FONTCONFIG_FILE", fontConfig);
    run->setProcessEnvironment(env);
    run->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run->start(QCoreApplication::applicationFilePath(), {"--dump"});
    runs.push_back(std::move(run));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    QProcess& run = *runs[i];
    const QString factor = FactorName(kFactors[i]);
    QVERIFY2(run.waitForFinished(240000), qPrintable("no dump at " + factor));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
             qPrintable("the dump at " + factor + " failed"));
    const QJsonObject all = QJsonDocument::fromJson(run.readAllStandardOutput()).object();
    Layouts& layouts = at_[kFactors[i]];
    layouts.ratio = all["ratio"].toDouble();
    for (const QJsonValue& label : all["labels"].toArray()) {
      const QString key = label["key"].toString();
      layouts.keys << key;
      layouts.labels[key] = label["layout"].toVariant().toStringList();
    }
    layouts.overlaps = all["overlaps"].toVariant().toStringList();
    for (const QJsonValue& picture : all["pictures"].toArray())
      layouts.pictures[picture["key"].toString()] = picture["drawn"].toString();
    QVERIFY2(!layouts.labels.isEmpty() && !layouts.pictures.isEmpty(),
             qPrintable("an empty dump at " + factor));
  }
}

// Each process ran at its factor and laid out the same labels in the same
// order, so the rows below miss none.
void tst_scale::factorTakesEffect_data() {
  QTest::addColumn<double>("factor");
  for (double factor : kFactors) QTest::newRow(qPrintable(FactorName(factor))) << factor;
}

void tst_scale::factorTakesEffect() {
  QFETCH(double, factor);
  QCOMPARE(at_[factor].ratio, factor);
  QCOMPARE(at_[factor].keys, at_[1.0].keys);
  QStringList pictures = at_[factor].pictures.keys(), reference = at_[1.0].pictures.keys();
  pictures.sort();
  reference.sort();
  QCOMPARE(pictures, reference);
}

void tst_scale::labelLines_data() {
  QTest::addColumn<QString>("key");
  for (const QString& key : at_[1.0].keys) QTest::newRow(qPrintable(key)) << key;
}

// Size in logical pixels first, then the lines with their breaks.
void tst_scale::labelLines() {
  QFETCH(QString, key);
  const QStringList& reference = at_[1.0].labels[key];
  for (double factor : kFactors.mid(1)) {
    const QStringList& layout = at_[factor].labels[key];
    QVERIFY2(layout == reference,
             qPrintable(QStringLiteral("at %1: %2\nat 1: %3")
                            .arg(FactorName(factor), layout.join(" | "), reference.join(" | "))));
  }
}

void tst_scale::picturesFromTwiceFiles_data() {
  QTest::addColumn<QString>("key");
  QStringList keys = at_[1.0].pictures.keys();
  keys.sort();
  for (const QString& key : keys) QTest::newRow(qPrintable(key)) << key;
}

// Scale 1 draws the 1x file; every larger factor the 2x one.
void tst_scale::picturesFromTwiceFiles() {
  QFETCH(QString, key);
  for (double factor : kFactors)
    QVERIFY2(at_[factor].pictures.value(key) == (factor > 1 ? "2x" : "1x"),
             qPrintable(QStringLiteral("at %1 drawn from %2")
                            .arg(FactorName(factor), at_[factor].pictures.value(key))));
}

void tst_scale::labelsApart_data() { factorTakesEffect_data(); }

// No line of a label over another's: a heading that wraps under other
// fonts must not run into the text below it.
void tst_scale::labelsApart() {
  QFETCH(double, factor);
  const QStringList& overlaps = at_[factor].overlaps;
  QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc == 2 && qstrcmp(argv[1], "--dump") == 0) return WriteDump();
  if (argc == 2 && qstrcmp(argv[1], "--show") == 0) return ShowAll();
  tst_scale test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_scale.moc"
