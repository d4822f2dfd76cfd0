#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// GridCells: the texts of the cells a grid has been given, keyed by (column, row). Owns the texts
// for the grid's lifetime. Only non-empty cells are kept, so memory grows with the cells written
// and never with the grid's row or column counts.
//
// A calculation fills tens of thousands of cells at once, row by row, and its grids stay until
// exit, so the store is compact and its common case direct: the texts lie back to back in one
// buffer; cells written densely from the first row on (at least every other one) are found by
// their index row × columns + column in one array of 8-byte spans; any other cell is found
// through an open-addressing table of 16-byte slots. No allocation per cell.
class GridCells {
 public:
  GridCells() = default;

  // The text of a cell; "" for a cell never written (or written as ""). The view is valid until
  // the next change of the store.
  std::string_view Get(int32_t col, int32_t row) const;
  // Writing "" forgets the cell. The texts of one grid may take up to 4 GiB together.
  void Set(int32_t col, int32_t row, std::string_view text);
  // The grid's counts: forgets every cell outside them, and lays the cells out by the column
  // count. Costs one pass over the cells kept when the column count changes or a count shrinks;
  // nothing otherwise.
  void SetCounts(int32_t colCount, int32_t rowCount);
  std::size_t Size() const { return denseCount_ + sparseCount_; }

  // Calls visit(row, text) for every cell of the column that holds text, in no particular order.
  // Costs the rows of the densely stored block plus the other cells, never the row count.
  template <class Visit>
  void ForEachInColumn(int32_t col, Visit&& visit) const;
  // One past the last column and one past the last row that hold text; {0, 0} for none. Costs a
  // pass over the cells kept.
  struct Extent {
    int64_t cols = 0;
    int64_t rows = 0;
  };
  Extent WrittenExtent() const;

 private:
  // Where a cell's text lies in texts_; a length of 0 marks a free place.
  struct Span {
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  struct Slot {
    uint64_t key = kFree;
    Span text;
  };
  // No cell has a negative index, so this key is never a cell's.
  static constexpr uint64_t kFree = ~uint64_t{0};

  static uint64_t Key(int32_t col, int32_t row) {
    return (uint64_t{static_cast<uint32_t>(row)} << 32) | static_cast<uint32_t>(col);
  }
  uint64_t DenseIndex(int32_t col, int32_t row) const {
    return uint64_t{static_cast<uint32_t>(row)} * columns_ + static_cast<uint32_t>(col);
  }
  // A new cell at this index joins the array when the array stays at least half full.
  bool JoinsDense(uint64_t index, std::size_t denseCount) const;

  void SetDense(uint64_t index, std::string_view text);
  void SetSparse(uint64_t key, std::string_view text);
  // Grows the array to size cells, moving the table's cells that it now covers into it.
  void GrowDense(uint64_t size);
  // The slot that holds key, or the free slot where it would go. The table is never full.
  std::size_t Find(uint64_t key) const;
  void Erase(std::size_t index);
  void GrowTable();
  // Copies the texts of the cells inside the limits into a new buffer and lays them out anew by
  // the given column count.
  void Rebuild(uint32_t columns, uint64_t colLimit, uint64_t rowLimit);
  Span Append(std::string_view text);

  std::vector<Span> dense_;  // cells with col < columns_ by DenseIndex, below dense_.size()
  std::vector<Slot> slots_;  // every other cell; a power of two, at most 3/4 in use
  std::string texts_;
  uint32_t columns_ = 1;
  uint64_t colLimit_ = UINT64_MAX;  // the counts last given
  uint64_t rowLimit_ = UINT64_MAX;
  bool beyondLimits_ = false;  // a cell was written outside the counts last given
  std::size_t denseCount_ = 0;
  std::size_t sparseCount_ = 0;
  std::size_t garbage_ = 0;  // bytes of texts_ no cell refers to any more
};

template <class Visit>
void GridCells::ForEachInColumn(int32_t col, Visit&& visit) const {
  if (col < 0) return;
  if (static_cast<uint32_t>(col) < columns_) {
    for (uint64_t index = static_cast<uint32_t>(col); index < dense_.size(); index += columns_) {
      const Span text = dense_[index];
      if (text.length != 0)
        visit(static_cast<int32_t>(index / columns_),
              std::string_view(texts_).substr(text.offset, text.length));
    }
  }
  for (const Slot& slot : slots_) {
    if (slot.key == kFree || static_cast<int32_t>(slot.key & 0xFFFFFFFFu) != col) continue;
    visit(static_cast<int32_t>(slot.key >> 32),
          std::string_view(texts_).substr(slot.text.offset, slot.text.length));
  }
}
