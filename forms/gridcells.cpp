#include "forms/gridcells.h"

#include <utility>

const std::string& GridCells::Get(int32_t col, int32_t row) const {
  static const std::string kEmpty;
  const auto found = texts_.find(Key(col, row));
  return found == texts_.end() ? kEmpty : found->second;
}

void GridCells::Set(int32_t col, int32_t row, std::string text) {
  if (text.empty()) {
    texts_.erase(Key(col, row));
  } else {
    texts_[Key(col, row)] = std::move(text);
  }
}

void GridCells::DropOutside(int32_t colCount, int32_t rowCount) {
  for (auto it = texts_.begin(); it != texts_.end();) {
    const auto col = static_cast<int32_t>(it->first >> 32);
    const auto row = static_cast<int32_t>(it->first & 0xFFFFFFFFu);
    it = (col >= colCount || row >= rowCount) ? texts_.erase(it) : std::next(it);
  }
}
