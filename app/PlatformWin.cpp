// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// The platform start on Windows: a desktop session always has a desktop,
// and Qt's Windows platform is the one to use, so there is nothing to
// choose and nothing to check. A platform the learner set (offscreen, for
// the tests) is Qt's to honour.
#include "Platform.h"

namespace app {

bool ChoosePlatform() { return true; }

}  // namespace app
