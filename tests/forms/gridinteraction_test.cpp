// What the user does with a result grid beyond moving about: widens a column by its line or fits
// it by a double click, reads a cut cell in its tooltip, selects and copies cells as a
// spreadsheet takes them, and opens the context menu with the mouse or the keyboard.

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <string>
#include <vector>

#include "forms/gridview.h"
#include "forms/stdctrls.h"
#include "gridtest.h"
#include "modal.h"

namespace {

class GridInteractionTest : public GridTest {
 protected:
  // The sequence grid of a calculation: one row, no fixed row or column.
  TStringGrid* SequenceGrid(int32_t n) {
    auto* g = last_ = new TStringGrid(form_);
    g->SetParent(form_);
    g->SetBounds(40, 336, 217, 49);
    g->SetColCount(n);
    g->SetRowCount(1);
    g->SetScrollBars(TScrollStyle::ssHorizontal);
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    g->SetDefaultColWidth(60);
    return g;
  }

  // The input grid with the elements' rows.
  TStringGrid* Elements(const std::vector<std::vector<std::string>>& rows) {
    TStringGrid* g = InputGrid(static_cast<int32_t>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < 3; ++c) g->SetCells(c, r + 1, rows[r][c]);
    return g;
  }

  static GridView* View(TStringGrid* g) { return static_cast<GridView*>(g->Widget()); }
  static QWidget* Viewport(TStringGrid* g) { return View(g)->viewport(); }

  // The viewport point on the line right of the column, in the top row.
  static QPoint LineOf(TStringGrid* g, int32_t col) {
    const QRect cell = *View(g)->cellRect(col, View(g)->fixedRows() > 0 ? 0 : View(g)->topRow());
    return QPoint(cell.right() + 1, cell.center().y());
  }

  // The plain text of the tooltip that hovering over the cell brings up ("" for none).
  static QString ToolTipOf(TStringGrid* g, int32_t col, int32_t row) {
    // Hiding a tooltip takes a moment: the one of the last call goes at once.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->inherits("QTipLabel")) widget->close();
    const QPoint pos = View(g)->cellRect(col, row)->center();
    QHelpEvent help(QEvent::ToolTip, pos, Viewport(g)->mapToGlobal(pos));
    QApplication::sendEvent(Viewport(g), &help);
    if (!QToolTip::isVisible()) return {};
    return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
  }

  static std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

  // The menu the key opens, its items' texts (separators left out) and states.
  static QMenu* OpenMenu(TStringGrid* g, QKeyCombination key) {
    View(g)->setFocus();
    QTest::keyClick(View(g), key.key(), key.keyboardModifiers());
    return View(g)->contextMenu();
  }
  static std::vector<std::pair<std::string, bool>> Items(QMenu* menu) {
    std::vector<std::pair<std::string, bool>> items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator())
        items.emplace_back(action->text().toStdString(), action->isEnabled());
    return items;
  }
  static QAction* Item(QMenu* menu, const char* text) {
    for (QAction* action : menu->actions())
      if (action->text() == QString::fromUtf8(text)) return action;
    ADD_FAILURE() << "no item " << text;
    return nullptr;
  }
};

// --- Column widths ------------------------------------------------------------------------------

TEST_F(GridInteractionTest, DraggingTheLineInTheTopRowWidensTheColumnOnly) {
  struct Case {
    const char* name;
    bool sequence;  // the sequence grid has no heading row: its first row takes the drag
  };
  for (const Case& c : {Case{"input", false}, Case{"sequence", true}}) {
    TStringGrid* g = c.sequence ? SequenceGrid(30) : Elements({{"Деталь", "3", "6"}});
    if (c.sequence)
      for (int32_t col = 0; col < 30; ++col) g->SetCells(col, 0, "Деталь №" + std::to_string(col));
    Show();
    const int declared = g->DefaultColWidth();
    const QPoint line = LineOf(g, 0);
    QTest::mousePress(Viewport(g), Qt::LeftButton, {}, line);
    QTest::mouseMove(Viewport(g), line + QPoint(40, 0));
    QTest::mouseRelease(Viewport(g), Qt::LeftButton, {}, line + QPoint(40, 0));
    EXPECT_EQ(View(g)->colWidthOf(0), declared + 40) << c.name;
    EXPECT_EQ(View(g)->colWidthOf(1), declared) << c.name;
    EXPECT_EQ(g->DefaultColWidth(), declared) << c.name;
    // The next column now starts after the wider one.
    EXPECT_EQ(View(g)->cellRect(1, c.sequence ? 0 : 1)->left(), declared + 40 + 1) << c.name;

    // Below the top row, or away from the line, a press selects a cell and widens nothing.
    const QPoint below = line + QPoint(40, GridView::kRowHeight + 1);
    QTest::mouseClick(Viewport(g), Qt::LeftButton, {}, below + QPoint(-10, 0));
    EXPECT_EQ(View(g)->colWidthOf(0), declared + 40) << c.name;
    delete g;
  }
}

TEST_F(GridInteractionTest, ADoubleClickOnTheLineFitsTheColumnToItsWidestText) {
  TStringGrid* g =
      Elements({{"a", "3", "6"}, {"Деталь с длинным именем", "12", "5"}, {"b", "1", "1"}});
  Show();
  ASSERT_FALSE(ToolTipOf(g, 0, 2).isEmpty());  // cut at the declared width
  QTest::mouseDClick(Viewport(g), Qt::LeftButton, {}, LineOf(g, 0));
  const int fitted = View(g)->colWidthOf(0);
  EXPECT_GT(fitted, 95);
  EXPECT_EQ(ToolTipOf(g, 0, 2), QString());  // the widest text shows whole
  EXPECT_EQ(g->DefaultColWidth(), 95);

  // Narrower than the default for short texts; as wide as the view at most.
  QTest::mouseDClick(Viewport(g), Qt::LeftButton, {}, LineOf(g, 2));
  EXPECT_LT(View(g)->colWidthOf(2), 95);
  g->SetCells(0, 3, std::string(5000, 'W'));
  QTest::mouseDClick(Viewport(g), Qt::LeftButton, {}, LineOf(g, 0));
  EXPECT_LE(View(g)->colWidthOf(0), Viewport(g)->width());
  EXPECT_GT(View(g)->colWidthOf(0), fitted);
}

TEST_F(GridInteractionTest, FittingAColumnOfAWideSequenceMeasuresThatColumnOnly) {
  TStringGrid* g = SequenceGrid(9999);
  for (int32_t col = 0; col < 9999; ++col)
    g->SetCells(col, 0, "Деталь №" + std::to_string(col + 1));
  Show();
  g->SetLeftCol(5000);
  QTest::mouseDClick(Viewport(g), Qt::LeftButton, {}, LineOf(g, 5000));
  EXPECT_GT(View(g)->colWidthOf(5000), 60);
  EXPECT_EQ(View(g)->colWidthOf(5001), 60);
  EXPECT_EQ(ToolTipOf(g, 5000, 0), QString());
}

// --- Tooltips -----------------------------------------------------------------------------------

TEST_F(GridInteractionTest, ACutCellShowsItsWholeTextAsATooltip) {
  const std::string longName = "Деталь  №12 <b>корпус</b> & крышка";  // blanks and markup kept
  TStringGrid* g = Elements({{longName, "3", "6"}, {"a", "2147483647", "5"}});
  g->SetAccessibleDescription([](const TStringGrid&) { return std::string("Таблица"); });
  Show();
  EXPECT_EQ(ToolTipOf(g, 0, 1).toStdString(), longName);
  EXPECT_EQ(ToolTipOf(g, 0, 2), QString());  // "a" fits
  EXPECT_EQ(ToolTipOf(g, 1, 2), QString());  // a ten-digit time fits too
  EXPECT_EQ(ToolTipOf(g, 0, 1).toStdString(), longName);
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(g->Widget());
  EXPECT_EQ(grid->text(QAccessible::Description), QString("Таблица"));
  EXPECT_EQ(grid->role(), QAccessible::Table);
}

// --- Copying ------------------------------------------------------------------------------------

TEST_F(GridInteractionTest, CtrlCCopiesTheSelectionAsTabSeparatedRows) {
  TStringGrid* g = Elements({{"a", "1", "2"}, {"b", "3", "4"}, {"c", "5", "6"}});
  Show();
  View(g)->setFocus();
  Press(View(g), Qt::ControlModifier | Qt::Key_C);
  EXPECT_EQ(Clipboard(), "a");  // the current cell
  Press(View(g), Qt::ShiftModifier | Qt::Key_Right);
  Press(View(g), Qt::ShiftModifier | Qt::Key_Down);
  Press(View(g), Qt::ControlModifier | Qt::Key_C);
  EXPECT_EQ(Clipboard(), "a\t1\nb\t3");
  // A plain move starts a new selection at the new cell.
  Press(View(g), Qt::Key_Down);
  Press(View(g), Qt::ControlModifier | Qt::Key_C);
  EXPECT_EQ(Clipboard(), "5");
  // A drag with the mouse selects as well.
  QTest::mousePress(Viewport(g), Qt::LeftButton, {}, View(g)->cellRect(1, 1)->center());
  QTest::mouseMove(Viewport(g), View(g)->cellRect(2, 2)->center());
  QTest::mouseRelease(Viewport(g), Qt::LeftButton, {}, View(g)->cellRect(2, 2)->center());
  Press(View(g), Qt::ControlModifier | Qt::Key_C);
  EXPECT_EQ(Clipboard(), "1\t2\n3\t4");
}

TEST_F(GridInteractionTest, CopyAllTakesTheWholeGridAsASpreadsheetDoes) {
  struct Case {
    const char* name;
    bool sequence;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"input", false, "Имя элемента\tВремя пр. А\tВремя пр. В\na\t1\t2\n\"x\ty\"\t3\t4"},
      {"sequence", true, "b\ta\t\"\"\"c\"\"\""},  // the names in order; a leading quote is quoted
  };
  for (const Case& c : cases) {
    TStringGrid* g = nullptr;
    if (c.sequence) {
      g = SequenceGrid(3);
      g->SetCells(0, 0, "b");
      g->SetCells(1, 0, "a");
      g->SetCells(2, 0, "\"c\"");
    } else {
      g = Elements({{"a", "1", "2"}, {"x\ty", "3", "4"}});
    }
    Show();
    QMenu* menu = OpenMenu(g, Qt::Key_Menu);
    ASSERT_NE(menu, nullptr) << c.name;
    Item(menu, "Копировать всё")->trigger();
    menu->close();
    EXPECT_EQ(Clipboard(), c.want) << c.name;
    delete g;
  }
}

// --- The context menu ---------------------------------------------------------------------------

TEST_F(GridInteractionTest, TheKeyboardOpensTheMenuWithTheAddedItems) {
  TStringGrid* g = Elements({{"a", "1", "2"}});
  int explained = 0;
  bool available = false;
  g->AddContextAction(
      "Решение по шагам…", [&] { ++explained; }, [&] { return available; });
  Show();
  for (const QKeyCombination key :
       {QKeyCombination(Qt::Key_Menu), Qt::ShiftModifier | Qt::Key_F10}) {
    available = !available;
    QMenu* menu = OpenMenu(g, key);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    const std::vector<std::pair<std::string, bool>> items = {
        {"Копировать", true}, {"Копировать всё", true}, {"Решение по шагам…", available}};
    EXPECT_EQ(Items(menu), items);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu)->role(), QAccessible::PopupMenu);
    if (available) Item(menu, "Решение по шагам…")->trigger();
    menu->close();
    QApplication::processEvents();
  }
  EXPECT_EQ(explained, 1);
}

TEST_F(GridInteractionTest, TheRightButtonOpensTheMenuOnTheCellItPointsAt) {
  TStringGrid* g = Elements({{"a", "1", "2"}, {"b", "3", "4"}});
  Show();
  const QPoint cell = View(g)->cellRect(2, 2)->center();
  QTest::mousePress(Viewport(g), Qt::RightButton, {}, cell);
  QContextMenuEvent request(QContextMenuEvent::Mouse, cell, Viewport(g)->mapToGlobal(cell));
  QApplication::sendEvent(Viewport(g), &request);
  QMenu* menu = View(g)->contextMenu();
  ASSERT_NE(menu, nullptr);
  Item(menu, "Копировать")->trigger();
  menu->close();
  EXPECT_EQ(Clipboard(), "4");
  QApplication::processEvents();  // the closed menu goes

  // The X11 platform follows the Menu key with a menu request of its own: one menu opens.
  QTest::keyClick(View(g), Qt::Key_Menu);
  QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(0, 0),
                             Viewport(g)->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(View(g), &keyboard);
  EXPECT_EQ(View(g)->findChildren<QMenu*>().size(), 1);
  View(g)->contextMenu()->close();
  QApplication::processEvents();
}

TEST_F(GridInteractionTest, AnItemThatFailsShowsTheErrorAndTheProgramGoesOn) {
  TStringGrid* g = Elements({{"a", "1", "2"}});
  g->AddContextAction("Решение по шагам…", [] { throw Exception("Нет данных"); });
  Show();
  QMenu* menu = OpenMenu(g, Qt::ShiftModifier | Qt::Key_F10);
  ASSERT_NE(menu, nullptr);
  QAction* item = Item(menu, "Решение по шагам…");
  const std::vector<modal::Seen> boxes = modal::AnswerWith([item] { item->trigger(); }, "OK");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QString("Нет данных."));
}

}  // namespace
