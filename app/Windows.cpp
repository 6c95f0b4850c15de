#include "Windows.h"

void CreateWindows(screens::TApplication& application) {
  application.CreateForm(Form1);
  application.CreateForm(Zarvo);
  application.CreateForm(step1);
  application.CreateForm(step2);
  application.CreateForm(step3);
  application.CreateForm(Form6);
}
