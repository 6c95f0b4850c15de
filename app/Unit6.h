// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Zarvo developers

// The blank sixth window: created with the others and never shown.
#pragma once

#include "TForm.h"

class TForm6 : public screens::TForm {
 public:
  TForm6() : TForm("Form6") {}
  void Load();
};

extern TForm6* Form6;
