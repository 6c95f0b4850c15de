// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// Screen readers see every window as Qt's accessibility does, plus the
// pictures and labels that the windows paint themselves: each visible one
// is a child of its parent's widget, with a name, a role and a place.
#pragma once

class QAccessibleInterface;

namespace screens {

class TControl;

// Installs the accessibility factory for the controls' widgets (once).
void InstallAccessibility();
// The interface of a painted control, created on first use.
QAccessibleInterface* AccessibleOf(TControl* control);
// Drops a painted control's interface when the control goes.
void ForgetAccessible(TControl* control);

}  // namespace screens
