// Start-up: name the application; with --data-folder (the desktop entry's start) move into the
// program's own data folder first, so that "data.dat" is not created in the home folder; create
// the main window and the input window, run.

#include <cstdio>
#include <cstring>
#include <string>

#include "core/datafolder.h"
#include "core/sysutils.h"
#include "forms/application.h"
#include "ui/jonson.h"
#include "ui/vvod.h"

namespace {

bool HasOption(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetTitle("Алг_Джонсона");
  if (HasOption(argc, argv, "--data-folder")) {
    // Started from the menu nobody reads standard error: the message is shown in a box as well.
    const std::string error = EnterUserDataFolder();
    if (!error.empty()) {
      std::fprintf(stderr, "johnson: %s\n", error.c_str());
      Application->ShowException(Exception(error));
      return 1;
    }
  }
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  return Application->Run();
}
