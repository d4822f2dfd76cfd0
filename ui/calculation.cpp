// The calculation run of the input window: reads "data.dat" back into a table of the entered
// elements, orders them by Johnson's rule and shows the sequence and the idle time of process B.

#include <string>

#include "core/johnson.h"
#include "core/sysutils.h"
#include "forms/application.h"
#include "forms/grids.h"
#include "ui/jonson.h"
#include "ui/vvod.h"

namespace {

const char kDataFileName[] = "data.dat";

// Counts are 32-bit and wrap on overflow, as everywhere in the calculation.
int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The table of entered elements: a heading row and one row per element, over the entry fields.
TStringGrid* CreateInputGrid(TForm* form, int32_t n) {
  auto* grid = new TStringGrid(Application);
  grid->SetParent(form);
  grid->SetLeft(32);
  grid->SetTop(72);
  grid->SetWidth(300);
  grid->SetHeight(209);
  grid->SetTabOrder(1);
  grid->SetColCount(3);
  grid->SetRowCount(WrappingAdd(n, 1));
  grid->SetScrollBars(TScrollStyle::ssVertical);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);  // N <= 0 leaves one row: the grid refuses a fixed row here
  grid->SetDefaultColWidth(95);
  grid->SetCells(0, 0, "Имя элемента");
  grid->SetCells(1, 0, "Время пр. А");
  grid->SetCells(2, 0, "Время пр. В");
  return grid;
}

// The sequence of names, one row from left to right.
TStringGrid* CreateOrderGrid(TForm* form, int32_t n) {
  auto* grid = new TStringGrid(Application);
  grid->SetParent(form);
  grid->SetLeft(40);
  grid->SetTop(336);
  grid->SetWidth(217);
  grid->SetHeight(49);
  grid->SetTabOrder(6);
  grid->SetColCount(n);
  grid->SetRowCount(1);
  grid->SetScrollBars(TScrollStyle::ssHorizontal);
  grid->SetFixedCols(0);
  grid->SetFixedRows(0);
  grid->SetDefaultColWidth(60);
  return grid;
}

// Reads 3 × N lines into the grid, name, time of A and time of B per row, checking every line.
void ReadElements(TStringGrid* grid, int32_t n) {
  for (int32_t row = 1; row <= n; ++row) {
    for (int32_t col = 0; col < 3; ++col) {
      std::string text;
      DataFile.ReadText(text);
      DataFile.SkipLine();
      DataFile.CheckIo();
      grid->SetCells(col, row, text);
    }
    // Past the end with nothing pending every further line reads as an empty text and its
    // check passes: the cells would stay empty, so a huge N costs nothing more.
    if (DataFile.AtEndOfFile()) return;
  }
}

}  // namespace

void TForm2::BitBtn2Click(TObject*) {
  DataFile.CloseFile();  // an error here stays pending for the first I/O check
  Label7->SetVisible(true);
  Label1->SetVisible(false);
  Label2->SetVisible(false);

  ElementCount = StrToInt(Form1->Edit1->Text());
  const int32_t n = ElementCount;

  TStringGrid* inputGrid = CreateInputGrid(this, n);
  TStringGrid* orderGrid = CreateOrderGrid(this, n);

  DataFile.Bind(kDataFileName);
  DataFile.OpenRead();
  ReadElements(inputGrid, n);

  // All A times are converted before any B time. The conversion comes before the store, so a
  // row beyond the capacity raises the capacity error only once its time is a valid integer.
  JohnsonTables tables;
  for (int32_t row = 1; row <= n; ++row) tables.TimeA[row] = StrToInt(inputGrid->Cells(1, row));
  for (int32_t row = 1; row <= n; ++row) tables.TimeB[row] = StrToInt(inputGrid->Cells(2, row));

  OrderElements(n, tables, [inputGrid](int32_t row) { return inputGrid->Cells(0, row); });
  for (int32_t i = 1; i <= n; ++i) orderGrid->SetCells(i - 1, 0, tables.SeqName[i]);

  BitBtn2->SetEnabled(false);
  const int64_t IdleB = ComputeIdleB(n, tables);
  Label4->SetCaption(IntToStr(IdleB) + " ед. времени");
}
