#include "forms/gridaccessible.h"

#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <limits>

#include "forms/gridview.h"

namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

uint64_t CellKey(int32_t col, int32_t row) {
  return (uint64_t{static_cast<uint32_t>(col)} << 32) | static_cast<uint32_t>(row);
}

// GridCellAccessible: one cell as a screen reader sees it. Reads the grid live, so it stays right
// while the text changes; it becomes invalid when the grid goes away or no longer has the cell.
// Lives in Qt's accessibility cache; the grid's GridAccessible deletes it.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  GridCellAccessible(GridView* view, int32_t col, int32_t row)
      : view_(view), col_(col), row_(row) {}

  bool isValid() const override {
    return view_ != nullptr && col_ < view_->colCount() && row_ < view_->rowCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return ToQString(view_->cells().Get(col_, row_));
  }
  void setText(QAccessible::Text, const QString&) override {}  // the user cannot edit cells

  QRect rect() const override {
    if (!isValid()) return {};
    const auto rect = view_->cellRect(col_, row_);
    if (!rect) return {};
    return QRect(view_->viewport()->mapToGlobal(rect->topLeft()), rect->size());
  }

  QAccessible::Role role() const override {
    if (isValid() && row_ < view_->fixedRows()) return QAccessible::ColumnHeader;
    if (isValid() && col_ < view_->fixedCols()) return QAccessible::RowHeader;
    return QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const bool fixed = row_ < view_->fixedRows() || col_ < view_->fixedCols();
    state.selectable = !fixed;
    state.focusable = !fixed;
    state.selected = isSelected();
    state.focused = col_ == view_->currentCol() && row_ == view_->currentRow() && view_->hasFocus();
    state.readOnly = true;
    if (!view_->cellRect(col_, row_)) {
      state.invisible = true;
      state.offscreen = true;
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  bool isSelected() const override { return isValid() && view_->isSelected(col_, row_); }
  // The cells of the first fixed row and first fixed column, when there are such.
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    return HeaderCell(view_ != nullptr && view_->fixedRows() > 0 && row_ > 0, 0, col_);
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    return HeaderCell(view_ != nullptr && view_->fixedCols() > 0 && col_ > 0, row_, 0);
  }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override {
    return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }

 private:
  QList<QAccessibleInterface*> HeaderCell(bool present, int row, int col) const {
    QAccessibleInterface* grid = table();
    if (!present || grid == nullptr || grid->tableInterface() == nullptr) return {};
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(row, col);
    return cell != nullptr ? QList<QAccessibleInterface*>{cell} : QList<QAccessibleInterface*>{};
  }

  QPointer<GridView> view_;
  const int32_t col_;
  const int32_t row_;
};

QAccessibleInterface* GridFactory(const QString& key, QObject* object) {
  if (key != QLatin1String(GridView::staticMetaObject.className())) return nullptr;
  auto* view = qobject_cast<GridView*>(object);
  return view != nullptr ? new GridAccessible(view) : nullptr;
}

}  // namespace

void InstallGridAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(GridFactory);
    return true;
  }();
  (void)installed;
}

GridAccessible::GridAccessible(GridView* view) : QAccessibleWidget(view, QAccessible::Table) {}

GridAccessible::~GridAccessible() {
  ForgetCells();
}

GridView* GridAccessible::view() const {
  return static_cast<GridView*>(widget());
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString GridAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Description && isValid() && view()->hasDescription()) {
    try {
      return QString::fromStdString(view()->description());
    } catch (...) {
      return {};  // out of memory: no description rather than an exception inside Qt
    }
  }
  return QAccessibleWidget::text(t);
}

int GridAccessible::childCount() const {
  if (!isValid()) return 0;
  return static_cast<int>(view()->visibleRows().size() * view()->visibleCols().size());
}

QAccessibleInterface* GridAccessible::child(int index) const {
  if (!isValid() || index < 0) return nullptr;
  const auto rows = view()->visibleRows();
  const auto cols = view()->visibleCols();
  if (cols.empty() || static_cast<size_t>(index) >= rows.size() * cols.size()) return nullptr;
  return cellAt(rows[index / cols.size()].index, cols[index % cols.size()].index);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!isValid() || child == nullptr) return -1;
  auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  if (cell == nullptr || cell->table() != this) return -1;
  const auto rows = view()->visibleRows();
  const auto cols = view()->visibleCols();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const GridView::Span& span) {
    return span.index == cell->rowIndex();
  });
  const auto col = std::find_if(cols.begin(), cols.end(), [&](const GridView::Span& span) {
    return span.index == cell->columnIndex();
  });
  if (row == rows.end() || col == cols.end()) return -1;
  return static_cast<int>((row - rows.begin()) * cols.size() + (col - cols.begin()));
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
  if (!isValid()) return nullptr;
  int32_t col = 0;
  int32_t row = 0;
  const QPoint pos = view()->viewport()->mapFromGlobal(QPoint(x, y));
  return view()->cellAt(pos, &col, &row) ? cellAt(row, col) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const {
  if (!isValid() || !view()->hasFocus()) return nullptr;
  return cellAt(view()->currentRow(), view()->currentCol());
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
  if (!isValid() || row < 0 || column < 0 || row >= view()->rowCount() ||
      column >= view()->colCount()) {
    return nullptr;
  }
  const uint64_t key = CellKey(column, row);
  if (const auto found = cells_.find(key); found != cells_.end()) {
    if (QAccessibleInterface* cell = QAccessible::accessibleInterface(found->second)) return cell;
  }
  auto* cell = new GridCellAccessible(view(), column, row);
  cells_[key] = QAccessible::registerAccessibleInterface(cell);
  return cell;
}

int GridAccessible::selectedCellCount() const {
  if (!isValid()) return 0;
  const int64_t count = (int64_t{view()->selectionRight()} - view()->selectionLeft() + 1) *
                        (int64_t{view()->selectionBottom()} - view()->selectionTop() + 1);
  return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max()));
}

// Up to kMaxListedCells cells of the selection, row by row; a larger one lists its current cell.
QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  if (!isValid()) return cells;
  const GridView* v = view();
  if (selectedCellCount() > kMaxListedCells) {
    if (QAccessibleInterface* cell = cellAt(v->currentRow(), v->currentCol())) cells << cell;
    return cells;
  }
  for (int32_t row = v->selectionTop(); row <= v->selectionBottom(); ++row)
    for (int32_t col = v->selectionLeft(); col <= v->selectionRight(); ++col)
      if (QAccessibleInterface* cell = cellAt(row, col)) cells << cell;
  return cells;
}

QString GridAccessible::columnDescription(int column) const {
  if (!isValid() || view()->fixedRows() == 0 || column < 0) return {};
  return ToQString(view()->cells().Get(column, 0));
}

QString GridAccessible::rowDescription(int row) const {
  if (!isValid() || view()->fixedCols() == 0 || row < 0) return {};
  return ToQString(view()->cells().Get(0, row));
}

int GridAccessible::columnCount() const {
  return isValid() ? view()->colCount() : 0;
}

int GridAccessible::rowCount() const {
  return isValid() ? view()->rowCount() : 0;
}

void GridAccessible::modelChange(QAccessibleTableModelChangeEvent* /*event*/) {
  ForgetCells();
}

void GridAccessible::ForgetCells() {
  for (const auto& [key, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  cells_.clear();
}
