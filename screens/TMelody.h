// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The learner's voice beside the model's: two tracks on one time axis, the
// model's above and the learner's below, each its loudness as a soft band
// with its melody drawn over it and its words under it at the times they
// were said; a line under both says how they compare. Painted with QPainter
// in logical pixels, so it is sharp at every scale. Screen readers meet it
// as a graphic whose description is the line.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Control.h"
#include "Melody.h"

namespace screens {

// A word as a track shows it: its index in the track's words, the text
// drawn (shortened with an ellipsis where no row has room for it whole),
// the row it stands in (0 nearest the track) and the box its text takes,
// from the top of the first row.
struct PlacedWord {
  int index;
  QString shown;
  int row;
  QRectF box;
};

// Lays a track's words out along the time axis between left and right, in
// up to rows staggered rows: each starts at its own time in the first row
// where the word before it in that row ends clear of it, so neighbours
// alternate where they crowd. Where no row has room, the word before it in
// the roomiest row is shortened; a word is left out only where fewer than
// three of its letters and an ellipsis would fit, and the most prominent
// word is kept while a neighbour can give way. No two boxes overlap.
std::vector<PlacedWord> PlaceWords(const VoiceTrack& track, double left, double right,
                                   double pixelsPerSecond, int rows = 2);

class TMelody : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  const char* Kind() const override { return "TMelody"; }

  enum class Voice { Model, Learner };

  const MelodyView& View() const { return view_; }
  // Shows another attempt: repaints, and tells screen readers the new line.
  void SetView(const MelodyView& view);

  // Where each part lies in the control: a track's melody and loudness,
  // the rows of its words under it, and the line at the foot.
  QRectF TrackArea(Voice voice) const;
  QRectF WordArea(Voice voice) const;
  QRectF LineArea() const;
  // A track's words as drawn, their boxes in the control.
  std::vector<PlacedWord> Words(Voice voice) const;
  // The lines the line under the picture takes (two at most).
  QStringList LineLines() const;

  // Semitones from the median that reach a track's top and bottom edges;
  // the melody goes no further.
  static constexpr float kSemitoneRange = 9;
  static QFont WordFont(bool prominent);
  static QFont LineFont();
  // The height of a row of words, and the fewest rows of a track's own
  // height where two rows of words would leave less.
  static int WordsHeight();
  static constexpr int kLeastTrackHeight = 12;

  void Paint(QPainter& painter) override;

 private:
  void PaintTrack(QPainter& painter, const VoiceTrack& track, Voice voice,
                  double pixelsPerSecond) const;
  double Seconds() const;
  double PixelsPerSecond() const;
  const VoiceTrack* Track(Voice voice) const;
  // How many rows of words each track takes: two where its words crowd,
  // while both tracks keep kLeastTrackHeight.
  int Rows(Voice voice) const;
  static int TrackHeight(int lineTop, int rows);

  // The line's lines and each track's words, laid out once per view and
  // size: every part's place and every paint reads them.
  struct Layout {
    int width = -1;
    int height = -1;
    QStringList lines;
    int rows[2] = {1, 1};
    std::vector<PlacedWord> words[2];  // boxes from the top of the first row
  };
  const Layout& Laid() const;
  Layout LayOut() const;

  MelodyView view_;
  mutable std::optional<Layout> layout_;
};

}  // namespace screens
