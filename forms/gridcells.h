#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

// GridCells: the texts of the cells a grid has been given, keyed by (column, row). Owns the
// strings for the grid's lifetime. Only non-empty cells are kept, so memory grows with the cells
// written and never with the grid's row or column counts.
class GridCells {
 public:
  // The text of a cell; "" for a cell never written (or written as "").
  const std::string& Get(int32_t col, int32_t row) const;
  // Writing "" forgets the cell.
  void Set(int32_t col, int32_t row, std::string text);
  // Forgets every cell at or past the given counts; costs one pass over the cells kept.
  void DropOutside(int32_t colCount, int32_t rowCount);
  std::size_t Size() const { return texts_.size(); }

 private:
  static uint64_t Key(int32_t col, int32_t row) {
    return (uint64_t{static_cast<uint32_t>(col)} << 32) | static_cast<uint32_t>(row);
  }

  std::unordered_map<uint64_t, std::string> texts_;
};
