// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Kinds.h"

#include <QString>
#include <algorithm>

#include "Colors.h"
#include "TBitBtn.h"
#include "TForm.h"
#include "TGroupBox.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMediaPlayer.h"
#include "TMelody.h"
#include "TMemo.h"
#include "TPanel.h"

namespace screens {

namespace {

using Properties = std::map<std::string, Setter, std::less<>>;

// Typed parsers. Each throws PropertyError naming what it expected.

std::string Scalar(const YAML::Node& node, const char* expected) {
  // An empty YAML value is a null node, not a scalar, so it is refused here just as a list or a
  // map is.
  if (!node.IsScalar()) throw PropertyError(std::string("expected ") + expected);
  return node.Scalar();
}

// Reads the text itself so that the error can quote it. A leading sign is allowed, as font heights
// such as -11 need.
int Int(const YAML::Node& node) {
  const std::string text = Scalar(node, "a whole number");
  try {
    // stol stops at the first character that is no digit and reports how far it read: "12px" gives
    // 12 with used at 2 of 4 characters, so the comparison with the text's size refuses it.
    size_t used = 0;
    const long value = std::stol(text, &used);
    // The range is checked while the value is still a long, which makes the narrowing to int
    // lossless. 100000 is accepted; 100001 falls through to the throw below.
    if (used == text.size() && value >= -100000 && value <= 100000)
      return static_cast<int>(value);
  } catch (const std::exception&) {
  }
  // Three cases end here: trailing characters, a value out of range, and text for which stol
  // itself throws (no digits, or too large for a long). The empty catch above lets the last one
  // give the same message as the others.
  throw PropertyError("expected a whole number, not '" + text + "'");
}

// Accepts just these spellings; YAML's other words for a truth value, such as yes or on, are
// errors.
bool Bool(const YAML::Node& node) {
  const std::string text = Scalar(node, "True or False");
  if (text == "True" || text == "true") return true;
  if (text == "False" || text == "false") return false;
  throw PropertyError("expected True or False, not '" + text + "'");
}

QString Text(const YAML::Node& node) {
  return QString::fromStdString(Scalar(node, "a text"));
}

QColor Color(const YAML::Node& node) {
  const std::string text = Scalar(node, "a colour");
  if (auto color = ColorByName(text)) return *color;
  throw PropertyError("unknown colour '" + text + "'");
}

// Returns a Qt::CursorShape as the plain int that TControl::SetCursor takes. The default cursor
// and the arrow are the same shape here.
int CursorShape(const YAML::Node& node) {
  const std::string text = Scalar(node, "a cursor");
  if (text == "crHandPoint") return Qt::PointingHandCursor;
  if (text == "crDefault" || text == "crArrow") return Qt::ArrowCursor;
  throw PropertyError("unknown cursor '" + text + "'");
}

// A set such as [fsBold, fsItalic]: each member must be one of allowed.
std::vector<std::string> Set(const YAML::Node& node,
                             std::initializer_list<const char*> allowed) {
  // An empty list is valid and gives an empty result. Members keep the order of the definition,
  // and a member named twice is returned twice, so callers should test for presence and not count.
  if (!node.IsSequence()) throw PropertyError("expected a list in brackets");
  std::vector<std::string> members;
  for (const auto& item : node) {
    const std::string member = Scalar(item, "a set member");
    bool known = false;
    // member is a std::string, so the comparison is by content and not by pointer.
    for (const char* name : allowed) known = known || member == name;
    if (!known) throw PropertyError("unknown set member '" + member + "'");
    members.push_back(member);
  }
  return members;
}

// Starts from TFont's defaults, not from the font the control has already: {Height: -16} gives MS
// Sans Serif at -16, black and regular. A definition must therefore state everything that differs
// from the defaults.
TFont Font(const YAML::Node& node) {
  if (!node.IsMap()) throw PropertyError("expected a font: {Name, Height, ...}");
  TFont font;
  for (const auto& entry : node) {
    const std::string key = entry.first.Scalar();
    const YAML::Node& value = entry.second;
    if (key == "Name") {
      font.Name = Scalar(value, "a font name");
    } else if (key == "Height") {
      font.Height = Int(value);
    } else if (key == "Color") {
      font.Color = Color(value);
    } else if (key == "Style") {
      // Each pass sees one member, so the flags are combined with what earlier passes set: for
      // [fsBold, fsItalic] the second pass would otherwise clear Bold again.
      for (const auto& style : Set(value, {"fsBold", "fsItalic", "fsUnderline"})) {
        font.Bold = font.Bold || style == "fsBold";
        font.Italic = font.Italic || style == "fsItalic";
        font.Underline = font.Underline || style == "fsUnderline";
      }
    } else if (key == "Charset") {
      // An unknown charset stops the load; a known one is kept in the font as text.
      font.Charset = Scalar(value, "a charset");
      if (font.Charset != "DEFAULT_CHARSET" && font.Charset != "ANSI_CHARSET" &&
          font.Charset != "RUSSIAN_CHARSET")
        throw PropertyError("unknown charset '" + font.Charset + "'");
    } else {
      throw PropertyError("unknown font property '" + key + "'");
    }
  }
  return font;
}

// A memo's lines: a list of lines or one block of text.
QString Lines(const YAML::Node& node) {
  // A block of text keeps the line breaks it has. A list gets a CR LF between its items and none
  // after the last, so [a, b] becomes a, CR LF, b, and an empty list becomes an empty text.
  if (node.IsScalar()) return QString::fromStdString(node.Scalar());
  if (!node.IsSequence()) throw PropertyError("expected a list of lines");
  QStringList lines;
  for (const auto& line : node) lines << Text(line);
  return lines.join(QLatin1String("\r\n"));
}

// The cast is unchecked. It holds because Registry puts each property table beside the Make of the
// same class; a setter that uses As<T> must stay out of the tables of other classes.
template <class T>
T& As(TControl& control) {
  return static_cast<T&>(control);
}

// Accepted and checked, but with nothing to do at run time.
Setter Ignored(std::function<void(const YAML::Node&)> check) {
  // The check is captured by value because the setter outlives this call, in a table that is kept
  // for the whole run. A bad value still throws, although a good one is dropped.
  return [check](TControl&, const YAML::Node& node, const HandlerLookup&) {
    check(node);
  };
}

// Kept apart from Geometry because not every kind with a place takes a name: the media player's
// table leaves it out.
void Named(Properties& p) {
  p["AccessibleName"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
    c.SetAccessibleName(Text(n));
  };
}

// One setter body serves every handler slot of TControl: the pointer to member says which slot to
// fill. The name is resolved while the definition loads, so the control holds the handler itself
// and no later lookup is needed.
Setter Event(THandler TControl::*event) {
  return [event](TControl& control, const YAML::Node& node,
                 const HandlerLookup& lookup) {
    control.*event = lookup(Scalar(node, "a handler name"));
  };
}

// Each of the four numbers changes one part of the bounds and passes the other parts on as they
// are, so their order in a definition does not matter.
void Geometry(Properties& p) {
  p["Left"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { c.SetLeft(Int(n)); };
  p["Top"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { c.SetTop(Int(n)); };
  p["Width"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { c.SetWidth(Int(n)); };
  p["Height"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { c.SetHeight(Int(n)); };
  p["Visible"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { c.SetVisible(Bool(n)); };
  // alClient acts as soon as it is read, on the size the parent has at that moment, so the
  // parent's own size must be set first. alNone is accepted and changes nothing.
  p["Align"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
    const std::string align = Scalar(n, "an alignment");
    if (align == "alClient")
      c.AlignToClient();
    else if (align != "alNone")
      throw PropertyError("unknown alignment '" + align + "'");
  };
}

// For kinds derived from TWinControl only, since the cast for TabOrder is unchecked.
void Windowed(Properties& p) {
  p["Cursor"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { c.SetCursor(CursorShape(n)); };
  p["TabOrder"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
    static_cast<TWinControl&>(c).SetTabOrder(Int(n));
  };
}

// A picture of the program's resources, checked as the definition loads.
Picture PictureOf(const YAML::Node& node) {
  // Scalar has already refused anything but a scalar, so the message below can take the node's
  // text directly.
  Picture picture(QString::fromStdString(Scalar(node, "a picture file")));
  if (!picture.Exists()) throw PropertyError("no picture '" + node.Scalar() + "' in the program");
  return picture;
}

Properties ImageProperties() {
  Properties p;
  Geometry(p);
  Named(p);
  // Set here and not through Windowed, which would also add TabOrder and its cast to TWinControl;
  // an image is a graphic control.
  p["Cursor"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { c.SetCursor(CursorShape(n)); };
  p["Transparent"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TImage>(c).Transparent = Bool(n); };
  p["Picture"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
    As<TImage>(c).SetPicture(PictureOf(n));
  };
  p["OnClick"] = Event(&TControl::OnClick);
  p["OnMouseMove"] = Event(&TControl::OnMouseMove);
  return p;
}

// Labels get no event and no cursor entries, so a handler on a label needs a new entry here first.
Properties LabelProperties() {
  Properties p;
  Geometry(p);
  Named(p);
  p["Caption"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TLabel>(c).SetCaption(Text(n)); };
  p["Font"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TLabel>(c).SetFont(Font(n)); };
  p["ParentFont"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TLabel>(c).ParentFont = Bool(n); };
  p["Transparent"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TLabel>(c).Transparent = Bool(n); };
  p["WordWrap"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TLabel>(c).SetWordWrap(Bool(n)); };
  p["Color"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TLabel>(c).Color = Color(n); };
  p["ParentColor"] = Ignored([](const YAML::Node& n) { Bool(n); });
  // Text is laid out in one direction only, so another reading order is an error and not silently
  // ignored.
  p["BiDiMode"] = Ignored([](const YAML::Node& n) {
    if (Scalar(n, "a reading order") != "bdLeftToRight")
      throw PropertyError("only bdLeftToRight is supported");
  });
  p["ParentBiDiMode"] = Ignored([](const YAML::Node& n) { Bool(n); });
  return p;
}

Properties PanelProperties() {
  Properties p;
  Geometry(p);
  Named(p);
  Windowed(p);
  p["Caption"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TPanel>(c).SetCaption(Text(n)); };
  p["Font"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TPanel>(c).SetFont(Font(n)); };
  p["ParentFont"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TPanel>(c).ParentFont = Bool(n); };
  p["OnClick"] = Event(&TControl::OnClick);
  return p;
}

Properties BitBtnProperties() {
  Properties p;
  Geometry(p);
  Named(p);
  Windowed(p);
  p["Picture"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TBitBtn>(c).SetPicture(PictureOf(n)); };
  p["HotPicture"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TBitBtn>(c).SetHotPicture(PictureOf(n)); };
  p["MutedPicture"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TBitBtn>(c).SetMutedPicture(PictureOf(n)); };
  p["ActivePicture"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TBitBtn>(c).SetActivePicture(PictureOf(n)); };
  p["OnClick"] = Event(&TControl::OnClick);
  return p;
}

Properties MelodyProperties() {
  Properties p;
  Geometry(p);
  Named(p);
  return p;
}

Properties GroupBoxProperties() {
  Properties p;
  Geometry(p);
  Named(p);
  Windowed(p);
  // The only table that offers all four pointer events.
  p["OnClick"] = Event(&TControl::OnClick);
  p["OnMouseMove"] = Event(&TControl::OnMouseMove);
  p["OnMouseDown"] = Event(&TControl::OnMouseDown);
  p["OnMouseUp"] = Event(&TControl::OnMouseUp);
  return p;
}

Properties MemoProperties() {
  Properties p;
  Geometry(p);
  Named(p);
  Windowed(p);
  p["Lines"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TMemo>(c).SetText(Lines(n)); };
  p["ReadOnly"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TMemo>(c).SetReadOnly(Bool(n)); };
  p["Font"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TMemo>(c).SetFont(Font(n)); };
  p["ParentFont"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TMemo>(c).ParentFont = Bool(n); };
  p["ScrollBars"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
    // Just the two settings that a single on or off flag can express are accepted.
    const std::string bars = Scalar(n, "scroll bars");
    if (bars != "ssVertical" && bars != "ssNone")
      throw PropertyError("unknown scroll bars '" + bars + "'");
    As<TMemo>(c).SetVerticalScrollBar(bars == "ssVertical");
  };
  return p;
}

Properties MediaPlayerProperties() {
  Properties p;
  Geometry(p);
  Windowed(p);
  // Set is called for its check alone and its result is dropped: an empty list and [btPlay] both
  // pass, any other button throws.
  const auto buttons = [](const YAML::Node& n) { Set(n, {"btPlay"}); };
  p["VisibleButtons"] = Ignored(buttons);
  p["EnabledButtons"] = Ignored(buttons);
  return p;
}

// Does not use Geometry: the position is checked as a number but never reaches the control.
Properties ManifestProperties() {
  Properties p;
  p["Left"] = Ignored([](const YAML::Node& n) { Int(n); });
  p["Top"] = Ignored([](const YAML::Node& n) { Int(n); });
  return p;
}

// Gives every class's constructor the same signature, so that Registry can hold them side by side.
// The caller owns the new control.
template <class T>
std::unique_ptr<TControl> Make(std::string name, TWinControl* parent) {
  return std::make_unique<T>(std::move(name), parent);
}

// A new kind needs its header, a property table and an entry here. The map is built on the first
// call and not changed afterwards.
const std::map<std::string, Kind, std::less<>>& Registry() {
  static const std::map<std::string, Kind, std::less<>> kinds = {
      {"TImage", {Make<TImage>, ImageProperties()}},
      {"TLabel", {Make<TLabel>, LabelProperties()}},
      {"TPanel", {Make<TPanel>, PanelProperties(), true}},
      {"TBitBtn", {Make<TBitBtn>, BitBtnProperties()}},
      {"TMelody", {Make<TMelody>, MelodyProperties()}},
      {"TGroupBox", {Make<TGroupBox>, GroupBoxProperties()}},
      {"TMemo", {Make<TMemo>, MemoProperties()}},
      {"TMediaPlayer", {Make<TMediaPlayer>, MediaPlayerProperties()}},
      {"TXPManifest", {Make<TXPManifest>, ManifestProperties()}},
  };
  return kinds;
}

}  // namespace

// Returns nullptr for an unknown name, and for TForm too, whose properties come from
// FormProperties. The pointer leads into the static map, so it stays valid between calls and must
// not be deleted.
const Kind* FindKind(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

// Forms do not share Geometry: their size is given as that of the client area, and their position
// goes through SetPosition.
const Properties& FormProperties() {
  static const Properties properties = [] {
    Properties p;
    p["Caption"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TForm>(c).SetCaption(Text(n)); };
    // SetClientSize takes both dimensions, so each of the two setters passes the form's current
    // value for the other one. This lets ClientWidth and ClientHeight come in either order.
    p["ClientWidth"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
      As<TForm>(c).SetClientSize(Int(n), c.Height());
    };
    p["ClientHeight"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
      As<TForm>(c).SetClientSize(c.Width(), Int(n));
    };
    p["Left"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
      As<TForm>(c).SetPosition(Int(n), c.Top());
    };
    p["Top"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
      As<TForm>(c).SetPosition(c.Left(), Int(n));
    };
    p["BorderStyle"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
      const std::string style = Scalar(n, "a border style");
      static const std::map<std::string, TBorderStyle> styles = {
          {"bsNone", TBorderStyle::bsNone}, {"bsSingle", TBorderStyle::bsSingle},
          {"bsSizeable", TBorderStyle::bsSizeable}, {"bsDialog", TBorderStyle::bsDialog},
          {"bsToolWindow", TBorderStyle::bsToolWindow}};
      auto it = styles.find(style);
      if (it == styles.end()) throw PropertyError("unknown border style '" + style + "'");
      // SetBorder takes the style and the system menu together. This setter hands back the current
      // menu flag, and BorderIcons the current style, so neither undoes the other whichever comes
      // first.
      TForm& form = As<TForm>(c);
      form.SetBorder(it->second, form.HasSystemMenu());
    };
    p["BorderIcons"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
      const auto icons = Set(n, {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
      // Only the system menu has an effect. The other icons are valid names that change nothing,
      // so [biMinimize] gives the same border as an empty list.
      const bool systemMenu =
          std::find(icons.begin(), icons.end(), "biSystemMenu") != icons.end();
      TForm& form = As<TForm>(c);
      form.SetBorder(form.BorderStyle(), systemMenu);
    };
    p["Color"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TForm>(c).Color = Color(n); };
    p["Font"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TForm>(c).Font = Font(n); };
    // Positions, sizes and font heights are taken as pixels without any scaling, so a definition
    // made at another density would come out at the wrong size; it is refused instead.
    p["PixelsPerInch"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) {
      if (Int(n) != 96) throw PropertyError("the windows are laid out at 96 pixels per inch");
      As<TForm>(c).PixelsPerInch = 96;
    };
    p["TextHeight"] = [](TControl& c, const YAML::Node& n, const HandlerLookup&) { As<TForm>(c).TextHeight = Int(n); };
    p["OldCreateOrder"] = Ignored([](const YAML::Node& n) { Bool(n); });
    // Event cannot serve here: it takes a handler slot of TControl, and OnClose belongs to TForm.
    p["OnClose"] = [](TControl& c, const YAML::Node& n, const HandlerLookup& lookup) {
      As<TForm>(c).OnClose = lookup(Scalar(n, "a handler name"));
    };
    return p;
  }();
  return properties;
}

}  // namespace screens
