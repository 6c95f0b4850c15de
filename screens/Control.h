// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The control model that every window is built of. Pictures and labels are
// graphic controls: their parent paints them in definition order and routes
// the pointer to them. Forms, panels, group boxes, memos and players are
// windowed controls backed by a QWidget, which Qt keeps above everything the
// parent paints.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QWidget;

namespace screens {

class TForm;
class TWinControl;

using THandler = std::function<void()>;

class TControl {
 public:
  TControl(std::string name, TWinControl* parent);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  virtual const char* Kind() const = 0;
  TWinControl* Parent() const { return parent_; }
  TForm* Form() const;
  virtual bool IsWindowed() const = 0;

  int Left() const { return bounds_.x(); }
  int Top() const { return bounds_.y(); }
  int Width() const { return bounds_.width(); }
  int Height() const { return bounds_.height(); }
  QRect BoundsRect() const { return bounds_; }
  void SetLeft(int left) { SetBounds(QRect(left, Top(), Width(), Height())); }
  void SetTop(int top) { SetBounds(QRect(Left(), top, Width(), Height())); }
  virtual void SetWidth(int width) {
    SetBounds(QRect(Left(), Top(), width, Height()));
  }
  void SetHeight(int height) {
    SetBounds(QRect(Left(), Top(), Width(), height));
  }
  virtual void SetBounds(const QRect& bounds);

  bool Visible() const { return visible_; }
  // Setting the current value changes nothing.
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  int Cursor() const { return cursor_; }  // a Qt::CursorShape
  virtual void SetCursor(int shape) { cursor_ = shape; }

  // Fills the parent's client area (no window can be resized, so once).
  void AlignToClient();

  THandler OnClick, OnMouseMove, OnMouseDown, OnMouseUp;

  // What screen readers call the control: its own name where the
  // definition gives one, otherwise its text (labels, panels).
  virtual QString AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(const QString& name);

  // Called once when the definition has set every property.
  virtual void Loaded() {}
  // Repaints the control's area.
  virtual void Invalidate();
  // Tells screen readers that the control's name changed.
  void AccessibleNameChanged();
  // Visible, on a window that is on the screen.
  bool Showing() const;
  // Lets go of what a hidden control can build again when it shows (a
  // decoded picture); called on every hiding, of the control or of a
  // parent.
  virtual void LetGo() {}
  // Readies what the control's first drawing needs (a decoded picture) at
  // a device pixel ratio; called when its window has asked to be shown,
  // while the window manager frames it.
  virtual void Prepare(qreal devicePixelRatio) { (void)devicePixelRatio; }

 protected:
  virtual void VisibleChanged() {}
  virtual void BoundsChanged() {}
  bool loading_ = true;

 private:
  std::string name_;
  TWinControl* parent_;
  QRect bounds_;
  bool visible_ = true;
  int cursor_ = 0;  // Qt::ArrowCursor
  QString accessibleName_;
};

class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  bool IsWindowed() const override { return false; }
  // Paints at the control's own origin; the parent has clipped to it.
  virtual void Paint(QPainter& painter) = 0;
};

class TWinControl : public TControl {
 public:
  TWinControl(std::string name, TWinControl* parent);
  ~TWinControl() override;
  bool IsWindowed() const override { return true; }
  QWidget* Widget() const { return widget_; }

  // Children in definition order; the control owns them.
  const std::vector<std::unique_ptr<TControl>>& Controls() const {
    return controls_;
  }
  TControl* Adopt(std::unique_ptr<TControl> control);

  // The place in the keyboard focus order among the windowed controls of
  // the same parent.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order) { tabOrder_ = order; }
  // Links the widgets of this control's windowed descendants into Qt's
  // focus chain: each parent's children by TabOrder, a child's own
  // children right after it. Tab skips what takes no focus or is hidden.
  void ChainTabOrder();

  void SetBounds(const QRect& bounds) override;
  void SetCursor(int shape) override;
  void Invalidate() override;
  void LetGo() override;
  void Prepare(qreal devicePixelRatio) override;

  // The topmost visible graphic child under a point of this control,
  // last defined first; nullptr where none is.
  TControl* GraphicAt(QPoint point) const;

  // Painting and pointer input of the backing widget.
  virtual void PaintFace(QPainter& painter);
  void PaintGraphicControls(QPainter& painter);
  void MousePress(QPoint point, bool left);
  void MouseRelease(QPoint point, bool left);
  void MouseMove(QPoint point, bool buttonHeld);
  // Before a left press on a picture that answers moves but not clicks (a
  // hover pair's plain picture, or the background where a pair shows
  // neither picture after a return to its window), does what moves there
  // do until the picture under the point stays. A tap, or a hand quicker
  // than the pointer's moves, then presses the bright picture, as a
  // pointer that moved there first would.
  void SettleHover(QPoint point);

 protected:
  // Subclasses create their widget in their constructor.
  void SetWidget(QWidget* widget);
  void VisibleChanged() override;
  void BoundsChanged() override;

 private:
  QWidget* widget_ = nullptr;
  std::vector<std::unique_ptr<TControl>> controls_;
  TControl* captured_ = nullptr;
  int tabOrder_ = 0;
};

}  // namespace screens
