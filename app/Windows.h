// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The program's six windows, created in their fixed order; the first, the
// entry screen, becomes the main window.
#pragma once

#include "Application.h"
#include "app/Unit6.h"
#include "menu/Unit1.h"
#include "menu/Unit2.h"
#include "step1/Unit3.h"
#include "step2/Unit4.h"
#include "step3/Unit5.h"

void CreateWindows(screens::TApplication& application);
