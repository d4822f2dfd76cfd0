#pragma once
// TForm1, the main window: greets the user, asks for the number of elements N and opens the
// input window. Created first at start-up, so it is the main form; lives until exit. Its Edit1
// is the one place where the rest of the program finds N.

#include "forms/form.h"
#include "forms/stdctrls.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* Owner);

  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label5;
  TButton* Button1;
  TButton* Button2;
  TLabel* Label6;
  TEdit* Edit1;

  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
};

extern TForm1* Form1;
