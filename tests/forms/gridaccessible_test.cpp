// What a screen reader sees of a grid: a table read cell by cell.

#include <QAccessible>
#include <QScrollBar>
#include <string>
#include <vector>

#include "gridtest.h"

namespace {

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

}  // namespace
