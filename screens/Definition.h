// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// What a window class tells the definition loader: its control references
// and its handlers, each by name.
#pragma once

#include <functional>
#include <string>

#include "Control.h"

namespace screens {

struct FieldBinding {
  std::string name;
  // Sets the reference; false when the control is of another kind.
  std::function<bool(TControl*)> assign;
};

struct HandlerBinding {
  std::string name;
  THandler handler;
};

template <class T>
FieldBinding Field(T*& reference, const char* name) {
  return {name, [&reference](TControl* control) {
            reference = dynamic_cast<T*>(control);
            return reference != nullptr;
          }};
}

}  // namespace screens

// One reference per control, named as the control.
#define ZARVO_FIELD(control) ::screens::Field(control, #control)
// One handler, bound by its method's name.
#define ZARVO_HANDLER(method) \
  ::screens::HandlerBinding { #method, [this] { this->method(); } }
