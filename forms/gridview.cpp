#include "forms/gridview.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <limits>

#include "forms/gridaccessible.h"
#include "forms/shorttext.h"

namespace {

constexpr int64_t kIntMax = std::numeric_limits<int>::max();
constexpr int kTextMargin = 2;

// Geometry along one direction: `fixed` items stay at the start, the scrollable ones follow from
// `first` on; every item takes `step` pixels (its cell and the line after it). All arithmetic is
// 64-bit so that counts near 2147483647 and wide columns cannot overflow.
struct Axis {
  int32_t count;
  int32_t fixed;
  int64_t first;
  int step;
  int extent;

  int64_t FixedExtent() const { return int64_t{fixed} * step; }

  // Scrollable items that fit wholly after the fixed ones (the last line may fall outside).
  int64_t FullyVisible() const {
    const int64_t full = (extent - FixedExtent() + GridView::kLineWidth) / step;
    return std::clamp<int64_t>(full, 1, count - fixed);
  }

  int64_t ScrollMaximum() const {
    return std::clamp<int64_t>(count - fixed - FullyVisible(), 0, kIntMax);
  }

  std::vector<GridView::Span> Spans() const {
    std::vector<GridView::Span> spans;
    int64_t pos = 0;
    for (int32_t i = 0; i < fixed && pos < extent; ++i, pos += step) {
      spans.push_back({i, static_cast<int>(pos)});
    }
    for (int64_t i = first; i < count && pos < extent; ++i, pos += step) {
      spans.push_back({static_cast<int32_t>(i), static_cast<int>(pos)});
    }
    return spans;
  }

  std::optional<int> Position(int32_t index) const {
    if (index < 0 || index >= count) return std::nullopt;
    int64_t pos = 0;
    if (index < fixed) {
      pos = int64_t{index} * step;
    } else if (index >= first) {
      pos = FixedExtent() + (index - first) * step;
    } else {
      return std::nullopt;
    }
    if (pos >= extent) return std::nullopt;
    return static_cast<int>(pos);
  }

  std::optional<int32_t> IndexAt(int pos) const {
    if (pos < 0 || pos >= extent) return std::nullopt;
    const int64_t index = pos < FixedExtent() ? pos / step : first + (pos - FixedExtent()) / step;
    if (index >= count) return std::nullopt;
    return static_cast<int32_t>(index);
  }
};

Axis ColAxis(const GridView& view, int extent) {
  return {view.colCount(), view.fixedCols(), view.leftCol(), view.colWidth() + GridView::kLineWidth,
          extent};
}
Axis RowAxis(const GridView& view, int extent) {
  return {view.rowCount(), view.fixedRows(), view.topRow(),
          GridView::kRowHeight + GridView::kLineWidth, extent};
}

}  // namespace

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
  updateScrollRanges();
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
  }
}

void GridView::setColWidth(int width) {
  colWidth_ = std::clamp(width, 0, std::numeric_limits<int>::max() - kLineWidth);
  updateScrollRanges();
  viewport()->update();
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

void GridView::setCurrentCell(int64_t col, int64_t row) {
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
  if (newCol == currentCol_ && newRow == currentRow_) return;
  if (const auto rect = cellRect(currentCol_, currentRow_)) viewport()->update(*rect);
  currentCol_ = newCol;
  currentRow_ = newRow;
  if (const auto rect = cellRect(currentCol_, currentRow_)) viewport()->update(*rect);
  announceCurrentCell();
}

void GridView::resetToFirstCell() {
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  currentCol_ = fixedCols_;
  currentRow_ = fixedRows_;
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
  return static_cast<int32_t>(ColAxis(*this, viewport()->width()).FullyVisible());
}

int32_t GridView::fullyVisibleRows() const {
  return static_cast<int32_t>(RowAxis(*this, viewport()->height()).FullyVisible());
}

std::vector<GridView::Span> GridView::visibleCols() const {
  return ColAxis(*this, viewport()->width()).Spans();
}

std::vector<GridView::Span> GridView::visibleRows() const {
  return RowAxis(*this, viewport()->height()).Spans();
}

std::optional<QRect> GridView::cellRect(int32_t col, int32_t row) const {
  const auto x = ColAxis(*this, viewport()->width()).Position(col);
  const auto y = RowAxis(*this, viewport()->height()).Position(row);
  if (!x || !y) return std::nullopt;
  return QRect(*x, *y, colWidth_, kRowHeight);
}

bool GridView::cellAt(const QPoint& pos, int32_t* col, int32_t* row) const {
  const auto c = ColAxis(*this, viewport()->width()).IndexAt(pos.x());
  const auto r = RowAxis(*this, viewport()->height()).IndexAt(pos.y());
  if (!c || !r) return false;
  *col = *c;
  *row = *r;
  return true;
}

void GridView::updateScrollRanges() {
  const Axis cols = ColAxis(*this, viewport()->width());
  const Axis rows = RowAxis(*this, viewport()->height());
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
      paintCell(painter, QRect(col.pos, row.pos, colWidth_, kRowHeight), col.index, row.index);
    }
  }
}

// A cell and the grid lines to its right and below it. Fixed cells look like buttons.
void GridView::paintCell(QPainter& painter, const QRect& rect, int32_t col, int32_t row) const {
  const QPalette& pal = palette();
  const bool fixed = col < fixedCols_ || row < fixedRows_;
  // The current cell is highlighted while the grid is not focused; when it is, it shows a focus
  // frame instead, as read-only tables do.
  const bool current = col == currentCol_ && row == currentRow_;
  const bool focused = current && hasFocus();
  const bool highlighted = current && !focused;

  painter.setPen(pal.color(fixed ? QPalette::Shadow : QPalette::Midlight));
  painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
  painter.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
  painter.fillRect(rect, pal.color(fixed         ? QPalette::Button
                                   : highlighted ? QPalette::Highlight
                                                 : QPalette::Base));
  if (fixed && !rect.isEmpty()) {
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
  }

  const std::string_view text = cells_.Get(col, row);
  if (!text.empty()) {
    painter.setPen(pal.color(fixed         ? QPalette::ButtonText
                             : highlighted ? QPalette::HighlightedText
                                           : QPalette::Text));
    const QRect textRect = rect.adjusted(kTextMargin, kTextMargin, 0, 0);
    // Every character shown takes at least a pixel: no more than the visible width in pixels can
    // show, and only those are laid out, however long the cell's text (up to a data file's line).
    const int shownWidth = std::min(textRect.width(), viewport()->width() - textRect.left());
    const std::string_view shown = LeadingCharacters(text, std::max(0, shownWidth));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
  }

  // Drawn by hand: some styles draw focus frames only after keyboard navigation, and the current
  // cell must show however the grid got the focus.
  if (focused && rect.width() > 2 && rect.height() > 2) {
    painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

void GridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRanges();
}

// Arrows, PageUp/PageDown (with Ctrl: by pages of columns), Home/End (with Ctrl: the first or
// last cell) move the current cell. Other keys, Tab among them, are left to the form.
void GridView::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  int64_t col = currentCol_;
  int64_t row = currentRow_;
  switch (event->key()) {
    case Qt::Key_Up:
      --row;
      break;
    case Qt::Key_Down:
      ++row;
      break;
    case Qt::Key_Left:
      --col;
      break;
    case Qt::Key_Right:
      ++col;
      break;
    case Qt::Key_PageUp:
      (ctrl ? col : row) -= ctrl ? fullyVisibleCols() : fullyVisibleRows();
      break;
    case Qt::Key_PageDown:
      (ctrl ? col : row) += ctrl ? fullyVisibleCols() : fullyVisibleRows();
      break;
    case Qt::Key_Home:
      col = fixedCols_;
      if (ctrl) row = fixedRows_;
      break;
    case Qt::Key_End:
      col = colCount_ - 1;
      if (ctrl) row = rowCount_ - 1;
      break;
    default:
      event->ignore();
      return;
  }
  event->accept();
  setCurrentCell(col, row);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  int32_t col = 0;
  int32_t row = 0;
  if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), &col, &row) &&
      col >= fixedCols_ && row >= fixedRows_) {
    setCurrentCell(col, row);
  }
  event->accept();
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
