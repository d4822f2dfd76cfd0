/*
 * Serves what pops up over a grid: the clipboard copies, the context menu and the tooltip for a
 * cut-off cell text. The menu's Copy items use the same two copy functions that are open to other
 * callers, run through the grid's runHandler like the caller's own items.
 */
#include "forms/gridpopups.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QToolTip>
#include <algorithm>

#include "forms/gridtext.h"

void CopySelection(const GridView& view) {
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(TabSeparated(view.cells(), view.selectionLeft(), view.selectionTop(),
                                          view.selectionRight(), view.selectionBottom())));
}

void CopyAll(const GridView& view) {
  // The bounds are inclusive, hence the - 1; fixed rows and columns are copied as well.
  QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparated(
      view.cells(), 0, 0, int64_t{view.colCount()} - 1, int64_t{view.rowCount()} - 1)));
}

QMenu* OpenGridMenu(GridView& view, const QPoint& globalPos,
                    const std::vector<GridView::ContextAction>& items) {
  auto* menu = new QMenu(&view);
  // popup returns while the menu is still open, so the menu deletes itself on closing; the
  // returned pointer is valid only until then.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setAccessibleName(QStringLiteral("Меню таблицы"));
  GridView* grid = &view;  // the menu is the view's child: it never outlives it
  QAction* copy = menu->addAction(QStringLiteral("Копировать"));
  copy->setShortcut(QKeySequence::Copy);  // shown beside the item; the grid handles the key
  QObject::connect(copy, &QAction::triggered, menu,
                   [grid] { grid->runHandler([grid] { CopySelection(*grid); }); });
  QAction* copyAll = menu->addAction(QStringLiteral("Копировать всё"));
  QObject::connect(copyAll, &QAction::triggered, menu,
                   [grid] { grid->runHandler([grid] { CopyAll(*grid); }); });
  if (!items.empty()) menu->addSeparator();
  for (const GridView::ContextAction& item : items) {
    QAction* action = menu->addAction(item.caption);
    // Asked once, as the menu is built; an item without an enabled function can always be chosen.
    action->setEnabled(!item.enabled || item.enabled());
    // A copy: the item's function may change the grid's list of items.
    QObject::connect(action, &QAction::triggered, menu, [grid, run = item.run] {
      grid->runHandler([&run] {
        if (run) run();
      });
    });
  }
  menu->popup(globalPos);
  return menu;
}

bool ShowCellToolTip(GridView& view, const QPoint& pos, const QPoint& globalPos) {
  int32_t col = 0;
  int32_t row = 0;
  if (!view.cellAt(pos, &col, &row)) return false;
  const std::optional<QRect> rect = view.cellRect(col, row);
  const std::string_view text = view.cells().Get(col, row);
  if (!rect || text.empty()) return false;
  // The room is what shows of the cell, less the text margin: a cell 100 wide starting at 180 in a
  // viewport of 200 has 20 pixels less the margin. A text cut by the viewport's edge therefore
  // gets a tooltip too.
  const int room = std::max(
      std::min(rect->width(), view.viewport()->width() - rect->left()) - GridView::kTextMargin, 0);
  if (TextWidth(text, view.fontMetrics(), room) <= room) return false;
  // Given the cell's rectangle, Qt hides the tooltip once the mouse leaves the cell.
  QToolTip::showText(globalPos, CellToolTip(text), view.viewport(), *rect);
  return true;
}
