// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Control.h"

#include <algorithm>

#include <QAccessible>
#include <QPainter>
#include <QWidget>

#include "Accessible.h"
#include "Application.h"
#include "ControlWidget.h"
#include "TForm.h"

namespace screens {

// Keeps the tree of controls behind a window and links it to Qt. A windowed control has a QWidget
// of its own, while a graphic one is painted by its parent and gets the pointer through it.
// Setters store the new value first, then pass it to the widget or ask for a repaint. Pointer
// events look for the topmost graphic control under the point, fall back to the windowed control
// itself, and run its handlers through Application->Dispatch.
TControl::TControl(std::string name, TWinControl* parent)
    : name_(std::move(name)), parent_(parent) {}

// The accessible interface keeps a raw pointer to this control, and the registry is keyed by
// address, so a leftover entry could be found by a later control at the same address.
TControl::~TControl() { ForgetAccessible(this); }

bool TControl::Showing() const {
  const TWinControl* holder =
      IsWindowed() ? static_cast<const TWinControl*>(this) : parent_;
  return visible_ && holder && holder->Widget() && holder->Widget()->isVisible();
}

void TControl::AccessibleNameChanged() {
  // A control off the screen has no listener, and asking Qt whether a
  // reader listens starts the accessibility bus connection, which is not
  // to delay the first window.
  if (!Showing() || !QAccessible::isActive()) return;
  if (IsWindowed()) {  // showing: it has its widget
    QAccessibleEvent event(static_cast<TWinControl*>(this)->Widget(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    return;
  }
  QAccessibleEvent event(AccessibleOf(this), QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

// Climbs to the root of the tree; null when that root is not a TForm.
TForm* TControl::Form() const {
  const TControl* control = this;
  while (control->parent_) control = control->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetBounds(const QRect& bounds) {
  if (bounds == bounds_) return;
  const QRect old = bounds_;
  bounds_ = bounds;
  // The parent's widget still shows the control at its old place, so that area is repainted too;
  // Invalidate below covers only the new one.
  if (!IsWindowed() && parent_ && visible_ && parent_->Widget())
    parent_->Widget()->update(old);
  BoundsChanged();
  Invalidate();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
  // Invalidate would do nothing here for a control just hidden, as it tests visible_, and the
  // picture would stay on the screen.
  if (!IsWindowed() && parent_ && parent_->Widget())
    parent_->Widget()->update(bounds_);
  if (!visible) LetGo();
}

void TControl::SetAccessibleName(const QString& name) {
  if (name == accessibleName_) return;
  accessibleName_ = name;
  // Our own widgets answer readers from the control; a Qt editor reads the
  // name from its widget.
  QWidget* widget = IsWindowed() ? static_cast<TWinControl*>(this)->Widget() : nullptr;
  if (widget && !dynamic_cast<ControlWidget*>(widget)) widget->setAccessibleName(name);
  AccessibleNameChanged();
}

void TControl::AlignToClient() {
  if (parent_) SetBounds(QRect(QPoint(0, 0), parent_->BoundsRect().size()));
}

void TControl::Invalidate() {
  if (parent_ && visible_ && parent_->Widget())
    parent_->Widget()->update(bounds_);
}

TWinControl::TWinControl(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent) {}

TWinControl::~TWinControl() {
  // Children go before the widget that hosts theirs.
  controls_.clear();
  delete widget_;
}

void TWinControl::SetWidget(QWidget* widget) {
  widget_ = widget;
  widget_->setGeometry(BoundsRect());
  // A control without a parent stays hidden here, even if marked visible, so a window does not
  // appear merely by getting its widget.
  widget_->setVisible(Visible() && Parent() != nullptr);
}

// Takes ownership and returns a plain pointer for the caller to use. A windowed control must
// already have its widget, since raise() is called on it unchecked.
TControl* TWinControl::Adopt(std::unique_ptr<TControl> control) {
  controls_.push_back(std::move(control));
  TControl* adopted = controls_.back().get();
  // Windowed children stack in definition order: the later one on top.
  if (adopted->IsWindowed())
    static_cast<TWinControl*>(adopted)->Widget()->raise();
  return adopted;
}

void TWinControl::SetBounds(const QRect& bounds) {
  TControl::SetBounds(bounds);
}

void TWinControl::BoundsChanged() {
  if (widget_ && Parent()) widget_->setGeometry(BoundsRect());
}

namespace {

// Goes depth first, each widget followed by its own descendants. With A at tab order 1 and B at 0,
// B holding C, the chain is B, C, A. The stable sort leaves equal tab orders in definition order.
void CollectTabOrder(const TWinControl& parent, std::vector<QWidget*>& chain) {
  std::vector<TWinControl*> windowed;
  for (const auto& child : parent.Controls())
    if (child->IsWindowed()) windowed.push_back(static_cast<TWinControl*>(child.get()));
  std::stable_sort(windowed.begin(), windowed.end(),
                   [](const TWinControl* a, const TWinControl* b) {
                     return a->TabOrder() < b->TabOrder();
                   });
  for (TWinControl* child : windowed) {
    if (child->Widget()) chain.push_back(child->Widget());
    CollectTabOrder(*child, chain);
  }
}

}  // namespace

void TWinControl::ChainTabOrder() {
  std::vector<QWidget*> chain;
  CollectTabOrder(*this, chain);
  // The pairs are linked from front to back, as each call puts the second widget after the first,
  // which must have its place by then.
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TWinControl::VisibleChanged() {
  if (widget_) widget_->setVisible(Visible());
}

void TWinControl::LetGo() {
  for (const auto& control : controls_) control->LetGo();
}

void TWinControl::Prepare(qreal devicePixelRatio) {
  for (const auto& control : controls_)
    if (control->Visible()) control->Prepare(devicePixelRatio);
}

void TWinControl::SetCursor(int shape) {
  TControl::SetCursor(shape);
  if (widget_) widget_->setCursor(static_cast<Qt::CursorShape>(shape));
}

void TWinControl::Invalidate() {
  if (widget_) widget_->update();
}

// Searches backwards because painting goes forwards: where two pictures overlap, the one painted
// last is the one hit. Null means the point is on the background.
TControl* TWinControl::GraphicAt(QPoint point) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* control = it->get();
    if (!control->IsWindowed() && control->Visible() &&
        control->BoundsRect().contains(point))
      return control;
  }
  return nullptr;
}

void TWinControl::PaintFace(QPainter&) {}

void TWinControl::PaintGraphicControls(QPainter& painter) {
  for (const auto& child : controls_) {
    if (child->IsWindowed() || !child->Visible()) continue;
    const QRect bounds = child->BoundsRect();
    // An empty clip rectangle means that the painter has no clip set, so nothing is skipped then.
    if (!painter.clipBoundingRect().isEmpty() &&
        !painter.clipBoundingRect().intersects(bounds))
      continue;
    // Without the save and restore, clips and translations would add up from one child to the
    // next, and the test above would compare bounds in the wrong coordinates.
    painter.save();
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.translate(bounds.topLeft());
    static_cast<TGraphicControl*>(child.get())->Paint(painter);
    painter.restore();
  }
}

// Brings a hover pair to its clickable picture before a press. If the plain picture has only
// OnMouseMove and its handler shows a bright one with OnClick, the first pass moves and the second
// returns. The limit ends the loop when handlers keep swapping pictures.
void TWinControl::SettleHover(QPoint point) {
  constexpr int kMostMoves = 4;  // background, plain picture, bright one
  for (int move = 0; move < kMostMoves; ++move) {
    const TControl* under = GraphicAt(point);
    if (!under || under->OnClick || !under->OnMouseMove) return;
    MouseMove(point, false);
    if (GraphicAt(point) == under) return;
  }
}

void TWinControl::MousePress(QPoint point, bool left) {
  if (left) SettleHover(point);
  TControl* target = GraphicAt(point);
  if (!target) target = this;
  // Stored before the handler runs, so that the release goes to this control even if OnMouseDown
  // changes what lies under the pointer.
  if (left) captured_ = target;
  if (target->OnMouseDown) Application->Dispatch(target->OnMouseDown);
}

void TWinControl::MouseRelease(QPoint point, bool left) {
  TControl* target = left ? captured_ : GraphicAt(point);
  // Cleared before the handlers, since a click may open a modal window and run events before it
  // returns.
  if (left) captured_ = nullptr;
  if (!target) target = this;
  // A click is a press and a release of the left button over the same
  // control; the click comes before the release handler.
  if (left && target->Visible()) {
    // Children's bounds are in this control's coordinates, but its own are in its parent's, hence
    // the rectangle at the origin. For a child at (10, 20) sized 50 by 30, a release at (60, 25)
    // is just outside: no click, though OnMouseUp still runs.
    const QRect area = target == this ? QRect(QPoint(0, 0), BoundsRect().size())
                                      : target->BoundsRect();
    if (area.contains(point) && target->OnClick)
      Application->Dispatch(target->OnClick);
  }
  if (target->OnMouseUp) Application->Dispatch(target->OnMouseUp);
}

void TWinControl::MouseMove(QPoint point, bool buttonHeld) {
  // While the left button is held, moves stay with the pressed control even outside its bounds.
  // Another button captures nothing, so its moves go to what is under the pointer.
  TControl* target = buttonHeld && captured_ ? captured_ : GraphicAt(point);
  if (!target) target = this;
  if (widget_)
    widget_->setCursor(static_cast<Qt::CursorShape>(
        target == this ? Cursor() : target->Cursor()));
  if (target->OnMouseMove) Application->Dispatch(target->OnMouseMove);
}

}  // namespace screens

