// Starts the program as its main does, but leaves the message loop to the tests.

#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/application.h"
#include "ui/jonson.h"
#include "ui/vvod.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // discovery runs at build time, with no display
  testing::InitGoogleTest(&argc, argv);
  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetTitle("Алг_Джонсона");
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  return RUN_ALL_TESTS();
}
