#pragma once

#include <QAbstractScrollArea>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/gridcells.h"

// GridView: the widget of a TStringGrid. Owns the grid's state for the widget's lifetime: the
// counts, the fixed counts, the column width, the cells written and the current cell. It draws
// the cells itself and scrolls by whole rows and columns (a scroll bar's value is the index of the
// first scrollable row or column shown, counted from the fixed ones), so memory and time depend on
// the cells written and on screen, never on the counts. The rules for the settings (what is
// refused, what is lowered) belong to TStringGrid; the view only keeps itself consistent.
class GridView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 24;
  static constexpr int kLineWidth = 1;

  // A row or column on screen: its index and where its cell starts in the viewport.
  struct Span {
    int32_t index;
    int pos;
  };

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
  // Clamps into the scrollable cells and scrolls the cell into view.
  void setCurrentCell(int64_t col, int64_t row);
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void updateScrollRanges();
  void paintCell(QPainter& painter, const QRect& rect, int32_t col, int32_t row) const;
  void announceCurrentCell();

  int32_t colCount_ = 5;
  int32_t rowCount_ = 5;
  int32_t fixedCols_ = 1;
  int32_t fixedRows_ = 1;
  int colWidth_ = 64;
  int32_t currentCol_ = 1;
  int32_t currentRow_ = 1;
  GridCells cells_;
  std::function<std::string()> describe_;
  bool repaintPending_ = false;  // a repaint of the whole view is asked for and not yet done
};
