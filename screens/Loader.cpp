// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The one generic loader: reads a window's screen definition, creates its
// controls in definition order through the kind registry, sets each
// property through its typed parser, binds handlers by name, and fills the
// window class's control references. Any mismatch is an ELoadError that
// names the file, the control and the property.
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <set>

#include "Definition.h"
#include "Errors.h"
#include "Kinds.h"
#include "TForm.h"

namespace screens {

namespace {

// Holds the state of one load. The field and handler lists are kept by reference, so they must
// outlive Run(), and created_ holds plain pointers to controls that are handed to their parents.
class Loader {
 public:
  Loader(TForm& form, const QString& resource,
         const std::vector<FieldBinding>& fields,
         const std::vector<HandlerBinding>& handlers)
      : form_(form),
        file_(QFileInfo(resource).fileName().toStdString()),
        resource_(resource),
        fields_(fields),
        handlers_(handlers) {}

  // Checks the name before touching the window, so a definition meant for another window changes
  // nothing. The window's own properties are set before any control exists, whatever their place
  // in the map.
  void Run() {
    const YAML::Node root = Parse();
    if (!root.IsMap()) Fail("window " + form_.Name(), "", "expected a map of properties");
    const std::string window = "window " + form_.Name();
    const YAML::Node name = root["name"];
    if (!name || !name.IsScalar() || name.Scalar() != form_.Name())
      Fail(window, "name", "the definition is not for this window");
    for (const auto& entry : root) {
      const std::string key = entry.first.Scalar();
      if (key == "name" || key == "controls") continue;
      SetProperty(form_, FormProperties(), window, key, entry.second);
    }
    // A missing list is fine, but a bare "controls:" is a defined null node, so it gets in here
    // and LoadControls rejects it as no sequence.
    if (const YAML::Node controls = root["controls"])
      LoadControls(form_, controls, 0);
    // Loaded() waits until every control exists and has its properties. created_ is in definition
    // order with a parent ahead of its children, so parents are told first.
    for (TControl* control : created_) control->Loaded();
    BindFields();
  }

 private:
  YAML::Node Parse() {
    QFile file(resource_);
    if (!file.open(QIODevice::ReadOnly))
      throw ELoadError(file_ + ": the screen definition is missing");
    try {
      return YAML::Load(file.readAll().toStdString());
    } catch (const YAML::Exception& error) {
      throw ELoadError(file_ + ": line " + std::to_string(error.mark.line + 1) +
                       ": " + error.msg);
    }
  }

  [[noreturn]] void Fail(const std::string& where, const std::string& property,
                         const std::string& what) {
    std::string text = file_ + ": " + where;
    if (!property.empty()) text += ", property " + property;
    throw ELoadError(text + ": " + what);
  }

  // Runs inside a setter, through the lookup that SetProperty passes in. It throws PropertyError
  // because it doesn't know the control or property; SetProperty catches that and adds both.
  THandler Handler(const std::string& name) {
    for (const HandlerBinding& binding : handlers_)
      if (binding.name == name) return binding.handler;
    throw PropertyError("the window has no handler '" + name + "'");
  }

  void SetProperty(TControl& control,
                   const std::map<std::string, Setter, std::less<>>& properties,
                   const std::string& where, const std::string& key,
                   const YAML::Node& value) {
    auto it = properties.find(key);
    if (it == properties.end()) Fail(where, key, "unknown property");
    try {
      it->second(control, value,
                 [this](const std::string& name) { return Handler(name); });
    } catch (const PropertyError& error) {
      Fail(where, key, error.what());
    } catch (const YAML::Exception& error) {
      // error.msg is the bare reason, without the position text that what() would put before it.
      Fail(where, key, error.msg);
    }
  }

  // Calls itself for nested lists. The window's own list is depth 0 and a container's list depth
  // 1; a control at depth 1 that has "controls" fails, so nesting stops there.
  void LoadControls(TWinControl& parent, const YAML::Node& controls, int depth) {
    if (!controls.IsSequence())
      Fail("window " + form_.Name(), "controls", "expected a list of controls");
    for (const YAML::Node& item : controls) {
      const std::string line = "line " + std::to_string(item.Mark().line + 1);
      if (!item.IsMap()) Fail(line, "", "expected a control");
      const YAML::Node name = item["name"], kindName = item["kind"];
      if (!name || !name.IsScalar() || name.Scalar().empty())
        Fail(line, "name", "every control needs a name");
      const std::string where = "control " + name.Scalar();
      if (!kindName || !kindName.IsScalar()) Fail(where, "kind", "missing");
      const Kind* kind = FindKind(kindName.Scalar());
      if (!kind) Fail(where, "kind", "unknown kind '" + kindName.Scalar() + "'");
      // names_ spans the whole window, not one list, so a nested control can't reuse an outer
      // name. BindFields relies on this to find at most one match per field.
      if (!names_.insert(name.Scalar()).second)
        Fail(where, "name", "a control of this name exists already");

      // The parent adopts the control before any property is set, so setters work on a control
      // that already has its place in the window.
      TControl* control = parent.Adopt(kind->create(name.Scalar(), &parent));
      created_.push_back(control);
      // The alignment needs the geometry, so it comes last.
      std::optional<YAML::Node> align;
      for (const auto& entry : item) {
        const std::string key = entry.first.Scalar();
        if (key == "name" || key == "kind" || key == "controls") continue;
        if (key == "Align") {
          // A YAML::Node is a handle, and assigning to one can alter the node it refers to;
          // emplace makes a new handle instead.
          align.emplace(entry.second);
          continue;
        }
        SetProperty(*control, kind->properties, where, key, entry.second);
      }
      if (align) SetProperty(*control, kind->properties, where, "Align", *align);
      if (const YAML::Node children = item["controls"]) {
        if (!kind->holdsControls || depth > 0)
          Fail(where, "controls", "this control cannot hold controls");
        // The cast is unchecked. It holds only if each kind that sets holdsControls creates a
        // TWinControl, which the registry must ensure.
        LoadControls(static_cast<TWinControl&>(*control), children, depth + 1);
      }
    }
  }

  // Matches both ways: each field needs a control of the right kind, and each control needs a
  // field. Adding a control to a definition therefore means adding a reference to the window class
  // too.
  void BindFields() {
    std::set<std::string> bound;
    for (const FieldBinding& field : fields_) {
      TControl* control = nullptr;
      for (TControl* candidate : created_)
        if (candidate->Name() == field.name) control = candidate;
      if (!control)
        Fail("control " + field.name, "", "the window needs it, the definition lacks it");
      // assign returns false when the control isn't of the field's type, which becomes the error
      // about the kind.
      if (!field.assign(control))
        Fail("control " + field.name, "kind",
             std::string("the window expects another kind than ") + control->Kind());
      bound.insert(field.name);
    }
    for (TControl* control : created_)
      if (!bound.count(control->Name()))
        Fail("control " + control->Name(), "", "the window class has no reference for it");
  }

  TForm& form_;
  std::string file_;
  QString resource_;
  const std::vector<FieldBinding>& fields_;
  const std::vector<HandlerBinding>& handlers_;
  std::set<std::string> names_;
  std::vector<TControl*> created_;
};

}  // namespace

void TForm::LoadDefinition(const QString& resource,
                           const std::vector<FieldBinding>& fields,
                           const std::vector<HandlerBinding>& handlers) {
  Loader(*this, resource, fields, handlers).Run();
  // Tab order is chained only once all controls exist. If Run() throws, neither this nor the
  // clearing of loading_ happens.
  ChainTabOrder();
  loading_ = false;
}

}  // namespace screens
