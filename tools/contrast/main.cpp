// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Usage: contrast
// Prints, for each slide of Step 3, its worst WCAG 2 contrast ratio: each
// label's text colour against every pixel of the slide under its glyphs
// (each line's tight glyph box), with the slide's labels hidden so that
// only the background picture and the slide's pictures are measured. The
// labels' colours are the window definition's; the background is ours, so
// these figures tell how well its tones serve both the light and the dark
// text colours.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <cstdio>

#include "Application.h"
#include "Fonts.h"
#include "TLabel.h"
#include "TPanel.h"
#include "app/Windows.h"
#include "step3/Unit5.h"

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QColor c) {
  return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) +
         0.0722 * Linear(c.blue());
}

double Ratio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  screens::TApplication application;
  CreateWindows(application);
  application.LoadAll();
  step3->Show();
  QApplication::processEvents();

  double overall = 1e9;
  std::printf("slide  worst   label    colour   background\n");
  const auto slides = step3->Slides();
  for (size_t k = 0; k < slides.size(); ++k) {
    for (size_t j = 0; j < slides.size(); ++j) slides[j]->SetVisible(j == k);
    std::vector<screens::TLabel*> labels;
    for (const auto& child : slides[k]->Controls())
      if (auto* label = dynamic_cast<screens::TLabel*>(child.get()))
        if (!label->Caption().trimmed().isEmpty() && label->Visible()) {
          labels.push_back(label);
          label->Hide();
        }
    QApplication::processEvents();
    const QImage ground = step3->Widget()->grab().toImage();
    double worst = 1e9;
    QString which;
    QColor text, under;
    for (screens::TLabel* label : labels) {
      // Where a later control lies over the label, that control draws.
      std::vector<QRect> over;
      bool after = false;
      for (const auto& child : slides[k]->Controls()) {
        if (after && child->Visible())
          over.push_back(child->BoundsRect().translated(slides[k]->BoundsRect().topLeft()));
        after = after || child.get() == label;
      }
      const QColor colour = label->Font().Color;
      const double lum = Luminance(colour);
      const QFontMetrics& metrics = screens::MetricsOf(label->Font());
      const screens::LineMetrics spacing = screens::LineMetricsOf(label->Font());
      const QPoint origin = slides[k]->BoundsRect().topLeft() + label->BoundsRect().topLeft();
      const QStringList& lines = label->Layout().lines;
      for (qsizetype i = 0; i < lines.size(); ++i) {
        QRect ink = metrics.tightBoundingRect(screens::StripMnemonics(lines[i]));
        ink.translate(origin.x(), origin.y() + i * spacing.height + spacing.ascent);
        ink &= ground.rect();
        for (int y = ink.top(); y <= ink.bottom(); ++y)
          for (int x = ink.left(); x <= ink.right(); ++x) {
            bool covered = false;
            for (const QRect& r : over) covered = covered || r.contains(x, y);
            if (covered) continue;
            const QColor pixel = ground.pixelColor(x, y);
            const double r = Ratio(lum, Luminance(pixel));
            if (r < worst) {
              worst = r;
              which = QString::fromStdString(label->Name());
              text = colour;
              under = pixel;
            }
          }
      }
      label->Show();
    }
    if (which.isEmpty()) {
      std::printf("%5zu      -   (no text)\n", k + 1);
      continue;
    }
    overall = std::min(overall, worst);
    std::printf("%5zu  %5.2f   %-8s %s  %s\n", k + 1, worst, qPrintable(which),
                qPrintable(text.name()), qPrintable(under.name()));
  }
  std::printf("all    %5.2f\n", overall);
  return 0;
}
