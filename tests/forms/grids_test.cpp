// TStringGrid: settings and the errors they raise, the sparse cells, scrolling by whole rows with
// the fixed rows in place, keys and clicks, the table a screen reader sees, the grid's place among
// the form's controls, and its look.

#include "forms/grids.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/stdctrls.h"

namespace {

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

GridState Snapshot(const TStringGrid& g) {
  return {g.ColCount(), g.RowCount(), g.FixedCols(), g.FixedRows(),       g.Col(),
          g.Row(),      g.LeftCol(),  g.TopRow(),    g.DefaultColWidth(), g.StoredCellCount()};
}

QAbstractScrollArea* Area(const TStringGrid* g) {
  return qobject_cast<QAbstractScrollArea*>(g->Widget());
}

void Press(QWidget* widget, QKeyCombination key) {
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

TEST_F(GridTest, NewGridHasTheDefaults) {
  TStringGrid g(form_);
  EXPECT_EQ(Snapshot(g), (GridState{5, 5, 1, 1, 1, 1, 1, 1, 64, 0}));
  EXPECT_EQ(g.DefaultRowHeight(), 24);
  EXPECT_EQ(g.ScrollBars(), TScrollStyle::ssBoth);
  EXPECT_EQ(g.Cells(0, 0), "");
  EXPECT_EQ(g.Cells(4, 4), "");
  EXPECT_EQ(g.Widget()->focusPolicy(), Qt::StrongFocus);
}

TEST_F(GridTest, TakesTheFormsFont) {
  TStringGrid* g = InputGrid(3);
  EXPECT_EQ(g->Widget()->font(), form_->Widget()->font());
}

// --- RowCount / ColCount below 1 and not above the fixed count ---------------------------------

struct CountCase {
  const char* name;
  bool rows;  // RowCount/FixedRows, else ColCount/FixedCols
  int32_t fixedBefore;
  int32_t set;
  int32_t wantCount;
  int32_t wantFixed;
};

class GridCountTest : public GridTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(GridCountTest, SetsTheCountAndLowersTheFixedOnes) {
  const CountCase& c = GetParam();
  TStringGrid g(form_);
  (g.*(c.rows ? &TStringGrid::SetFixedRows : &TStringGrid::SetFixedCols))(c.fixedBefore);
  (g.*(c.rows ? &TStringGrid::SetRowCount : &TStringGrid::SetColCount))(c.set);
  EXPECT_EQ(c.rows ? g.RowCount() : g.ColCount(), c.wantCount);
  EXPECT_EQ(c.rows ? g.FixedRows() : g.FixedCols(), c.wantFixed);
  EXPECT_EQ(c.rows ? g.ColCount() : g.RowCount(), 5);  // the other direction is untouched
  EXPECT_EQ(c.rows ? g.FixedCols() : g.FixedRows(), 1);
  EXPECT_GE(c.rows ? g.Row() : g.Col(), c.wantFixed);  // the current cell stays scrollable
  EXPECT_LT(c.rows ? g.Row() : g.Col(), c.wantCount);
}

INSTANTIATE_TEST_SUITE_P(Counts, GridCountTest,
                         ::testing::Values(CountCase{"RowsZero", true, 1, 0, 1, 0},
                                           CountCase{"RowsNegative", true, 1, -7, 1, 0},
                                           CountCase{"RowsLowest", true, 1, kMin, 1, 0},
                                           CountCase{"RowsEqualToFixed", true, 3, 3, 3, 2},
                                           CountCase{"RowsBelowFixed", true, 3, 2, 2, 1},
                                           CountCase{"RowsJustAboveFixed", true, 1, 2, 2, 1},
                                           CountCase{"RowsHighest", true, 1, kMax, kMax, 1},
                                           CountCase{"ColsZero", false, 1, 0, 1, 0},
                                           CountCase{"ColsNegative", false, 1, -7, 1, 0},
                                           CountCase{"ColsEqualToFixed", false, 4, 4, 4, 3},
                                           CountCase{"ColsHighest", false, 1, kMax, kMax, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- FixedRows / FixedCols: refused settings change nothing ------------------------------------

struct FixedCase {
  const char* name;
  bool rows;
  int32_t set;
  const char* error;  // nullptr: accepted; "": refused with any message
  int32_t wantFixed;
};

class GridFixedTest : public GridTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(GridFixedTest, RefusesOrApplies) {
  const FixedCase& c = GetParam();
  TStringGrid g(form_);
  g.SetCells(2, 3, "x");
  Press(g.Widget(), Qt::Key_Down);
  Press(g.Widget(), Qt::Key_Right);
  const GridState before = Snapshot(g);
  ASSERT_EQ(g.Col(), 2);
  auto set = c.rows ? &TStringGrid::SetFixedRows : &TStringGrid::SetFixedCols;
  if (c.error != nullptr) {
    try {
      (g.*set)(c.set);
      FAIL() << "no error";
    } catch (const EInvalidGridOperation& e) {
      if (*c.error != '\0') {
        EXPECT_EQ(e.Message(), c.error);
      }
      EXPECT_FALSE(e.Message().empty());
    }
    EXPECT_EQ(Snapshot(g), before);
  } else if (c.set == (c.rows ? before.fixedRows : before.fixedCols)) {
    EXPECT_NO_THROW((g.*set)(c.set));
    EXPECT_EQ(Snapshot(g), before);
  } else {
    EXPECT_NO_THROW((g.*set)(c.set));
    EXPECT_EQ(c.rows ? g.FixedRows() : g.FixedCols(), c.wantFixed);
    EXPECT_EQ(c.rows ? g.RowCount() : g.ColCount(), 5);
    // A new fixed count starts again at the first scrollable cell.
    EXPECT_EQ(g.Col(), g.FixedCols());
    EXPECT_EQ(g.Row(), g.FixedRows());
  }
  EXPECT_EQ(g.Cells(2, 3), "x");
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, GridFixedTest,
    ::testing::Values(FixedCase{"RowsEqualToRowCount", true, 5, kFixedRowError, 1},
                      FixedCase{"RowsAboveRowCount", true, 6, kFixedRowError, 1},
                      FixedCase{"RowsHighest", true, kMax, kFixedRowError, 1},
                      FixedCase{"RowsNegative", true, -1, "", 1},
                      FixedCase{"RowsSameValueDoesNothing", true, 1, nullptr, 1},
                      FixedCase{"RowsNone", true, 0, nullptr, 0},
                      FixedCase{"RowsAllButOne", true, 4, nullptr, 4},
                      FixedCase{"ColsEqualToColCount", false, 5, kFixedColError, 1},
                      FixedCase{"ColsAboveColCount", false, 9, kFixedColError, 1},
                      FixedCase{"ColsNegative", false, kMin, "", 1},
                      FixedCase{"ColsSameValueDoesNothing", false, 1, nullptr, 1},
                      FixedCase{"ColsAllButOne", false, 4, nullptr, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// With N <= 0 elements the calculation's grid ends in the fixed-row error: one row, three
// columns of the default width, no header texts.
class GridNoElementsTest : public GridTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(GridNoElementsTest, EndsInTheFixedRowError) {
  try {
    InputGrid(GetParam());
    FAIL() << "no error";
  } catch (const EInvalidGridOperation& e) {
    EXPECT_EQ(e.Message(), kFixedRowError);
  }
  TStringGrid* g = last_;
  EXPECT_EQ(Snapshot(*g), (GridState{3, 1, 0, 0, 0, 0, 0, 0, 64, 0}));
  EXPECT_EQ(g->ScrollBars(), TScrollStyle::ssVertical);
  EXPECT_EQ(g->Cells(0, 0), "");
}

INSTANTIATE_TEST_SUITE_P(Counts, GridNoElementsTest, ::testing::Values(0, -1, kMin + 1));

// --- Cells --------------------------------------------------------------------------------------

TEST_F(GridTest, CellsAreSparseUpToTheHighestIndex) {
  TStringGrid g(form_);
  g.SetColCount(kMax);
  g.SetRowCount(kMax);
  const std::vector<std::pair<int32_t, int32_t>> places = {
      {0, 0}, {kMax - 1, kMax - 1}, {kMax - 1, 0}, {0, kMax - 1}, {70000, 65536}};
  for (const auto& [col, row] : places) {
    g.SetCells(col, row, "ячейка " + std::to_string(col) + "," + std::to_string(row));
  }
  EXPECT_EQ(g.StoredCellCount(), places.size());
  for (const auto& [col, row] : places) {
    EXPECT_EQ(g.Cells(col, row), "ячейка " + std::to_string(col) + "," + std::to_string(row));
  }
  // Neighbours that share a column or a row number with a written cell stay empty.
  EXPECT_EQ(g.Cells(65536, 70000), "");
  EXPECT_EQ(g.Cells(kMax - 2, kMax - 1), "");
  EXPECT_EQ(g.Cells(-1, 0), "");
  EXPECT_EQ(g.Cells(0, kMin), "");

  g.SetCells(0, 0, "другой");
  EXPECT_EQ(g.Cells(0, 0), "другой");
  g.SetCells(kMax - 1, kMax - 1, "");
  EXPECT_EQ(g.Cells(kMax - 1, kMax - 1), "");
  EXPECT_EQ(g.StoredCellCount(), places.size() - 1);
}

TEST_F(GridTest, WritingOutsideTheGridIsRefused) {
  TStringGrid g(form_);
  for (const auto& [col, row] : std::vector<std::pair<int32_t, int32_t>>{
           {5, 0}, {0, 5}, {-1, 1}, {1, -1}, {kMax, kMax}, {kMin, 0}}) {
    EXPECT_THROW(g.SetCells(col, row, "x"), EInvalidGridOperation) << col << "," << row;
  }
  EXPECT_EQ(g.StoredCellCount(), 0u);
}

TEST_F(GridTest, FewerRowsOrColumnsForgetTheirCells) {
  TStringGrid g(form_);
  g.SetCells(1, 4, "row 4");
  g.SetCells(4, 1, "col 4");
  g.SetRowCount(4);
  EXPECT_EQ(g.StoredCellCount(), 1u);
  g.SetColCount(2);
  EXPECT_EQ(g.StoredCellCount(), 0u);
  g.SetRowCount(5);
  g.SetColCount(5);
  EXPECT_EQ(g.Cells(1, 4), "");
  EXPECT_EQ(g.Cells(4, 1), "");
}

// Memory follows the cells written: the largest counts, all but one row and column fixed,
// painted at the far end, hold exactly the two cells written.
TEST_F(GridTest, HighestCountsHoldOnlyTheCellsWritten) {
  TStringGrid* g = InputGrid(3);
  g->SetScrollBars(TScrollStyle::ssBoth);
  g->SetColCount(kMax);
  g->SetRowCount(kMax);
  g->SetCells(kMax - 1, kMax - 1, "последняя");
  Show();
  g->SetTopRow(kMax - 1);
  g->SetLeftCol(kMax - 1);
  EXPECT_EQ(g->TopRow() + Area(g)->verticalScrollBar()->pageStep(), kMax);
  EXPECT_EQ(g->LeftCol() + Area(g)->horizontalScrollBar()->pageStep(), kMax);
  EXPECT_FALSE(g->Widget()->grab().isNull());
  g->SetFixedRows(kMax - 1);
  g->SetFixedCols(kMax - 1);
  EXPECT_EQ(g->Row(), kMax - 1);
  EXPECT_FALSE(g->Widget()->grab().isNull());
  EXPECT_EQ(g->StoredCellCount(), 4u);  // three header texts and the last cell
  EXPECT_EQ(Area(g)->verticalScrollBar()->maximum(), 0);
}

// --- Scrolling, keys and clicks ---------------------------------------------------------------

TEST_F(GridTest, FixedRowStaysWhileTheRowsScroll) {
  TStringGrid* g = InputGrid(100);
  for (int32_t row = 1; row <= 100; ++row) g->SetCells(0, row, "элемент " + std::to_string(row));
  Show();
  QAccessibleTableInterface* table =
      QAccessible::queryAccessibleInterface(g->Widget())->tableInterface();
  const QRect header = table->cellAt(0, 0)->rect();
  const QRect firstRow = table->cellAt(1, 0)->rect();

  g->SetTopRow(40);
  EXPECT_EQ(g->TopRow(), 40);
  EXPECT_EQ(Area(g)->verticalScrollBar()->value(), 39);  // counted from the first scrollable row
  EXPECT_EQ(table->cellAt(0, 0)->rect(), header);
  EXPECT_EQ(table->cellAt(40, 0)->rect(), firstRow);  // whole rows: row 40 sits where row 1 was
  EXPECT_TRUE(table->cellAt(1, 0)->rect().isEmpty());

  g->SetTopRow(1000);  // beyond the end: the last row comes to the bottom
  const int page = Area(g)->verticalScrollBar()->pageStep();
  EXPECT_EQ(g->TopRow(), 101 - page);
  EXPECT_EQ(Area(g)->verticalScrollBar()->maximum(), 100 - page);
  EXPECT_EQ(table->cellAt(0, 0)->rect(), header);
  EXPECT_FALSE(table->cellAt(100, 0)->rect().isEmpty());
}

struct KeyCase {
  const char* name;
  std::vector<QKeyCombination> keys;
  int32_t wantCol;
  int32_t wantRow;  // -1: one page down from the first row
};

class GridKeyTest : public GridTest, public ::testing::WithParamInterface<KeyCase> {};

// A 10 x 100 grid with one fixed row and column, starting at its first scrollable cell.
TEST_P(GridKeyTest, KeysMoveTheCurrentCellAndKeepItOnScreen) {
  TStringGrid g(form_);
  g.SetParent(form_);
  g.SetBounds(32, 72, 300, 209);
  g.SetColCount(10);
  g.SetRowCount(100);
  Show();
  for (QKeyCombination key : GetParam().keys) Press(g.Widget(), key);
  const int rowPage = Area(&g)->verticalScrollBar()->pageStep();
  const int colPage = Area(&g)->horizontalScrollBar()->pageStep();
  EXPECT_EQ(g.Col(), GetParam().wantCol);
  EXPECT_EQ(g.Row(), GetParam().wantRow >= 0 ? GetParam().wantRow : 1 + rowPage);
  EXPECT_GE(g.Row(), g.TopRow());
  EXPECT_LT(g.Row(), g.TopRow() + rowPage);
  EXPECT_GE(g.Col(), g.LeftCol());
  EXPECT_LT(g.Col(), g.LeftCol() + colPage);
}

using Keys = std::vector<QKeyCombination>;

Keys Repeat(Qt::Key key, int times) {
  return Keys(times, QKeyCombination(key));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeyTest,
    ::testing::Values(
        KeyCase{"DownThrice", Repeat(Qt::Key_Down, 3), 1, 4},
        KeyCase{"UpStopsAtTheFixedRow", {Qt::Key_Up}, 1, 1},
        KeyCase{"LeftStopsAtTheFixedColumn", {Qt::Key_Left}, 1, 1},
        KeyCase{"RightScrollsColumns", Repeat(Qt::Key_Right, 12), 9, 1},
        KeyCase{"PageDown", {Qt::Key_PageDown}, 1, -1},
        KeyCase{"PageDownThenUp", {Qt::Key_PageDown, Qt::Key_PageUp}, 1, 1},
        KeyCase{"PageDownStopsAtTheLastRow", Repeat(Qt::Key_PageDown, 50), 1, 99},
        KeyCase{"End", {Qt::Key_End}, 9, 1},
        KeyCase{"CtrlEnd", {Qt::ControlModifier | Qt::Key_End}, 9, 99},
        KeyCase{"CtrlEndThenCtrlHome",
                {Qt::ControlModifier | Qt::Key_End, Qt::ControlModifier | Qt::Key_Home},
                1,
                1},
        KeyCase{"OtherKeysMoveNothing", {Qt::Key_A, Qt::Key_Return, Qt::Key_F2}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, TypingLeavesTheCellsAlone) {
  TStringGrid* g = InputGrid(5);
  g->SetCells(1, 1, "7");
  Show();
  g->Widget()->setFocus();
  for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_F2, Qt::Key_Backspace, Qt::Key_Delete}) {
    Press(g->Widget(), key);
  }
  EXPECT_EQ(g->Cells(1, 1), "7");
  EXPECT_EQ(g->StoredCellCount(), 4u);
}

TEST_F(GridTest, ClickSelectsAScrollableCellOnly) {
  TStringGrid g(form_);
  g.SetParent(form_);
  Show();
  QWidget* viewport = Area(&g)->viewport();
  auto click = [&](int x, int y) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), viewport->mapToGlobal(QPointF(x, y)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
  };
  click(3 * 65 + 10, 2 * 25 + 10);  // column 3, row 2
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.Row(), 2);
  click(10, 3 * 25 + 10);  // the fixed column
  click(2 * 65 + 10, 10);  // the fixed row
  EXPECT_EQ(g.Col(), 3);
  EXPECT_EQ(g.Row(), 2);
}

// --- What a screen reader sees ----------------------------------------------------------------

TEST_F(GridTest, ScreenReaderReadsATable) {
  TStringGrid* g = InputGrid(2);
  g->SetCells(0, 1, "Деталь");
  g->SetCells(1, 1, "12");
  g->SetCells(2, 2, "5");
  Show();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(g->Widget());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->role(), QAccessible::Table);
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->columnDescription(1), QString("Время пр. А"));

  for (int32_t row = 0; row < 3; ++row) {
    for (int32_t col = 0; col < 3; ++col) {
      QAccessibleInterface* cell = table->cellAt(row, col);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), g->Cells(col, row));
      EXPECT_EQ(cell->role(), row == 0 ? QAccessible::ColumnHeader : QAccessible::Cell);
      EXPECT_EQ(cell->parent(), grid);
      ASSERT_NE(cell->tableCellInterface(), nullptr);
      EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
      EXPECT_EQ(cell->tableCellInterface()->columnIndex(), col);
      EXPECT_EQ(cell, table->cellAt(row, col));  // one object per cell
      EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
    }
  }
  EXPECT_EQ(table->cellAt(3, 0), nullptr);
  EXPECT_EQ(table->cellAt(0, -1), nullptr);
  EXPECT_EQ(grid->childCount(), 9);

  // The selection is the current cell; its header is the fixed cell above it.
  ASSERT_EQ(table->selectedCellCount(), 1);
  QAccessibleInterface* current = table->selectedCells().at(0);
  EXPECT_EQ(current->text(QAccessible::Name), QString("Деталь"));
  EXPECT_TRUE(current->state().selected);
  ASSERT_EQ(current->tableCellInterface()->columnHeaderCells().size(), 1);
  EXPECT_EQ(current->tableCellInterface()->columnHeaderCells().at(0)->text(QAccessible::Name),
            QString("Имя элемента"));

  // Texts are read live.
  g->SetCells(2, 2, "6");
  EXPECT_EQ(table->cellAt(2, 2)->text(QAccessible::Name), QString("6"));
}

TEST_F(GridTest, ScreenReaderCountsOfTheHighestCountsStayCheap) {
  TStringGrid* g = InputGrid(3);
  g->SetColCount(kMax);
  g->SetRowCount(kMax);
  g->SetCells(kMax - 1, kMax - 1, "угол");
  Show();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(g->Widget());
  EXPECT_EQ(grid->tableInterface()->rowCount(), kMax);
  EXPECT_EQ(grid->tableInterface()->columnCount(), kMax);
  EXPECT_EQ(grid->tableInterface()->cellAt(kMax - 1, kMax - 1)->text(QAccessible::Name),
            QString("угол"));
  // The children are the cells on screen, however many the grid has.
  EXPECT_GT(grid->childCount(), 0);
  EXPECT_LT(grid->childCount(), 100);
}

TEST_F(GridTest, CellOfARemovedRowBecomesInvalid) {
  TStringGrid* g = InputGrid(5);
  g->SetCells(1, 5, "x");
  QAccessibleInterface* cell =
      QAccessible::queryAccessibleInterface(g->Widget())->tableInterface()->cellAt(5, 1);
  const QAccessible::Id id = QAccessible::uniqueId(cell);
  g->SetRowCount(3);
  QAccessibleInterface* again = QAccessible::accessibleInterface(id);
  EXPECT_TRUE(again == nullptr || !again->isValid());
}

// A reader follows the focus: while the grid has it, the focused child is the current cell, and
// each arrow key makes the next cell the one read.
TEST_F(GridTest, ScreenReaderFollowsTheCellsTheKeysReach) {
  TStringGrid* g = InputGrid(3);
  for (int32_t row = 1; row <= 3; ++row) g->SetCells(0, row, "элемент " + std::to_string(row));
  g->SetCells(1, 3, "42");
  Show();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(g->Widget());
  g->Widget()->setFocus();
  std::vector<QString> read;
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}) {
    Press(g->Widget(), key);
    QAccessibleInterface* cell = grid->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->state().focused);
    read.push_back(cell->text(QAccessible::Name));
  }
  EXPECT_EQ(read, (std::vector<QString>{"элемент 2", "элемент 3", "42"}));
}

// --- Place among the form's controls -----------------------------------------------------------

TEST_F(GridTest, TabOrderPlaceMovesLaterControlsOnePlace) {
  std::vector<TEdit*> edits;
  for (int i = 0; i < 4; ++i) {
    TControlSpec spec;
    spec.Left = 10;
    spec.Top = 10 + 30 * i;
    spec.Width = 100;
    spec.Height = 24;
    spec.TabOrder = i;
    edits.push_back(new TEdit(form_, spec));
  }
  TStringGrid* g = InputGrid(3);  // takes place 1
  g->SetTabOrder(1);
  EXPECT_EQ(form_->TabOrderList(),
            (std::vector<TControl*>{edits[0], g, edits[1], edits[2], edits[3]}));
  EXPECT_EQ(g->TabOrder(), 1);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(edits[i]->TabOrder(), i + 1);

  // Tab leaves the grid for the next control instead of moving among the cells.
  Show();
  g->Widget()->setFocus();
  ASSERT_TRUE(g->Widget()->hasFocus());
  Press(g->Widget(), Qt::Key_Tab);
  EXPECT_TRUE(edits[1]->Widget()->hasFocus());
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Col(), 0);
}

TEST_F(GridTest, LaterGridLiesAboveEarlierOnes) {
  TStringGrid* first = InputGrid(3);
  first->SetCells(0, 1, "первая");
  TStringGrid* second = InputGrid(3);
  Show();
  QWidget* top = form_->Widget()->childAt(first->Left() + 150, first->Top() + 100);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top == second->Widget() || second->Widget()->isAncestorOf(top));
  EXPECT_EQ(first->Cells(0, 1), "первая");  // the earlier grid keeps its content
}

// --- Look ---------------------------------------------------------------------------------------

struct BarsCase {
  const char* name;
  TScrollStyle style;
  bool horizontal;
  bool vertical;
};

class GridBarsTest : public GridTest, public ::testing::WithParamInterface<BarsCase> {};

TEST_P(GridBarsTest, ShowsTheChosenBarsWhenTheCellsDoNotFit) {
  TStringGrid* g = InputGrid(100);
  g->SetColCount(20);
  g->SetScrollBars(GetParam().style);
  Show();
  EXPECT_EQ(Area(g)->horizontalScrollBar()->isVisible(), GetParam().horizontal);
  EXPECT_EQ(Area(g)->verticalScrollBar()->isVisible(), GetParam().vertical);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, GridBarsTest,
    ::testing::Values(BarsCase{"None", TScrollStyle::ssNone, false, false},
                      BarsCase{"Horizontal", TScrollStyle::ssHorizontal, true, false},
                      BarsCase{"Vertical", TScrollStyle::ssVertical, false, true},
                      BarsCase{"Both", TScrollStyle::ssBoth, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The input grid drawn offscreen: headings on the button face, light grid lines between white
// cells, text starting a small margin inside its cell. The picture is kept for a look by eye.
TEST_F(GridTest, DrawsHeadingsLinesAndText) {
  TStringGrid* g = InputGrid(20);
  for (int32_t row = 1; row <= 20; ++row) {
    g->SetCells(0, row, "Элемент " + std::to_string(row));
    g->SetCells(1, row, std::to_string(row * 3));
  }
  Show();
  form_->Widget()->grab().save(QString::fromStdString(::testing::TempDir() + "grid_input.png"));
  const QImage image = Area(g)->viewport()->grab().toImage();
  const QPalette& palette = g->Widget()->palette();
  auto at = [&](int x, int y) { return image.pixel(x, y); };
  auto inked = [&](int x0, int x1, int y0, int y1) {
    for (int x = x0; x < x1; ++x) {
      for (int y = y0; y < y1; ++y) {
        if (qGray(at(x, y)) < 128) return true;
      }
    }
    return false;
  };
  // Column 2 (x 192..286) is empty in the heading row's right part and in the data rows.
  EXPECT_EQ(at(280, 12), palette.color(QPalette::Button).rgb());
  EXPECT_EQ(at(280, 25 + 12), palette.color(QPalette::Base).rgb());
  EXPECT_EQ(at(95, 25 + 12),
            palette.color(QPalette::Midlight).rgb());  // line between columns 0 and 1
  EXPECT_EQ(at(50, 25 + 24), palette.color(QPalette::Midlight).rgb());  // line below row 1
  EXPECT_TRUE(inked(2, 12, 2, 16));                                     // "Имя элемента"
  EXPECT_FALSE(inked(0, 2, 0, 24));                                     // ... after the margin
  EXPECT_TRUE(inked(96 + 2, 96 + 12, 25 + 2, 25 + 16));                 // "3"
}

}  // namespace
