// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Accessible.h"

#include <QAccessibleWidget>
#include <QTimer>
#include <map>
#include <set>

#include "Control.h"
#include "ControlWidget.h"
#include "TBitBtn.h"
#include "TForm.h"
#include "TMelody.h"
#include "TPanel.h"

namespace screens {

namespace {

const QString& CloseAction() {
  static const QString name = QStringLiteral("Close");
  return name;
}

// Whether a reader meets a painted control: when it shows, or when it is
// the first of the pictures that share its name and none of them shows (a
// hover pair after a return to its window shows neither picture until the
// pointer crosses the background, and is still a button to the reader).
bool Reachable(const TControl* control) {
  if (control->Visible()) return true;
  const QString& name = control->AccessibleName();
  if (name.isEmpty() || control->IsWindowed() || !control->Parent()) return false;
  const TControl* first = nullptr;
  int sharing = 0;
  for (const auto& sibling : control->Parent()->Controls()) {
    if (sibling->IsWindowed() || sibling->AccessibleName() != name) continue;
    if (sibling->Visible()) return false;
    if (!first) first = sibling.get();
    ++sharing;
  }
  // A hidden picture that shares its name with none is hidden.
  return sharing > 1 && first == control;
}

// A reader's press does what the pointer does when it comes from the
// background onto the middle of the control and clicks there: each picture
// that a move shows under the pointer is moved onto in turn (a hover pair
// resets, then lights up), and the click lands on what shows at the end.
// It runs from the event loop, as a click does, since the handler may open
// a modal window while the reader waits for an answer.
void Press(TControl* control) {
  auto* host = control->IsWindowed() ? static_cast<TWinControl*>(control) : control->Parent();
  const QRect area = control->IsWindowed() ? QRect(QPoint(0, 0), control->BoundsRect().size())
                                           : control->BoundsRect();
  const QPoint middle = area.center();
  QTimer::singleShot(0, host->Widget(), [control, host, middle] {
    // The pointer reaches no hidden control and no disabled window.
    if (!host->Showing() || !Reachable(control) || !host->Widget()->isEnabled()) return;
    constexpr int kMostMoves = 4;  // background, plain picture, bright one
    for (int move = 0; move < kMostMoves; ++move) {
      const TControl* under = host->GraphicAt(middle);
      host->MouseMove(middle, false);
      if (host->GraphicAt(middle) == under) break;
    }
    host->MousePress(middle, true);
    host->MouseRelease(middle, true);
  });
}

// The painted notes that readers announce.
std::set<const TControl*>& Notes() {
  static std::set<const TControl*> notes;
  return notes;
}

// A picture or label, painted by its parent: a static text (a note), or a button
// where it acts on the pointer (a click runs its handler, or moving onto it
// shows the picture that does: the plain picture of a hover pair).
class GraphicAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit GraphicAccessible(TControl* control) : control_(control) {}
  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return control_->Parent()->Widget()->window()->windowHandle();
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(control_->Parent()->Widget());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return control_->AccessibleName();
    if (t == QAccessible::Description && Melody()) return Melody()->View().line;
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QWidget* host = control_->Parent()->Widget();
    return QRect(host->mapToGlobal(control_->BoundsRect().topLeft()),
                 control_->BoundsRect().size());
  }
  QAccessible::Role role() const override {
    if (IsButton()) return QAccessible::Button;
    // The picture of a voice beside the model's: its line describes it.
    if (Melody()) return QAccessible::Graphic;
    return Notes().count(control_) ? QAccessible::Notification : QAccessible::StaticText;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !Reachable(control_);
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && IsButton())
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction()) Press(control_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool IsButton() const { return control_->OnClick || control_->OnMouseMove; }
  const TMelody* Melody() const { return dynamic_cast<const TMelody*>(control_); }
  TControl* control_;
};

// A form, panel or group box: its child widgets as Qt has them, then its
// visible painted controls.
class ControlAccessible : public QAccessibleWidget {
 public:
  ControlAccessible(QWidget* widget, TWinControl* control)
      : QAccessibleWidget(widget), control_(control) {}

  // Asked each time: a reader may meet the widget before its handlers are
  // bound.
  QAccessible::Role role() const override {
    if (dynamic_cast<TForm*>(control_)) return QAccessible::Window;
    if (control_->OnClick) return QAccessible::Button;
    return QAccessible::Grouping;
  }
  // A button that starts and stops something is a toggle, pressed while
  // it goes on (a recording).
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (auto* button = dynamic_cast<TBitBtn*>(control_); button && button->Toggles()) {
      state.checkable = true;
      state.checked = button->Active();
    }
    return state;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !control_->AccessibleName().isEmpty())
      return control_->AccessibleName();
    return QAccessibleWidget::text(t);  // a window: its caption
  }
  int childCount() const override {
    return QAccessibleWidget::childCount() + static_cast<int>(Painted().size());
  }
  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const auto painted = Painted();
    const size_t k = static_cast<size_t>(index - widgets);
    return k < painted.size() ? AccessibleOf(painted[k]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto painted = Painted();
    for (size_t k = 0; k < painted.size(); ++k)
      if (AccessibleOf(painted[k]) == child)
        return QAccessibleWidget::childCount() + static_cast<int>(k);
    return QAccessibleWidget::indexOfChild(child);
  }
  // A button presses; a window with a close button on its title bar closes
  // as that button does, for readers that cannot reach the title bar (on
  // Wayland it is drawn by the program and has no accessible of its own).
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (control_->OnClick) names << pressAction();
    if (auto* form = dynamic_cast<TForm*>(control_); form && form->HasCloseButton())
      names << CloseAction();
    return names;
  }
  void doAction(const QString& name) override {
    if (!actionNames().contains(name)) return;
    if (name == pressAction()) {
      Press(control_);
    } else if (name == CloseAction()) {
      QTimer::singleShot(0, widget(), [w = widget()] {
        if (w->isVisible()) w->close();
      });
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

 private:
  std::vector<TControl*> Painted() const {
    std::vector<TControl*> painted;
    for (const auto& child : control_->Controls())
      if (!child->IsWindowed() && !child->AccessibleName().isEmpty() && Reachable(child.get()))
        painted.push_back(child.get());
    return painted;
  }
  TWinControl* control_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* widget = dynamic_cast<ControlWidget*>(object))
    return new ControlAccessible(widget, widget->Control());
  return nullptr;
}

std::map<TControl*, QAccessible::Id>& Ids() {
  static std::map<TControl*, QAccessible::Id> ids;
  return ids;
}

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&Factory);
}

QAccessibleInterface* AccessibleOf(TControl* control) {
  auto it = Ids().find(control);
  if (it != Ids().end()) return QAccessible::accessibleInterface(it->second);
  auto* iface = new GraphicAccessible(control);
  Ids()[control] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

void Announce(TControl* note) {
  Notes().insert(note);
  // Asking whether a reader listens is left until a note shows.
  if (!note->Showing() || !QAccessible::isActive()) return;
  QAccessibleEvent event(AccessibleOf(note), QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

void ForgetAccessible(TControl* control) {
  Notes().erase(control);
  auto it = Ids().find(control);
  if (it == Ids().end()) return;
  QAccessible::deleteAccessibleInterface(it->second);
  Ids().erase(it);
}

}  // namespace screens
