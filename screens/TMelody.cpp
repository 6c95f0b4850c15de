// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "TMelody.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Accessible.h"
#include "Fonts.h"
#include "LabelLayout.h"

namespace screens {

namespace {

// The view's own colours: the model's voice in the English phrase's yellow,
// the learner's in the aqua of the view's buttons, the line in the note's
// sky blue; all well above 7:1 against the dark purple behind them.
const QColor kModelColour(0xff, 0xff, 0x00);
const QColor kLearnerColour(0x00, 0xff, 0xff);
const QColor kLineColour(0xa6, 0xca, 0xf0);
// The loudness band is one soft lavender for both voices, lighter than the
// purple behind it, so that each melody's own colour stands out over it.
const QColor kBandColour(0xc8, 0xb8, 0xff, 72);
// The median's line, fainter still.
const QColor kMedianColour(0xff, 0xff, 0xff, 48);

constexpr int kGutter = 38;     // "Model" and "You" stand left of the tracks
constexpr double kWordGap = 4;  // between two words in a row
constexpr int kTrackGap = 3;    // between the model's words and the learner's track
constexpr int kLineGap = 3;     // between the learner's words and the line
constexpr int kMostLineLines = 2;

TFont WordTFont(bool prominent) {
  TFont font;
  font.Name = "Lucida Sans Unicode";
  font.Height = -10;
  font.Bold = prominent;
  return font;
}

TFont LineTFont() {
  TFont font;
  font.Name = "Lucida Sans Unicode";
  font.Height = -11;
  return font;
}

QString Ellipsis() { return QStringLiteral("\u2026"); }

// The fewest letters a shortened word keeps: fewer say too little.
constexpr qsizetype kFewestLetters = 3;

// The word as it fits in width: whole, or its first letters and an
// ellipsis; empty where too few letters fit.
QString Fitted(const QString& text, const QFontMetricsF& metrics, double width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
  return shown.endsWith(Ellipsis()) && shown.size() > kFewestLetters ? shown : QString();
}

}  // namespace

QFont TMelody::WordFont(bool prominent) { return WordTFont(prominent).ToQFont(); }
QFont TMelody::LineFont() { return LineTFont().ToQFont(); }

std::vector<PlacedWord> PlaceWords(const VoiceTrack& track, double left, double right,
                                   double pixelsPerSecond) {
  const QFontMetricsF regular(TMelody::WordFont(false)), bold(TMelody::WordFont(true));
  auto metricsOf = [&](int index) -> const QFontMetricsF& {
    return index == track.prominent ? bold : regular;
  };
  // The words in the order they were said, each at its start.
  std::vector<int> order;
  for (int k = 0; k < int(track.words.size()); ++k)
    if (!track.words[size_t(k)].text.trimmed().isEmpty() &&
        std::isfinite(track.words[size_t(k)].start))
      order.push_back(k);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return track.words[size_t(a)].start < track.words[size_t(b)].start;
  });
  auto xOf = [&](int index) {
    const double x = left + track.words[size_t(index)].start * pixelsPerSecond;
    return std::clamp(x, left, right);
  };
  auto roomOf = [&](size_t k) {
    const double end = k + 1 < order.size() ? xOf(order[k + 1]) - kWordGap : right;
    return end - xOf(order[k]);
  };
  // Words without room for their first letters give way, from the first:
  // the prominent one makes the next give way instead, while there is one.
  for (size_t k = 0; k < order.size();) {
    const int index = order[k];
    const QString text = track.words[size_t(index)].text.trimmed();
    if (!Fitted(text, metricsOf(index), roomOf(k)).isEmpty()) {
      ++k;
    } else if (index == track.prominent && k + 1 < order.size()) {
      order.erase(order.begin() + std::ptrdiff_t(k + 1));
    } else {
      order.erase(order.begin() + std::ptrdiff_t(k));
    }
  }
  std::vector<PlacedWord> placed;
  for (size_t k = 0; k < order.size(); ++k) {
    const int index = order[k];
    const QFontMetricsF& metrics = metricsOf(index);
    const QString shown = Fitted(track.words[size_t(index)].text.trimmed(), metrics, roomOf(k));
    placed.push_back({index, shown,
                      QRectF(xOf(index), 0, metrics.horizontalAdvance(shown), metrics.height())});
  }
  return placed;
}

void TMelody::SetView(const MelodyView& view) {
  const bool lineChanged = view.line != view_.line;
  view_ = view;
  Invalidate();
  // Asking whether a reader listens waits until the picture is on the
  // screen, as a label's name change does.
  if (lineChanged && Showing() && QAccessible::isActive()) {
    QAccessibleEvent event(AccessibleOf(this), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

QStringList TMelody::LineLines() const {
  const QFontMetrics metrics(LineFont());
  QStringList lines =
      LayOutLabel(metrics, view_.line.simplified(), Width(), true, metrics.height()).lines;
  if (lines.size() > kMostLineLines) {
    // The rest is the description's alone.
    const QString last = lines.mid(kMostLineLines - 1).join(QLatin1Char(' '));
    lines = lines.mid(0, kMostLineLines - 1);
    lines << metrics.elidedText(last, Qt::ElideRight, Width());
  }
  if (view_.line.trimmed().isEmpty()) lines.clear();
  return lines;
}

// The parts lie on whole pixels, so that nothing of one track's edge
// smooths into the rows of another part.
QRectF TMelody::LineArea() const {
  const int height = QFontMetrics(LineFont()).height() * int(LineLines().size());
  return QRectF(0, Height() - height, Width(), height);
}

QRectF TMelody::WordArea(Voice voice) const {
  const QRectF track = TrackArea(voice);
  return QRectF(track.left(), track.bottom(), track.width(), WordsHeight());
}

QRectF TMelody::TrackArea(Voice voice) const {
  const int bottom = int(LineArea().top()) - kLineGap;
  const int slot = std::max(0, (bottom - kTrackGap) / 2);
  const int top = voice == Voice::Model ? 0 : slot + kTrackGap;
  return QRectF(kGutter, top, Width() - kGutter, std::max(0, slot - WordsHeight()));
}

int TMelody::WordsHeight() { return QFontMetrics(WordFont(true)).height(); }

double TMelody::Seconds() const {
  double seconds = view_.learner.Seconds();
  if (view_.model) seconds = std::max(seconds, view_.model->Seconds());
  for (const VoiceTrack* track : {view_.model ? &*view_.model : nullptr, &view_.learner})
    if (track)
      for (const VoiceTrack::Word& word : track->words)
        if (std::isfinite(word.end)) seconds = std::max(seconds, word.end);
  return seconds;
}

void TMelody::PaintTrack(QPainter& painter, const VoiceTrack& track, Voice voice,
                         double pixelsPerSecond) const {
  const QRectF area = TrackArea(voice);
  const QColor colour = voice == Voice::Model ? kModelColour : kLearnerColour;
  const double middle = area.center().y();
  const double half = area.height() / 2;
  const double step = track.frameSeconds * pixelsPerSecond;
  auto xOf = [&](size_t frame) { return area.left() + (double(frame) + 0.5) * step; };

  // Which voice this is, left of its track.
  painter.setFont(WordFont(false));
  painter.setPen(colour);
  painter.drawText(QRectF(0, area.top(), kGutter - 4, area.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   voice == Voice::Model ? QStringLiteral("Model") : QStringLiteral("You"));

  // The median, a faint line that the melody rises above and falls below.
  painter.setPen(QPen(kMedianColour, 1, Qt::DotLine));
  painter.drawLine(QPointF(area.left(), middle), QPointF(area.right(), middle));

  // Loudness: a band that swells and shrinks about the median.
  if (!track.loudness.empty()) {
    QPainterPath band;
    band.moveTo(xOf(0), middle);
    for (size_t k = 0; k < track.loudness.size(); ++k) {
      const float level = track.loudness[k];
      const double share = std::isfinite(level) ? std::clamp(double(level), 0.0, 1.0) : 0.0;
      band.lineTo(xOf(k), middle - share * half);
    }
    for (size_t k = track.loudness.size(); k-- > 0;) {
      const float level = track.loudness[k];
      const double share = std::isfinite(level) ? std::clamp(double(level), 0.0, 1.0) : 0.0;
      band.lineTo(xOf(k), middle + share * half);
    }
    band.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBandColour);
    painter.drawPath(band);
  }

  // The melody, only where the voice is voiced, held within the range.
  const double perSemitone = (half - 1.5) / double(kSemitoneRange);
  QPainterPath melody;
  bool drawing = false;
  for (size_t k = 0; k < track.semitones.size(); ++k) {
    const float tone = track.semitones[k];
    if (!std::isfinite(tone)) {
      drawing = false;
      continue;
    }
    const QPointF point(xOf(k), middle - double(std::clamp(tone, -kSemitoneRange, kSemitoneRange)) *
                                             perSemitone);
    if (drawing) {
      melody.lineTo(point);
    } else {
      melody.moveTo(point);
      // A lone voiced frame still shows, as a dot.
      melody.lineTo(point + QPointF(0.01, 0));
      drawing = true;
    }
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(melody);

  // The most prominent word: a dot over the track where it was said.
  if (track.prominent >= 0 && size_t(track.prominent) < track.words.size()) {
    const VoiceTrack::Word& said = track.words[size_t(track.prominent)];
    const double x = area.left() + (said.start + said.end) / 2 * pixelsPerSecond;
    if (std::isfinite(x)) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawEllipse(QPointF(std::clamp(x, area.left() + 2, area.right() - 2), area.top() + 2),
                          2, 2);
      painter.setBrush(Qt::NoBrush);
    }
  }

  // The words under the track, the prominent one bold.
  const QRectF row = WordArea(voice);
  painter.setPen(colour);
  for (const PlacedWord& word : PlaceWords(track, row.left(), row.right(), pixelsPerSecond)) {
    painter.setFont(WordFont(word.index == track.prominent));
    painter.drawText(word.box.translated(0, row.top()), Qt::AlignLeft | Qt::AlignTop, word.shown);
  }
}

void TMelody::Paint(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double seconds = Seconds();
  if (seconds > 0) {
    const double pixelsPerSecond = TrackArea(Voice::Learner).width() / seconds;
    if (view_.model) PaintTrack(painter, *view_.model, Voice::Model, pixelsPerSecond);
    PaintTrack(painter, view_.learner, Voice::Learner, pixelsPerSecond);
  }
  const QRectF area = LineArea();
  const QFontMetricsF metrics(LineFont());
  painter.setFont(LineFont());
  painter.setPen(kLineColour);
  double y = area.top();
  for (const QString& line : LineLines()) {
    painter.drawText(QRectF(0, y, Width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop, line);
    y += metrics.height();
  }
  painter.restore();
}

}  // namespace screens
