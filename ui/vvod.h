#pragma once
// TForm2, the input window, and the state that carries one entry from handler to handler.
// The window is created hidden at start-up and lives until exit; hiding keeps everything it holds.
// A calculation puts its grids on it (owned by the application); a new entry takes them off.

#include <cstdint>

#include "core/textfile.h"
#include "forms/form.h"
#include "forms/stdctrls.h"

// The file that hands the entered elements to the calculation, in the current directory.
inline constexpr char kDataFileName[] = "data.dat";

// The number of elements of the entry (or of the last calculation).
extern int32_t ElementCount;
// Lines written in the current entry; a multiple of 3 between handlers.
extern int32_t FieldCount;
// "data.dat": open for writing during an entry, for reading after a calculation.
extern TextBinding DataFile;

class TForm2 : public TForm {
 public:
  explicit TForm2(TComponent* Owner);

  TLabel* Label1;
  TLabel* Label2;
  TButton* Button1;
  TLabel* Label3;
  TLabel* Label5;
  TLabel* Label7;
  TEdit* Edit1;
  TLabel* Label8;
  TLabel* Label9;
  TEdit* Edit2;
  TLabel* Label10;
  TEdit* Edit3;
  TBitBtn* BitBtn1;
  TBitBtn* BitBtn2;
  TLabel* Label4;
  TButton* Button2;

  void Open(TObject* Sender);
  void Button1Click(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);  // the calculation run, in calculation.cpp
  void Button2Click(TObject* Sender);

 private:
  void ClearCalculations();
};

extern TForm2* Form2;
