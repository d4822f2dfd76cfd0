/*
 * Works out the cell a key press aims at, starting from the view's current cell. The target may
 * lie outside the grid, for example at row -1. Its 64-bit fields let a step or a page past the
 * largest 32-bit index go without overflow.
 */
#include "forms/gridkeys.h"

#include "forms/gridview.h"

std::optional<GridMove> NavigationMove(const GridView& view, int key,
                                       Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  GridMove move{view.currentCol(), view.currentRow(), (modifiers & Qt::ShiftModifier) != 0};
  switch (key) {
    case Qt::Key_Up:
      --move.row;
      break;
    case Qt::Key_Down:
      ++move.row;
      break;
    case Qt::Key_Left:
      --move.col;
      break;
    case Qt::Key_Right:
      ++move.col;
      break;
    case Qt::Key_PageUp:
      (ctrl ? move.col : move.row) -= ctrl ? view.fullyVisibleCols() : view.fullyVisibleRows();
      break;
    case Qt::Key_PageDown:
      (ctrl ? move.col : move.row) += ctrl ? view.fullyVisibleCols() : view.fullyVisibleRows();
      break;
    case Qt::Key_Home:
      // Home stops at the first scrollable column, not at column 0, when the grid has fixed
      // columns.
      move.col = view.fixedCols();
      if (ctrl) move.row = view.fixedRows();
      break;
    case Qt::Key_End:
      move.col = int64_t{view.colCount()} - 1;
      if (ctrl) move.row = int64_t{view.rowCount()} - 1;
      break;
    default:
      return std::nullopt;
  }
  return move;
}
