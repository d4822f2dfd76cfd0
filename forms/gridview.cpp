#include "forms/gridview.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <limits>

#include "forms/gridaccessible.h"
#include "forms/gridkeys.h"
#include "forms/gridpaint.h"
#include "forms/gridpopups.h"
#include "forms/gridtext.h"
#include "forms/shorttext.h"

GridAxis GridView::colAxis() const {
  return {colCount_, fixedCols_, leftCol(), colWidth_, viewport()->width(), &colWidths_};
}

GridAxis GridView::rowAxis() const {
  return {rowCount_, fixedRows_, topRow(), kRowHeight, viewport()->height()};
}

GridView::GridView(QWidget* parent) : QAbstractScrollArea(parent) {
  InstallGridAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  // The grid fills its whole rectangle (frame and scroll bars included) in the form's colour, so
  // a repaint of the form skips the controls that lie beneath it instead of drawing them hidden.
  setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  viewport()->setMouseTracking(true);  // the cursor shows where a column's line can be dragged
  resize(320, 120);
  cells_.SetCounts(colCount_, rowCount_);
  updateScrollRanges();
}

GridView::~GridView() = default;

void GridView::setCounts(int32_t colCount, int32_t rowCount, int32_t fixedCols, int32_t fixedRows) {
  colCount_ = colCount;
  rowCount_ = rowCount;
  fixedCols_ = fixedCols;
  fixedRows_ = fixedRows;
  cells_.SetCounts(colCount_, rowCount_);
  currentCol_ = std::clamp(currentCol_, fixedCols_, colCount_ - 1);
  currentRow_ = std::clamp(currentRow_, fixedRows_, rowCount_ - 1);
  anchorCol_ = currentCol_;
  anchorRow_ = currentRow_;
  colWidths_.erase(colWidths_.lower_bound(colCount_), colWidths_.end());
  updateScrollRanges();
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
  }
}

void GridView::setColWidth(int width) {
  colWidth_ = std::clamp(width, 0, std::numeric_limits<int>::max() - kLineWidth);
  colWidths_.clear();
  updateScrollRanges();
  viewport()->update();
}

int GridView::colWidthOf(int32_t col) const {
  return colAxis().SizeOf(col);
}

void GridView::setColumnWidth(int32_t col, int width) {
  if (col < 0 || col >= colCount_) return;
  width = std::clamp(width, 0, std::numeric_limits<int>::max() - kLineWidth);
  if (width == colWidth_) {
    colWidths_.erase(col);
  } else {
    colWidths_[col] = width;
  }
  updateScrollRanges();
  viewport()->update();
}

void GridView::fitColumn(int32_t col) {
  // Wider than the view the column could never be seen whole; the tooltip shows the rest.
  const int limit = std::max(viewport()->width() - 2 * kTextMargin, 0);
  const int widest = WidestTextWidth(cells_, col, fontMetrics(), limit);
  if (widest > 0) setColumnWidth(col, widest + 2 * kTextMargin);
}

std::optional<int32_t> GridView::columnLineAt(const QPoint& pos) const {
  if (pos.y() < 0 || pos.y() >= kRowHeight) return std::nullopt;
  std::optional<int32_t> nearest;
  int distance = kLineGrip + 1;
  for (const Span& col : visibleCols()) {
    const int line = col.pos + col.size;  // the line right of the cell
    if (std::abs(pos.x() - line) < distance) {
      distance = std::abs(pos.x() - line);
      nearest = col.index;
    }
  }
  return nearest;
}

void GridView::setScrollBarsShown(bool horizontal, bool vertical) {
  setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void GridView::setCellText(int32_t col, int32_t row, std::string_view text) {
  cells_.Set(col, row, text);
  // A calculation writes thousands of cells in a row: one repaint of the view serves them all.
  if (!repaintPending_) {
    repaintPending_ = true;
    viewport()->update();
  }
}

void GridView::setCurrentCell(int64_t col, int64_t row, bool extend) {
  const auto newCol = static_cast<int32_t>(std::clamp<int64_t>(col, fixedCols_, colCount_ - 1));
  const auto newRow = static_cast<int32_t>(std::clamp<int64_t>(row, fixedRows_, rowCount_ - 1));
  if (newCol < leftCol()) {
    setLeftCol(newCol);
  } else if (newCol >= int64_t{leftCol()} + fullyVisibleCols()) {
    setLeftCol(int64_t{newCol} - fullyVisibleCols() + 1);
  }
  if (newRow < topRow()) {
    setTopRow(newRow);
  } else if (newRow >= int64_t{topRow()} + fullyVisibleRows()) {
    setTopRow(int64_t{newRow} - fullyVisibleRows() + 1);
  }
  const bool rangeBefore = anchorCol_ != currentCol_ || anchorRow_ != currentRow_;
  if (!extend) {
    anchorCol_ = newCol;
    anchorRow_ = newRow;
  }
  if (newCol == currentCol_ && newRow == currentRow_ && !rangeBefore) return;
  if (rangeBefore || extend) {
    viewport()->update();  // a range may change anywhere on screen
  } else if (const auto rect = cellRect(currentCol_, currentRow_)) {
    viewport()->update(*rect);
  }
  const bool moved = newCol != currentCol_ || newRow != currentRow_;
  currentCol_ = newCol;
  currentRow_ = newRow;
  if (const auto rect = cellRect(currentCol_, currentRow_)) viewport()->update(*rect);
  if (moved) announceCurrentCell();
}

void GridView::resetToFirstCell() {
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  currentCol_ = anchorCol_ = fixedCols_;
  currentRow_ = anchorRow_ = fixedRows_;
  viewport()->update();
}

// While the counts change, a scroll bar may briefly hold a value from before; the clamp keeps the
// sum inside the grid.
int32_t GridView::leftCol() const {
  return static_cast<int32_t>(
      std::min<int64_t>(int64_t{fixedCols_} + horizontalScrollBar()->value(), colCount_ - 1));
}

int32_t GridView::topRow() const {
  return static_cast<int32_t>(
      std::min<int64_t>(int64_t{fixedRows_} + verticalScrollBar()->value(), rowCount_ - 1));
}

void GridView::setLeftCol(int64_t col) {
  QScrollBar* bar = horizontalScrollBar();
  bar->setValue(static_cast<int>(std::clamp<int64_t>(col - fixedCols_, 0, bar->maximum())));
}

void GridView::setTopRow(int64_t row) {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(static_cast<int>(std::clamp<int64_t>(row - fixedRows_, 0, bar->maximum())));
}

int32_t GridView::fullyVisibleCols() const {
  return static_cast<int32_t>(colAxis().FullyVisible());
}

int32_t GridView::fullyVisibleRows() const {
  return static_cast<int32_t>(rowAxis().FullyVisible());
}

std::vector<GridView::Span> GridView::visibleCols() const {
  return colAxis().Spans();
}

std::vector<GridView::Span> GridView::visibleRows() const {
  return rowAxis().Spans();
}

std::optional<QRect> GridView::cellRect(int32_t col, int32_t row) const {
  const auto x = colAxis().Position(col);
  const auto y = rowAxis().Position(row);
  if (!x || !y) return std::nullopt;
  return QRect(*x, *y, colWidthOf(col), kRowHeight);
}

bool GridView::cellAt(const QPoint& pos, int32_t* col, int32_t* row) const {
  const auto c = colAxis().IndexAt(pos.x());
  const auto r = rowAxis().IndexAt(pos.y());
  if (!c || !r) return false;
  *col = *c;
  *row = *r;
  return true;
}

void GridView::updateScrollRanges() {
  const GridAxis cols = colAxis();
  const GridAxis rows = rowAxis();
  horizontalScrollBar()->setRange(0, static_cast<int>(cols.ScrollMaximum()));
  horizontalScrollBar()->setPageStep(static_cast<int>(cols.FullyVisible()));
  verticalScrollBar()->setRange(0, static_cast<int>(rows.ScrollMaximum()));
  verticalScrollBar()->setPageStep(static_cast<int>(rows.FullyVisible()));
}

void GridView::paintEvent(QPaintEvent* /*event*/) {
  repaintPending_ = false;
  QPainter painter(viewport());
  const std::vector<Span> cols = visibleCols();
  for (const Span& row : visibleRows()) {
    for (const Span& col : cols) {
      PaintGridCell(painter, *this, QRect(col.pos, row.pos, col.size, kRowHeight), col.index,
                    row.index);
    }
  }
}

void GridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRanges();
}

// Ctrl+C copies the selection; the Menu key and Shift+F10 open the context menu; the navigation
// keys (gridkeys.h) move the current cell. Other keys, Tab among them, are left to the form.
void GridView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    event->accept();
    runHandler([this] { CopySelection(*this); });
    return;
  }
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Menu ||
      (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
    event->accept();
    showContextMenu();
    return;
  }
  const std::optional<GridMove> move = NavigationMove(*this, event->key(), event->modifiers());
  if (!move) {
    event->ignore();
    return;
  }
  event->accept();
  setCurrentCell(move->col, move->row, move->extend);
}

// The left button on a column's line in the top row takes hold of it; on a cell it makes the
// cell current (with Shift: extends the selection to it) and a drag extends the selection. The
// right button on a cell outside the selection makes it current before the menu opens.
void GridView::mousePressEvent(QMouseEvent* event) {
  event->accept();
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    if (const auto line = columnLineAt(pos)) {
      resize_ = Resize{*line, pos.x(), colWidthOf(*line)};
      return;
    }
  }
  int32_t col = 0;
  int32_t row = 0;
  if (!cellAt(pos, &col, &row) || col < fixedCols_ || row < fixedRows_) return;
  if (event->button() == Qt::LeftButton) {
    setCurrentCell(col, row, event->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
  } else if (event->button() == Qt::RightButton && !isSelected(col, row)) {
    setCurrentCell(col, row);
  }
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const QPoint pos = event->position().toPoint();
  if (resize_) {
    setColumnWidth(resize_->col, resize_->startWidth + pos.x() - resize_->startX);
    return;
  }
  if (selecting_ && (event->buttons() & Qt::LeftButton)) {
    int32_t col = 0;
    int32_t row = 0;
    if (cellAt(pos, &col, &row)) setCurrentCell(col, row, true);
    return;
  }
  if (columnLineAt(pos)) {
    viewport()->setCursor(Qt::SplitHCursor);
  } else {
    viewport()->unsetCursor();
  }
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  resize_.reset();
  selecting_ = false;
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    if (const auto line = columnLineAt(pos)) {
      event->accept();
      resize_.reset();
      fitColumn(*line);
      return;
    }
  }
  mousePressEvent(event);
}

void GridView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (event->reason() == QContextMenuEvent::Mouse) {
    showContextMenu(event->globalPos());
  } else {
    showContextMenu();
  }
}

bool GridView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // Only a cut text gets a tooltip; the widget's own tooltip stays empty, so a screen reader's
    // description of the grid is its own.
    auto* help = static_cast<QHelpEvent*>(event);
    if (!ShowCellToolTip(*this, help->pos(), help->globalPos())) {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void GridView::runHandler(const std::function<void()>& handler) const {
  if (runHandler_) {
    runHandler_(handler);
  } else {
    handler();
  }
}

void GridView::showContextMenu(std::optional<QPoint> globalPos) {
  if (menu_) return;  // the Menu key may come as a key and as a menu request
  if (!globalPos) {
    const std::optional<QRect> cell = cellRect(currentCol_, currentRow_);
    globalPos = viewport()->mapToGlobal(cell ? cell->bottomLeft() : QPoint(0, 0));
  }
  menu_ = OpenGridMenu(*this, *globalPos, contextActions_);
}

void GridView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
  announceCurrentCell();
}

void GridView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void GridView::scrollContentsBy(int /*dx*/, int /*dy*/) {
  viewport()->update();
}

// Tells a screen reader which cell is now current (and focused, when the grid has the focus).
void GridView::announceCurrentCell() {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
  if (table == nullptr || table->tableInterface() == nullptr) return;
  QAccessibleInterface* cell = table->tableInterface()->cellAt(currentRow_, currentCol_);
  if (cell == nullptr) return;
  QAccessibleEvent selection(cell, QAccessible::Selection);
  QAccessible::updateAccessibility(&selection);
  if (hasFocus()) {
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

QMenu* GridView::contextMenu() const {
  return menu_;
}
