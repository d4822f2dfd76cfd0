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
// A calculation fills tens of thousands of cells at once and its grids stay until exit, so the
// store is compact: the texts lie back to back in one buffer, and an open-addressing table of
// 16-byte slots finds them. No allocation per cell.
class GridCells {
 public:
  // The text of a cell; "" for a cell never written (or written as ""). The view is valid until
  // the next change of the store.
  std::string_view Get(int32_t col, int32_t row) const;
  // Writing "" forgets the cell. The texts of one grid may take up to 4 GiB together.
  void Set(int32_t col, int32_t row, std::string_view text);
  // Forgets every cell at or past the given counts; costs one pass over the cells kept.
  void DropOutside(int32_t colCount, int32_t rowCount);
  std::size_t Size() const { return size_; }

 private:
  struct Slot {
    uint64_t key = kFree;
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  // No cell has a negative index, so this key is never a cell's.
  static constexpr uint64_t kFree = ~uint64_t{0};

  static uint64_t Key(int32_t col, int32_t row) {
    return (uint64_t{static_cast<uint32_t>(row)} << 32) | static_cast<uint32_t>(col);
  }
  // The slot that holds key, or the free slot where it would go. The table is never full.
  std::size_t Find(uint64_t key) const;
  void Erase(std::size_t index);
  // Copies the texts that are kept (those inside the counts) into a new buffer and table.
  void Rebuild(std::size_t slotCount, uint64_t colLimit, uint64_t rowLimit);
  uint32_t Append(std::string_view text);

  std::vector<Slot> slots_;  // a power of two, at most 3/4 in use
  std::string texts_;
  std::size_t size_ = 0;
  std::size_t garbage_ = 0;  // bytes of texts_ no cell refers to any more
};
