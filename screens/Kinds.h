// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The registry of control kinds: a factory and the properties each kind
// takes, every property with a typed parser.
#pragma once

#include <yaml-cpp/yaml.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "Control.h"

namespace screens {

class TForm;

// A value that does not parse; the loader adds file, control and property.
class PropertyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Looks up a handler of the window by name; throws PropertyError when the
// window has none of that name.
using HandlerLookup = std::function<THandler(const std::string&)>;

using Setter =
    std::function<void(TControl&, const YAML::Node&, const HandlerLookup&)>;

struct Kind {
  std::function<std::unique_ptr<TControl>(std::string, TWinControl*)> create;
  std::map<std::string, Setter, std::less<>> properties;
  bool holdsControls = false;
};

// nullptr for an unknown kind.
const Kind* FindKind(const std::string& name);
// The properties of the window itself.
const std::map<std::string, Setter, std::less<>>& FormProperties();

}  // namespace screens
