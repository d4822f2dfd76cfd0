#pragma once
// Shared by the grid tests: a form to put grids on, the input grid as the calculation sets it
// up, and small helpers to read a grid's state and press keys on it.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <cstdint>
#include <limits>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/grids.h"

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr const char* kFixedRowError = "Fixed row count must be less than row count";
constexpr const char* kFixedColError = "Fixed column count must be less than column count";

// What a setting may change; compared whole to show that a refused setting changed nothing.
struct GridState {
  int32_t cols, rows, fixedCols, fixedRows, col, row, leftCol, topRow;
  int width;
  std::size_t stored;
  bool operator==(const GridState&) const = default;
};

inline GridState Snapshot(const TStringGrid& g) {
  return {g.ColCount(), g.RowCount(), g.FixedCols(), g.FixedRows(),       g.Col(),
          g.Row(),      g.LeftCol(),  g.TopRow(),    g.DefaultColWidth(), g.StoredCellCount()};
}

inline QAbstractScrollArea* Area(const TStringGrid* g) {
  return qobject_cast<QAbstractScrollArea*>(g->Widget());
}

inline void Press(QWidget* widget, QKeyCombination key) {
  QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
  QApplication::sendEvent(widget, &press);
}

// A form of the size of the input window; grids made by Grid() belong to it and go with it.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = new TForm(Application);
    form_->SetBounds(100, 100, 480, 480);
  }
  void TearDown() override { delete form_; }

  // A grid set up as the calculation sets up its input grid, with rows data rows.
  // Raises as the calculation's does for rows <= 0; last_ is the grid even then.
  TStringGrid* InputGrid(int32_t rows) {
    auto* g = last_ = new TStringGrid(form_);
    g->SetParent(form_);
    g->SetBounds(32, 72, 300, 209);
    g->SetColCount(3);
    g->SetRowCount(rows + 1);
    g->SetScrollBars(TScrollStyle::ssVertical);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetDefaultColWidth(95);
    g->SetCells(0, 0, "Имя элемента");
    g->SetCells(1, 0, "Время пр. А");
    g->SetCells(2, 0, "Время пр. В");
    return g;
  }

  void Show() {
    form_->Show();
    QApplication::processEvents();
  }

  TForm* form_ = nullptr;
  TStringGrid* last_ = nullptr;
};
