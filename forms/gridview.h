#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/gridaxis.h"
#include "forms/gridcells.h"

class QHelpEvent;
class QMenu;

// GridView: the widget of a TStringGrid. Owns the grid's state for the widget's lifetime: the
// counts, the fixed counts, the column width, the cells written and the current cell. It draws
// the cells itself and scrolls by whole rows and columns (a scroll bar's value is the index of the
// first scrollable row or column shown, counted from the fixed ones), so memory and time depend on
// the cells written and on screen, never on the counts. The rules for the settings (what is
// refused, what is lowered) belong to TStringGrid; the view only keeps itself consistent.
//
// The user may widen or narrow a column by dragging the line to its right in the top row (the
// heading row, or the first row shown of a grid without one) and fit it to its texts by a double
// click there; those widths are kept beside the default width, which they never change. A range
// of cells is selected with Shift (keys or click) or by dragging; Ctrl+C and the context menu copy
// it, or the whole grid, as tab-separated text. A cell whose text is cut shows it as a tooltip.
class GridView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 24;
  static constexpr int kLineWidth = 1;
  static constexpr int kTextMargin = 2;  // between a cell's top left corner and its text

  using Span = GridSpan;
  // How far from a column's line (in pixels, either side) a press takes hold of it.
  static constexpr int kLineGrip = 3;

  // An item of the context menu beside the copy commands; enabled() is asked each time the menu
  // opens (always enabled without it).
  struct ContextAction {
    QString caption;
    std::function<void()> run;
    std::function<bool()> enabled;
  };
  // Runs an action of the user (a copy, a menu item) as the program runs its handlers.
  using HandlerRunner = std::function<void(const std::function<void()>& handler)>;

  explicit GridView(QWidget* parent = nullptr);
  ~GridView() override;

  int32_t colCount() const { return colCount_; }
  int32_t rowCount() const { return rowCount_; }
  int32_t fixedCols() const { return fixedCols_; }
  int32_t fixedRows() const { return fixedRows_; }
  int colWidth() const { return colWidth_; }
  // Expects 1 <= count and 0 <= fixed < count in each direction. Forgets the cells outside.
  void setCounts(int32_t colCount, int32_t rowCount, int32_t fixedCols, int32_t fixedRows);
  void setColWidth(int width);  // below 0 counts as 0; at most what leaves room for a line
  // A column's own width, set by the user; the default width until then (and after setColWidth).
  int colWidthOf(int32_t col) const;
  void setColumnWidth(int32_t col, int width);
  // Gives the column the width of its widest text, margins included, as far as the view is wide.
  // A column without text keeps its width.
  void fitColumn(int32_t col);
  // The column whose right-hand line lies under the viewport point, when the point is in the top
  // row and within kLineGrip of the line.
  std::optional<int32_t> columnLineAt(const QPoint& pos) const;
  void setScrollBarsShown(bool horizontal, bool vertical);

  const GridCells& cells() const { return cells_; }
  void setCellText(int32_t col, int32_t row, std::string_view text);

  // The description a screen reader reads, worked out when asked; empty without a source.
  std::string description() const { return describe_ ? describe_() : std::string(); }
  bool hasDescription() const { return static_cast<bool>(describe_); }
  void setDescriptionSource(std::function<std::string()> describe) {
    describe_ = std::move(describe);
  }

  // The current cell is always a scrollable one (not fixed); the keys and the mouse move it.
  int32_t currentCol() const { return currentCol_; }
  int32_t currentRow() const { return currentRow_; }
  // Clamps into the scrollable cells and scrolls the cell into view. Without `extend` the
  // selection becomes that cell; with it, the selection reaches from its anchor to the cell.
  void setCurrentCell(int64_t col, int64_t row, bool extend = false);
  // The selected range: from the anchor to the current cell, both included.
  int32_t selectionLeft() const { return std::min(anchorCol_, currentCol_); }
  int32_t selectionRight() const { return std::max(anchorCol_, currentCol_); }
  int32_t selectionTop() const { return std::min(anchorRow_, currentRow_); }
  int32_t selectionBottom() const { return std::max(anchorRow_, currentRow_); }
  bool isSelected(int32_t col, int32_t row) const {
    return col >= selectionLeft() && col <= selectionRight() && row >= selectionTop() &&
           row <= selectionBottom();
  }
  // Makes the first scrollable cell current and scrolls back to the start; a change of the fixed
  // counts does this.
  void resetToFirstCell();

  int32_t leftCol() const;  // first scrollable column shown
  int32_t topRow() const;   // first scrollable row shown
  void setLeftCol(int64_t col);
  void setTopRow(int64_t row);
  // Scrollable columns / rows that fit wholly beside the fixed ones; at least 1.
  int32_t fullyVisibleCols() const;
  int32_t fullyVisibleRows() const;

  // The columns / rows on screen, fixed ones first; as many as fit, whatever the counts.
  std::vector<Span> visibleCols() const;
  std::vector<Span> visibleRows() const;
  // The cell's place in viewport coordinates, when it is on screen.
  std::optional<QRect> cellRect(int32_t col, int32_t row) const;
  // The cell under a viewport point, when there is one.
  bool cellAt(const QPoint& pos, int32_t* col, int32_t* row) const;

  void setHandlerRunner(HandlerRunner runner) { runHandler_ = std::move(runner); }
  void runHandler(const std::function<void()>& handler) const;
  void addContextAction(ContextAction action) { contextActions_.push_back(std::move(action)); }
  // Opens the context menu at a global point (at the current cell when none is given); does
  // nothing while it is open.
  void showContextMenu(std::optional<QPoint> globalPos = std::nullopt);
  QMenu* contextMenu() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void updateScrollRanges();
  void announceCurrentCell();
  GridAxis colAxis() const;
  GridAxis rowAxis() const;

  int32_t colCount_ = 5;
  int32_t rowCount_ = 5;
  int32_t fixedCols_ = 1;
  int32_t fixedRows_ = 1;
  int colWidth_ = 64;
  int32_t currentCol_ = 1;
  int32_t currentRow_ = 1;
  int32_t anchorCol_ = 1;
  int32_t anchorRow_ = 1;
  std::map<int32_t, int> colWidths_;  // the columns whose width the user set
  struct Resize {
    int32_t col;
    int startX;
    int startWidth;
  };
  std::optional<Resize> resize_;  // a column's line is being dragged
  bool selecting_ = false;        // the left button went down on a cell and is still down
  std::vector<ContextAction> contextActions_;
  HandlerRunner runHandler_;
  QPointer<QMenu> menu_;  // the context menu while it is open
  GridCells cells_;
  std::function<std::string()> describe_;
  bool repaintPending_ = false;  // a repaint of the whole view is asked for and not yet done
};
