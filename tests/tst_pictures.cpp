// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The texts inside our pictures, against the windows the real loader
// builds: tools/paint lists every text it paints, with the rectangle its
// glyphs take, in screens/pictures/texts.tsv. Each text must lie inside
// its picture, be shown whole by a control that draws the picture (a
// control smaller than its picture, or a parent, cuts the rest off), and
// lie under no other control: a later sibling, or a windowed control,
// which always lies above the pictures of its parent. A label line that a
// later picture covers must be painted again by that picture, at the
// label's place, or the learner cannot read it.
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>
#include <vector>

#include "Program.h"
#include "TGroupBox.h"
#include "TImage.h"
#include "Picture.h"
#include "TLabel.h"
#include "TPanel.h"

using support::Program;

namespace {

struct Noted {
  QString picture;
  bool labelLine;
  QRectF box;
  QString text;
  int line;  // in texts.tsv
};

std::vector<Noted> ReadTexts(const QString& file, QString* error) {
  std::vector<Noted> texts;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    *error = file + ": cannot be read";
    return texts;
  }
  int number = 0;
  for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
    ++number;
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() != 7) {
      *error = QStringLiteral("%1:%2: not 7 fields").arg(file).arg(number);
      return {};
    }
    texts.push_back({f[0], f[1] == QLatin1String("label"),
                     QRectF(f[2].toDouble(), f[3].toDouble(), f[4].toDouble(),
                            f[5].toDouble()),
                     f[6], number});
  }
  return texts;
}

QString NameOf(const screens::TControl* c) {
  return QString::fromStdString(c->Form()->Name() + "." + c->Name());
}

// Whether a control draws anything over what lies below it: an empty
// label or an image without a picture does not, nor does a panel without
// a caption or a group box, which show their parent through them (the
// slides, the letter pages, the topic buttons); their children do.
bool DrawsSomething(const screens::TControl* c) {
  if (const auto* label = dynamic_cast<const screens::TLabel*>(c))
    return !label->Caption().trimmed().isEmpty();
  if (const auto* image = dynamic_cast<const screens::TImage*>(c))
    return !image->GetPicture().IsEmpty();
  if (const auto* panel = dynamic_cast<const screens::TPanel*>(c))
    return !panel->Caption().trimmed().isEmpty();
  return !dynamic_cast<const screens::TGroupBox*>(c);
}

// c and, inside a control that shows what lies below it, its children.
void AddDrawing(const screens::TControl* c,
                std::vector<const screens::TControl*>& above) {
  if (!c->Visible()) return;
  if (DrawsSomething(c)) above.push_back(c);
  if (c->IsWindowed())
    for (const auto& child : static_cast<const screens::TWinControl*>(c)->Controls())
      AddDrawing(child.get(), above);
}

// The control's rectangle in its form's client area.
QRect InForm(const screens::TControl* c) {
  QRect r = c->BoundsRect();
  for (auto* p = c->Parent(); p && p->Parent(); p = p->Parent())
    r.translate(p->BoundsRect().topLeft());
  return r;
}

// What of the control can be seen, in its own coordinates: its parents
// clip it (the form's client area excepted, which holds every control).
QRectF Shown(const screens::TControl* c) {
  QRectF r(QPointF(0, 0), c->BoundsRect().size());
  QPointF offset = c->BoundsRect().topLeft();
  for (auto* p = c->Parent(); p && p->Parent(); p = p->Parent()) {
    r &= QRectF(-offset, p->BoundsRect().size());
    offset += p->BoundsRect().topLeft();
  }
  return r;
}

// The controls that lie above c where they overlap it: later siblings, the
// windowed siblings before it too when c is painted by its parent, and the
// same for every ancestor. Controls that start hidden show in other states
// of the window (a reading memo over the introduction), not over c.
std::vector<const screens::TControl*> Above(const screens::TControl* c) {
  std::vector<const screens::TControl*> above;
  for (const screens::TControl* self = c; self->Parent(); self = self->Parent()) {
    bool after = false;
    for (const auto& sibling : self->Parent()->Controls()) {
      if (sibling.get() == self) {
        after = true;
        continue;
      }
      const bool over = after || (sibling->IsWindowed() && !self->IsWindowed());
      if (over) AddDrawing(sibling.get(), above);
    }
  }
  return above;
}

void Walk(const screens::TWinControl* parent,
          std::vector<const screens::TControl*>& all) {
  for (const auto& child : parent->Controls()) {
    all.push_back(child.get());
    if (child->IsWindowed())
      Walk(static_cast<const screens::TWinControl*>(child.get()), all);
  }
}

// Whether the picture of the control over a text paints the same text at
// the same place of the form (a hover picture over its background, a
// picture that paints again the label line it covers), so it still reads.
bool Repeats(const std::vector<Noted>& texts, const screens::TControl* over,
             const QString& text, QPointF at, bool labelLine) {
  const auto* image = dynamic_cast<const screens::TImage*>(over);
  if (!image) return false;
  const QPoint place = InForm(image).topLeft();
  for (const Noted& t : texts)
    if (t.labelLine == labelLine && t.picture == image->GetPicture().Path() &&
        t.text == text && std::abs(t.box.left() + place.x() - at.x()) <= 1.5 &&
        std::abs(t.box.top() + place.y() - at.y()) <= 1.5)
      return true;
  return false;
}

// A label's line as drawn, in its form: the line's box (where a picture
// paints it again) and where its glyphs lie.
struct Line {
  QString text;
  QRectF box, ink;
};

std::vector<Line> LinesOf(const screens::TLabel* label) {
  std::vector<Line> lines;
  const QFontMetrics& metrics = screens::MetricsOf(label->Font());
  const screens::LineMetrics spacing = screens::LineMetricsOf(label->Font());
  const QPoint origin = InForm(label).topLeft();
  const QStringList& raw = label->Layout().lines;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QString text = screens::StripMnemonics(raw[i]).simplified();
    if (text.isEmpty()) continue;
    const QRectF box(origin.x(), origin.y() + i * spacing.height,
                     screens::LineWidth(metrics, raw[i]), spacing.height);
    // Unhinted glyphs shade the row under their baseline too.
    const QRectF ink = QRectF(metrics.tightBoundingRect(screens::StripMnemonics(raw[i])))
                           .adjusted(0, 0, 0, 1);
    lines.push_back({text, box, ink.translated(box.left(), box.top() + spacing.ascent)});
  }
  return lines;
}

// Where a control over a text draws: a label only its glyphs.
std::vector<QRectF> InkOf(const screens::TControl* c) {
  std::vector<QRectF> ink;
  if (const auto* label = dynamic_cast<const screens::TLabel*>(c)) {
    for (const Line& line : LinesOf(label)) ink.push_back(line.ink);
  } else {
    ink.push_back(QRectF(InForm(c)));
  }
  return ink;
}

// Every fault, one line each, so that a failure names them all.
QStringList Faults(const screens::TApplication& app, const std::vector<Noted>& texts) {
  QStringList faults;
  std::vector<const screens::TControl*> all;
  for (screens::TForm* form : app.Forms()) Walk(form, all);

  // Pictures by file, and the files by content: a picture carried twice
  // (the inside address's, shown whole on one page and its lower part on
  // the next) needs to show each text only once.
  std::map<QString, std::vector<const screens::TImage*>> drawnBy;
  std::map<QString, QByteArray> content;
  for (const auto* c : all)
    if (const auto* image = dynamic_cast<const screens::TImage*>(c))
      if (!image->GetPicture().IsEmpty()) {
        const QString path = image->GetPicture().Path();
        drawnBy[path].push_back(image);
        QFile file(screens::Picture::ResourcePath(path));
        if (file.open(QIODevice::ReadOnly))
          content[path] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
      }
  auto key = [&](const Noted& t) {
    return content[t.picture] + t.text.toUtf8() +
           QByteArray::number(t.box.left()) + ',' + QByteArray::number(t.box.top());
  };
  std::set<QByteArray> shownWhole;
  std::vector<std::pair<const Noted*, QString>> unseen;

  for (const Noted& t : texts) {
    const QString what = QStringLiteral("texts.tsv:%1 %2 \"%3\"")
                             .arg(t.line).arg(t.picture, t.text);
    const auto users = drawnBy.find(t.picture);
    if (users == drawnBy.end()) continue;  // a picture no window draws
    const QSizeF size = users->second.front()->GetPicture().Size();
    if (t.labelLine) continue;  // checked with the labels below
    if (!QRectF(QPointF(0, 0), size).contains(t.box)) {
      faults << what + QStringLiteral(": reaches outside the picture");
      continue;
    }
    // A glyph box touches its neighbours by a pixel of antialiasing.
    const QRectF ink = t.box.adjusted(1, 1, -1, -1);
    bool wholeSomewhere = false, cut = false;
    for (const screens::TImage* image : users->second) {
      const QRectF shown = Shown(image);
      if (!shown.intersects(ink)) continue;
      if (!shown.contains(ink)) {
        faults << what + QStringLiteral(": cut by the edge of ") + NameOf(image);
        cut = true;
        continue;
      }
      wholeSomewhere = true;
      const QRectF inForm = ink.translated(InForm(image).topLeft());
      for (const auto* over : Above(image)) {
        bool touches = false;
        for (const QRectF& r : InkOf(over)) touches = touches || r.intersects(inForm);
        if (touches && !Repeats(texts, over, t.text,
                                t.box.topLeft() + InForm(image).topLeft(), false))
          faults << what + QStringLiteral(" in ") + NameOf(image) +
                        QStringLiteral(": under ") + NameOf(over);
      }
    }
    if (wholeSomewhere)
      shownWhole.insert(key(t));
    else if (!cut)
      unseen.emplace_back(&t, what);
  }
  for (const auto& [t, what] : unseen)
    if (!shownWhole.count(key(*t))) faults << what + QStringLiteral(": shown by no control");

  // Label lines under a later picture. A label that lies wholly under a
  // picture is hidden, not cut, and reads nowhere.
  for (const auto* c : all) {
    const auto* label = dynamic_cast<const screens::TLabel*>(c);
    if (!label || label->Caption().trimmed().isEmpty() || !label->Visible()) continue;
    const std::vector<Line> lines = LinesOf(label);
    const auto above = Above(label);
    QStringList cut;
    qsizetype hidden = 0;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
      bool under = false;
      for (const auto* over : above) {
        // Our pictures can paint a line again; memos and panels stand where
        // the window's definition puts them.
        if (!dynamic_cast<const screens::TImage*>(over)) continue;
        const QRectF place(InForm(over));
        if (!place.intersects(lines[i].ink)) continue;
        under = under || place.contains(lines[i].ink.adjusted(1, 1, -1, -1));
        if (!Repeats(texts, over, lines[i].text, lines[i].box.topLeft(), true))
          cut << NameOf(label) + QStringLiteral(" line %1 \"%2\": under ")
                                     .arg(i + 1).arg(lines[i].text) +
                     NameOf(over);
      }
      hidden += under;
    }
    if (hidden < qsizetype(lines.size())) faults << cut;
  }
  return faults;
}

}  // namespace

class tst_pictures : public QObject {
  Q_OBJECT

 private slots:
  void textsShowWhole();
  void checkSeesFaults_data();
  void checkSeesFaults();
};

void tst_pictures::textsShowWhole() {
  Program program;
  QString error;
  const auto texts = ReadTexts(QStringLiteral(ZARVO_PICTURES_DIR "/texts.tsv"), &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
  QVERIFY(texts.size() > 100);
  const QStringList faults = Faults(program.app, texts);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The same check on texts placed where a learner could not read them: a
// text past a picture's edge, past the rows its control shows, under a
// later sibling, and a label line a picture covers without painting it.
void tst_pictures::checkSeesFaults_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRectF>("box");
  QTest::addColumn<QString>("fault");
  // step3/Image10 is 300 x 112; its control shows the top 97 rows.
  QTest::newRow("outside") << "step3/Image10.jpg" << "text" << QRectF(290, 10, 20, 10)
                           << "reaches outside the picture";
  QTest::newRow("cut by the control") << "step3/Image10.jpg" << "text"
                                      << QRectF(100, 90, 60, 12) << "cut by the edge of step3.Image10";
  QTest::newRow("shown nowhere") << "step3/Image10.jpg" << "text"
                                 << QRectF(100, 99, 60, 12) << "shown by no control";
  // step3/Image34 on slide 11: the line graph Image35 covers its top
  // right corner, 44 x 52.
  QTest::newRow("under a sibling") << "step3/Image34.jpg" << "text"
                                   << QRectF(240, 4, 20, 12) << "under step3.Image35";
  // A label line painted again one row off does not count.
  QTest::newRow("label line misplaced") << "step3/Image13.jpg" << "label"
                                        << QRectF(0, 8, 60, 22) << "Label29 line 2 \"Movie\": under step3.Image13";
}

void tst_pictures::checkSeesFaults() {
  QFETCH(QString, picture);
  QFETCH(QString, kind);
  QFETCH(QRectF, box);
  QFETCH(QString, fault);
  Program program;
  QString error;
  auto texts = ReadTexts(QStringLiteral(ZARVO_PICTURES_DIR "/texts.tsv"), &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
  // Without the repeated label lines of the real pictures, so that a
  // misplaced one is the only one.
  std::erase_if(texts, [&](const Noted& t) { return t.picture == picture && t.labelLine; });
  texts.push_back({picture, kind == QLatin1String("label"), box,
                   kind == QLatin1String("label") ? QStringLiteral("Movie")
                                                  : QStringLiteral("planted"),
                   0});
  const QStringList faults = Faults(program.app, texts);
  QVERIFY2(faults.size() == 1 && faults[0].contains(fault),
           qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_pictures)
#include "tst_pictures.moc"
