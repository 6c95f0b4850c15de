// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers
//
// On Linux the fonts the screens name are not there: the free stand-ins,
// installed with the program, draw every one of them.
#include "Fonts.h"

namespace screens {

const FontSubstitute& FaceFor(const std::string& name) { return SubstituteFor(name); }

QFont::StyleStrategy FieldTextStrategy(const std::string&) { return QFont::PreferAntialias; }

}  // namespace screens
