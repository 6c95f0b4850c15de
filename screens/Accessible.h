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
// Tells readers that a painted note has just shown: a reader speaks no
// change to a label away from the focus, so the note is a notification
// from now on, whose showing readers announce (Orca speaks a notification
// that shows; Qt 6.4 has no announcement of its own).
void Announce(TControl* note);

}  // namespace screens
