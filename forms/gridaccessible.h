#pragma once

#include <QAccessibleWidget>
#include <cstdint>
#include <unordered_map>

class GridView;

// Registers, once per process, the factory that gives every GridView a GridAccessible.
void InstallGridAccessibility();

// GridAccessible: what a screen reader sees of a grid, a table read cell by cell. Owns the cell
// interfaces it has handed out (they live in Qt's accessibility cache under their ids) until the
// grid's structure changes or the grid goes away. Its children are the cells on screen only, so
// that a reader walking the children costs what the screen shows, never the counts; every cell is
// reachable through cellAt.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(GridView* view);
  ~GridAccessible() override;

  GridView* view() const;

  void* interface_cast(QAccessible::InterfaceType type) override;
  // The description is the grid's own when it has one (TStringGrid::SetAccessibleDescription).
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  // The selected range (gridview.h); its cells are listed when there are no more than this.
  static constexpr int kMaxListedCells = 1000;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int /*column*/) const override { return false; }
  bool isRowSelected(int /*row*/) const override { return false; }
  // Whole rows and columns cannot be selected: the selection is the current cell.
  bool selectRow(int /*row*/) override { return false; }
  bool selectColumn(int /*column*/) override { return false; }
  bool unselectRow(int /*row*/) override { return false; }
  bool unselectColumn(int /*column*/) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

 private:
  void ForgetCells();

  mutable std::unordered_map<uint64_t, QAccessible::Id> cells_;
};
