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
constexpr int kTrackGap = 2;    // between the model's words and the learner's track
constexpr int kLineGap = 2;     // between the learner's words and the line
constexpr int kMostLineLines = 2;

// The words in a condensed face, so that a phrase said at speed still
// finds room under its track.
TFont WordTFont(bool prominent) {
  TFont font;
  font.Name = "Franklin Gothic Medium Cond";
  font.Height = -10;
  font.Bold = prominent;
  return font;
}

// "Model" and "You" left of the tracks.
TFont LabelTFont() {
  TFont font;
  font.Name = "Lucida Sans Unicode";
  font.Height = -10;
  return font;
}

// The line in the screens' own sans serif: in Lucida Sans Unicode or its
// stand-in the longest lines filled all but 4 px of the width, and any
// wider face wrapped them, leaving the words one row each.
TFont LineTFont() {
  TFont font;
  font.Name = "MS Sans Serif";
  font.Height = -11;
  return font;
}

// Rows of words are set closer than the font's own line height, which
// leaves room for accents on capitals: a word's letters, from the tops of
// "d" and "l" to the tails of "g" and "y", take about its pixel size, and a
// row one pixel more keeps the tails of one row off the next.
int WordBaseline() { return int(std::lround(-WordTFont(false).Height * 0.8)); }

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
                                   double pixelsPerSecond, int rows) {
  rows = std::max(1, rows);
  const QFontMetricsF regular(TMelody::WordFont(false)), bold(TMelody::WordFont(true));
  auto metricsOf = [&](int index) -> const QFontMetricsF& {
    return index == track.prominent ? bold : regular;
  };
  auto textOf = [&](int index) { return track.words[size_t(index)].text.trimmed(); };
  // The words in the order they were said, each at its start.
  std::vector<int> order;
  for (int k = 0; k < int(track.words.size()); ++k)
    if (!textOf(k).isEmpty() && std::isfinite(track.words[size_t(k)].start)) order.push_back(k);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return track.words[size_t(a)].start < track.words[size_t(b)].start;
  });
  auto timeOf = [&](double seconds) {
    return std::clamp(left + seconds * pixelsPerSecond, left, right);
  };
  auto widthOf = [&](int index) { return metricsOf(index).horizontalAdvance(textOf(index)); };
  // Where each word starts: at its own time, or later while the word is
  // still being said where the words before it fill every row.
  std::vector<double> at(track.words.size());
  auto xOf = [&](int index) { return at[size_t(index)]; };
  auto endOf = [&](const std::vector<int>& line) {
    return xOf(line.back()) + widthOf(line.back());
  };
  // Each word joins the first row whose last word ends clear of it; then
  // the row that frees first while the word is said; where none does, the
  // row that leaves its last word the most room, sparing the prominent word
  // while another row can take the cut.
  std::vector<std::vector<int>> lines(static_cast<size_t>(rows));
  for (int index : order) {
    const VoiceTrack::Word& word = track.words[size_t(index)];
    const double x = timeOf(word.start);
    const double latest = std::max(x, std::isfinite(word.end) ? timeOf(word.end) : x);
    at[size_t(index)] = x;
    std::vector<int>* chosen = nullptr;
    for (auto& line : lines)
      if (line.empty() || endOf(line) + kWordGap <= x) {
        chosen = &line;
        break;
      }
    if (!chosen) {
      for (auto& line : lines)
        if (endOf(line) + kWordGap <= latest && (!chosen || endOf(line) < endOf(*chosen)))
          chosen = &line;
      if (chosen) at[size_t(index)] = endOf(*chosen) + kWordGap;
    }
    if (!chosen) {
      auto roomIn = [&](const std::vector<int>& line) {
        return latest - kWordGap - xOf(line.back());
      };
      for (auto& line : lines) {
        const bool prominent = line.back() == track.prominent;
        const bool chosenProminent = chosen && chosen->back() == track.prominent;
        if (!chosen || (chosenProminent && !prominent) ||
            (prominent == chosenProminent && roomIn(line) > roomIn(*chosen)))
          chosen = &line;
      }
      at[size_t(index)] = latest;
    }
    chosen->push_back(index);
  }
  // In each row, words without room for their first letters give way, from
  // the first: the prominent one makes the next give way instead.
  const double pitch = TMelody::WordsHeight();
  std::vector<PlacedWord> placed;
  for (int row = 0; row < rows; ++row) {
    std::vector<int>& line = lines[size_t(row)];
    auto roomOf = [&](size_t k) {
      const double end = k + 1 < line.size() ? xOf(line[k + 1]) - kWordGap : right;
      return end - xOf(line[k]);
    };
    for (size_t k = 0; k < line.size();) {
      const int index = line[k];
      if (!Fitted(textOf(index), metricsOf(index), roomOf(k)).isEmpty()) {
        ++k;
      } else if (index == track.prominent && k + 1 < line.size()) {
        line.erase(line.begin() + std::ptrdiff_t(k + 1));
      } else {
        line.erase(line.begin() + std::ptrdiff_t(k));
      }
    }
    for (size_t k = 0; k < line.size(); ++k) {
      const int index = line[k];
      const QFontMetricsF& metrics = metricsOf(index);
      const QString shown = Fitted(textOf(index), metrics, roomOf(k));
      placed.push_back({index, shown, row,
                        QRectF(xOf(index), row * pitch, metrics.horizontalAdvance(shown), pitch)});
    }
  }
  std::sort(placed.begin(), placed.end(), [&](const PlacedWord& a, const PlacedWord& b) {
    return a.box.left() < b.box.left();
  });
  return placed;
}

void TMelody::SetView(const MelodyView& view) {
  const bool lineChanged = view.line != view_.line;
  view_ = view;
  layout_.reset();
  Invalidate();
  // Asking whether a reader listens waits until the picture is on the
  // screen, as a label's name change does.
  if (lineChanged && Showing() && QAccessible::isActive()) {
    QAccessibleEvent event(AccessibleOf(this), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

QStringList TMelody::LineLines() const { return Laid().lines; }

// The parts lie on whole pixels, so that nothing of one track's edge
// smooths into the rows of another part.
QRectF TMelody::LineArea() const {
  const int height = QFontMetrics(LineFont()).height() * int(LineLines().size());
  return QRectF(0, Height() - height, Width(), height);
}

QRectF TMelody::WordArea(Voice voice) const {
  const QRectF track = TrackArea(voice);
  return QRectF(track.left(), track.bottom(), track.width(), Rows(voice) * WordsHeight());
}

// The height of each track over the line's top, with rows of words in all.
int TMelody::TrackHeight(int lineTop, int rows) {
  return (lineTop - kLineGap - kTrackGap - rows * WordsHeight()) / 2;
}

QRectF TMelody::TrackArea(Voice voice) const {
  const int rows = Rows(Voice::Model) + Rows(Voice::Learner);
  const int height = std::max(0, TrackHeight(int(LineArea().top()), rows));
  const int top =
      voice == Voice::Model ? 0 : height + Rows(Voice::Model) * WordsHeight() + kTrackGap;
  return QRectF(kGutter, top, Width() - kGutter, height);
}

int TMelody::WordsHeight() { return -WordTFont(false).Height + 1; }

const VoiceTrack* TMelody::Track(Voice voice) const {
  if (voice == Voice::Learner) return &view_.learner;
  return view_.model ? &*view_.model : nullptr;
}

double TMelody::PixelsPerSecond() const {
  const double seconds = Seconds();
  return seconds > 0 ? (Width() - kGutter) / seconds : 0;
}

int TMelody::Rows(Voice voice) const { return Laid().rows[voice == Voice::Model ? 0 : 1]; }

std::vector<PlacedWord> TMelody::Words(Voice voice) const {
  std::vector<PlacedWord> placed = Laid().words[voice == Voice::Model ? 0 : 1];
  const double top = WordArea(voice).top();
  for (PlacedWord& word : placed) word.box.translate(0, top);
  return placed;
}

const TMelody::Layout& TMelody::Laid() const {
  if (!layout_ || layout_->width != Width() || layout_->height != Height()) layout_ = LayOut();
  return *layout_;
}

TMelody::Layout TMelody::LayOut() const {
  Layout layout;
  layout.width = Width();
  layout.height = Height();
  const QFontMetrics metrics(LineFont());
  layout.lines =
      LayOutLabel(metrics, view_.line.simplified(), Width(), true, metrics.height()).lines;
  if (layout.lines.size() > kMostLineLines) {
    // The rest is the description's alone.
    const QString last = layout.lines.mid(kMostLineLines - 1).join(QLatin1Char(' '));
    layout.lines = layout.lines.mid(0, kMostLineLines - 1);
    layout.lines << metrics.elidedText(last, Qt::ElideRight, Width());
  }
  if (view_.line.trimmed().isEmpty()) layout.lines.clear();

  const double pixelsPerSecond = PixelsPerSecond();
  const Voice voices[2] = {Voice::Model, Voice::Learner};
  auto rowsOf = [](const std::vector<PlacedWord>& words) {
    int rows = 1;
    for (const PlacedWord& word : words) rows = std::max(rows, word.row + 1);
    return rows;
  };
  auto place = [&](int most) {
    for (int v = 0; v < 2; ++v) {
      const VoiceTrack* track = Track(voices[v]);
      layout.words[v] = track && pixelsPerSecond > 0
                            ? PlaceWords(*track, kGutter, Width(), pixelsPerSecond, most)
                            : std::vector<PlacedWord>{};
      layout.rows[v] = rowsOf(layout.words[v]);
    }
  };
  // Each track's words in two rows where they crowd; one row each where
  // two would leave a track less than kLeastTrackHeight.
  place(2);
  const int lineTop = Height() - metrics.height() * int(layout.lines.size());
  if (TrackHeight(lineTop, layout.rows[0] + layout.rows[1]) < kLeastTrackHeight) place(1);
  return layout;
}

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
  painter.setFont(LabelTFont().ToQFont());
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
  painter.setPen(colour);
  const int baseline = WordBaseline();
  for (const PlacedWord& word : Words(voice)) {
    painter.setFont(WordFont(word.index == track.prominent));
    painter.drawText(QPointF(word.box.left(), word.box.top() + baseline), word.shown);
  }
}

void TMelody::Paint(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double seconds = Seconds();
  if (seconds > 0) {
    const double pixelsPerSecond = PixelsPerSecond();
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
