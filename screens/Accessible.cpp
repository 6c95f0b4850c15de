#include "Accessible.h"

#include <QAccessibleWidget>
#include <map>

#include "Control.h"
#include "ControlWidget.h"
#include "TForm.h"
#include "TPanel.h"

namespace screens {

namespace {

// A picture or label, painted by its parent: a static text, or a button
// where it acts on a click.
class GraphicAccessible : public QAccessibleInterface {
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
    return t == QAccessible::Name ? control_->AccessibleName() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QWidget* host = control_->Parent()->Widget();
    return QRect(host->mapToGlobal(control_->BoundsRect().topLeft()),
                 control_->BoundsRect().size());
  }
  QAccessible::Role role() const override {
    return control_->OnClick ? QAccessible::Button : QAccessible::StaticText;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !control_->Visible();
    return state;
  }

 private:
  TControl* control_;
};

// A form, panel or group box: its child widgets as Qt has them, then its
// visible painted controls.
class ControlAccessible : public QAccessibleWidget {
 public:
  ControlAccessible(QWidget* widget, TWinControl* control)
      : QAccessibleWidget(widget, Role(control)), control_(control) {}

  static QAccessible::Role Role(TWinControl* control) {
    if (dynamic_cast<TForm*>(control)) return QAccessible::Window;
    if (control->OnClick) return QAccessible::Button;
    return QAccessible::Grouping;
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

 private:
  std::vector<TControl*> Painted() const {
    std::vector<TControl*> painted;
    for (const auto& child : control_->Controls())
      if (!child->IsWindowed() && child->Visible() && !child->AccessibleName().isEmpty())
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

void ForgetAccessible(TControl* control) {
  auto it = Ids().find(control);
  if (it == Ids().end()) return;
  QAccessible::deleteAccessibleInterface(it->second);
  Ids().erase(it);
}

}  // namespace screens
