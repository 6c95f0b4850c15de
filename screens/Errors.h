// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The errors that handlers raise. Every one carries the text that the
// default error report shows; the report adds the final full stop.
#pragma once

#include <stdexcept>
#include <string>

namespace screens {

// An operation on a window or control that is not allowed in its state.
class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// More text given to a memo than it can hold.
class EOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A screen definition that cannot be loaded; the text names the file, the
// control and the property.
class ELoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace screens
