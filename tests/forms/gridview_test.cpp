// The grid on screen: scrolling by whole rows with the fixed rows in place, keys and clicks,
// scroll bars and the look of headings, lines and text.

#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <string>
#include <vector>

#include "gridtest.h"

namespace {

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
