// Start-up: name the application, create the main window and the input window, run.

#include "forms/application.h"
#include "ui/jonson.h"
#include "ui/vvod.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetTitle("Алг_Джонсона");
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  return Application->Run();
}
