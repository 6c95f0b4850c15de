// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// What ends a run from outside (Ctrl-C, kill, a closed terminal or
// console) is held while it runs and looked at between its steps, so the
// scratch folder is always removed and a replacement never stops half
// done. HoldPosix.cpp holds signals; HoldWin.cpp the console's events.
#pragma once

namespace decks {

// Starts holding. What the run was started to ignore stays ignored.
void HoldStops();

// The status of a program ended by the stop held so far, or 0 when none
// came: the run ends at its next step with that status.
int Stopped();

// Ends holding once the run has cleaned up, and returns the status to end
// with: `status`, or that of a stop that came meanwhile.
int ReleaseStops(int status);

}  // namespace decks
