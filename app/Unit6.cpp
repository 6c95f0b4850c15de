// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

#include "Unit6.h"

#include "Definition.h"

TForm6* Form6 = nullptr;

void TForm6::Load() { LoadDefinition(":/screens/Form6.yaml", {}, {}); }
