// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The named colours of the screen definitions.
#pragma once

#include <QColor>
#include <optional>
#include <string_view>

namespace screens {

// A colour by its name ("clBtnFace", "clAqua", ...) or as "$00BBGGRR";
// nullopt for an unknown name.
std::optional<QColor> ColorByName(std::string_view name);

// The face colour of windows and panels.
QColor BtnFace();

}  // namespace screens
