/*
 * Stores each cell as an offset and length into one shared text buffer, so moving a cell between
 * the array and the table copies no text. A cell whose column is below columns_ and whose index
 * falls inside dense_ is never in the table; Get relies on this to look in one place, and
 * GrowDense and Rebuild keep it true. Bytes that cells give up are counted in garbage_ until
 * Rebuild copies the live texts into a new buffer. Both changes of layout and dropping of cells
 * outside the counts also go through Rebuild.
 */
#include "forms/gridcells.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::size_t kMinSlots = 16;
// The first cells of a grid always go to the array: a few unused places cost less than a table.
constexpr uint64_t kDenseSlack = 64;

// The mask must be a power of two minus one. The bits taken from the product depend on both the
// column and the row half of the key.
std::size_t Hash(uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

// With no cells in the array, indexes up to 63 join; with 100 cells, indexes up to 263 do.
bool GridCells::JoinsDense(uint64_t index, std::size_t denseCount) const {
  return index < 2 * uint64_t{denseCount} + kDenseSlack;
}

std::size_t GridCells::Find(uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  // The probe ends because a free slot always remains. The table must not be empty here, so
  // callers check or create slots_ first.
  std::size_t index = Hash(key, mask);
  while (slots_[index].key != key && slots_[index].key != kFree) index = (index + 1) & mask;
  return index;
}

std::string_view GridCells::Get(int32_t col, int32_t row) const {
  if (col < 0 || row < 0) return {};
  Span text;
  const uint64_t index = DenseIndex(col, row);
  if (static_cast<uint32_t>(col) < columns_ && index < dense_.size()) {
    text = dense_[index];
  } else {
    if (slots_.empty()) return {};
    const Slot& slot = slots_[Find(Key(col, row))];
    if (slot.key == kFree) return {};
    text = slot.text;
  }
  return std::string_view(texts_).substr(text.offset, text.length);
}

void GridCells::Set(int32_t col, int32_t row, std::string_view text) {
  // Compacting waits until more than half the buffer is garbage, so its cost is spread over many
  // writes. The unlimited bounds keep every cell, including those outside the counts.
  if (garbage_ > 4096 && garbage_ * 2 > texts_.size()) Rebuild(columns_, UINT64_MAX, UINT64_MAX);
  // Such a cell is still stored; the flag makes the next SetCounts rebuild even if the counts stay
  // the same.
  if (static_cast<uint64_t>(col) >= colLimit_ || static_cast<uint64_t>(row) >= rowLimit_) {
    beyondLimits_ = true;
  }
  if (static_cast<uint32_t>(col) < columns_) {
    const uint64_t index = DenseIndex(col, row);
    if (index < dense_.size()) return SetDense(index, text);
    // An empty text never grows the array; it goes on to SetSparse, which frees the cell's slot if
    // there is one. For growth, 100 places with 60 used and a write at index 100 give max(101,
    // min(200, 184)) = 184 places.
    if (!text.empty() && JoinsDense(index, denseCount_)) {
      // Ahead of the writes, as far as the array stays at least half full.
      GrowDense(std::max(index + 1, std::min<uint64_t>(2 * dense_.size(),
                                                       2 * uint64_t{denseCount_} + kDenseSlack)));
      return SetDense(index, text);
    }
  }
  SetSparse(Key(col, row), text);
}

void GridCells::SetDense(uint64_t index, std::string_view text) {
  Span& span = dense_[index];
  if (text.empty()) {
    // Clearing a place that is already free must not lower denseCount_.
    if (span.length == 0) return;
    garbage_ += span.length;
    span = {};
    --denseCount_;
    return;
  }
  if (text.size() <= span.length) {  // fits where the old text was
    // Replaces exactly as many bytes as it writes, so the offsets of all other cells stay valid.
    texts_.replace(span.offset, text.size(), text);
    garbage_ += span.length - text.size();
    span.length = static_cast<uint32_t>(text.size());
    return;
  }
  // Append may throw, so it runs before the span and the counters change.
  const Span placed = Append(text);
  if (span.length == 0) {
    ++denseCount_;
  } else {
    garbage_ += span.length;
  }
  span = placed;
}

void GridCells::SetSparse(uint64_t key, std::string_view text) {
  if (slots_.empty()) {
    if (text.empty()) return;
    slots_.resize(kMinSlots);
  }
  std::size_t index = Find(key);
  const bool isNew = slots_[index].key == kFree;
  if (text.empty()) {
    if (!isNew) {
      garbage_ += slots_[index].text.length;
      Erase(index);
    }
    return;
  }
  Span& old = slots_[index].text;
  if (!isNew && text.size() <= old.length) {
    texts_.replace(old.offset, text.size(), text);
    garbage_ += old.length - text.size();
    old.length = static_cast<uint32_t>(text.size());
    return;
  }
  const Span placed = Append(text);
  if (isNew) {
    // Doubles before the load would pass 3/4: in 16 slots, the 13th entry gives 52 > 48. Growing
    // moves the entries, so the index has to be found again, and the reference old must not be
    // used after it.
    if ((sparseCount_ + 1) * 4 > slots_.size() * 3) {
      GrowTable();
      index = Find(key);
    }
    ++sparseCount_;
  } else {
    garbage_ += old.length;
  }
  slots_[index] = {key, placed};
}

void GridCells::GrowDense(uint64_t size) {
  dense_.resize(size);  // the capacity grows geometrically
  if (sparseCount_ == 0) return;
  // The keys are collected first because Erase shifts entries between slots, which would upset a
  // walk over the table.
  std::vector<uint64_t> covered;
  for (const Slot& slot : slots_) {
    if (slot.key == kFree) continue;
    const auto col = static_cast<int32_t>(slot.key & 0xFFFFFFFFu);
    const auto row = static_cast<int32_t>(slot.key >> 32);
    if (static_cast<uint32_t>(col) < columns_ && DenseIndex(col, row) < size) {
      covered.push_back(slot.key);
    }
  }
  for (const uint64_t key : covered) {
    // Looked up afresh for each key, since an earlier Erase may have moved the entry.
    const std::size_t index = Find(key);
    const auto col = static_cast<int32_t>(key & 0xFFFFFFFFu);
    const auto row = static_cast<int32_t>(key >> 32);
    dense_[DenseIndex(col, row)] = slots_[index].text;
    ++denseCount_;
    Erase(index);
  }
}

// Backward-shift deletion keeps every probe sequence unbroken without tombstones.
void GridCells::Erase(std::size_t index) {
  const std::size_t mask = slots_.size() - 1;
  --sparseCount_;
  std::size_t hole = index;
  for (std::size_t next = (hole + 1) & mask; slots_[next].key != kFree; next = (next + 1) & mask) {
    // An entry must stay reachable by probing forward from its home. With the hole at 14 and next
    // wrapped round to 1, an entry with home 15 stays, while one with home 14 moves into the hole.
    const std::size_t home = Hash(slots_[next].key, mask);
    // The entry may move into the hole when its home is not within (hole, next].
    const bool homeBetween =
        hole < next ? (home > hole && home <= next) : (home > hole || home <= next);
    if (!homeBetween) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole] = Slot{};
}

void GridCells::GrowTable() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.key == kFree) continue;
    std::size_t index = Hash(slot.key, mask);
    while (slots_[index].key != kFree) index = (index + 1) & mask;
    slots_[index] = slot;
  }
}

void GridCells::SetCounts(int32_t colCount, int32_t rowCount) {
  const auto cols = static_cast<uint64_t>(std::max<int32_t>(colCount, 0));
  const auto rows = static_cast<uint64_t>(std::max<int32_t>(rowCount, 0));
  // At least 1 even for a grid without columns, because cell indexes are divided by it.
  const auto columns = static_cast<uint32_t>(std::max<uint64_t>(cols, 1));
  const bool shrinks = cols < colLimit_ || rows < rowLimit_ || beyondLimits_;
  colLimit_ = cols;
  rowLimit_ = rows;
  // A new column count changes the indexes even if no cell is lost: column 1 of row 2 is at 7 with
  // three columns and at 9 with four. A row count that only grows leaves them alone.
  if (!shrinks && columns == columns_) return;
  Rebuild(columns, cols, rows);
  beyondLimits_ = false;
}

void GridCells::Rebuild(uint32_t columns, uint64_t colLimit, uint64_t rowLimit) {
  struct Entry {
    uint32_t col, row;
    Span text;
  };
  std::vector<Entry> entries;
  entries.reserve(Size());
  // columns_ must still hold the old count here, as it turns each index back into a cell: with 5
  // columns, index 17 is column 2 of row 3.
  for (uint64_t index = 0; index < dense_.size(); ++index) {
    if (dense_[index].length == 0) continue;
    entries.push_back({static_cast<uint32_t>(index % columns_),
                       static_cast<uint32_t>(index / columns_), dense_[index]});
  }
  for (const Slot& slot : slots_) {
    if (slot.key == kFree) continue;
    entries.push_back({static_cast<uint32_t>(slot.key & 0xFFFFFFFFu),
                       static_cast<uint32_t>(slot.key >> 32), slot.text});
  }
  std::erase_if(entries, [&](const Entry& e) { return e.col >= colLimit || e.row >= rowLimit; });
  // Row by row, so that the array takes the cells in the order a grid is usually filled.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });

  std::string texts;
  std::size_t total = 0;
  for (const Entry& e : entries) total += e.text.length;
  texts.reserve(total);
  columns_ = columns;
  dense_.clear();
  dense_.shrink_to_fit();
  denseCount_ = 0;
  std::vector<Slot> sparse;
  bool denseOpen = true;  // the array ends at the first cell that would leave it under half full
  for (Entry& e : entries) {
    const Span text{static_cast<uint32_t>(texts.size()), e.text.length};
    texts.append(texts_, e.text.offset, e.text.length);
    const uint64_t index = uint64_t{e.row} * columns_ + e.col;
    if (denseOpen && e.col < columns_) {
      if (index < dense_.size() || JoinsDense(index, denseCount_)) {
        if (index >= dense_.size()) dense_.resize(index + 1);
        dense_[index] = text;
        ++denseCount_;
        continue;
      }
      denseOpen = false;
    }
    sparse.push_back({Key(static_cast<int32_t>(e.col), static_cast<int32_t>(e.row)), text});
  }

  // Picks the smallest table that stays within 3/4 load: 12 cells get 16 slots, 13 get 32. With no
  // cells it stays at 0, and the placing loop below does not run.
  std::size_t slotCount = sparse.empty() ? 0 : kMinSlots;
  while (sparse.size() * 4 > slotCount * 3) slotCount *= 2;
  slots_.assign(slotCount, Slot{});
  sparseCount_ = sparse.size();
  const std::size_t mask = slotCount - 1;
  for (const Slot& slot : sparse) {
    std::size_t index = Hash(slot.key, mask);
    while (slots_[index].key != kFree) index = (index + 1) & mask;
    slots_[index] = slot;
  }
  // Replaced only now, because the loop over the entries still reads the old buffer.
  texts_ = std::move(texts);
  garbage_ = 0;
}

GridCells::Extent GridCells::WrittenExtent() const {
  Extent extent;
  const auto include = [&extent](uint64_t col, uint64_t row) {
    // Widened before adding 1, since the last possible index, 2147483647, would overflow 32 bits.
    extent.cols = std::max<int64_t>(extent.cols, static_cast<int64_t>(col) + 1);
    extent.rows = std::max<int64_t>(extent.rows, static_cast<int64_t>(row) + 1);
  };
  for (uint64_t index = 0; index < dense_.size(); ++index)
    if (dense_[index].length != 0) include(index % columns_, index / columns_);
  for (const Slot& slot : slots_)
    if (slot.key != kFree) include(slot.key & 0xFFFFFFFFu, slot.key >> 32);
  return extent;
}

GridCells::Span GridCells::Append(std::string_view text) {
  // Offsets and lengths are 32-bit, so the check comes before the append and a failure leaves the
  // buffer as it was.
  if (texts_.size() + text.size() > std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("The texts of the grid exceed 4 GiB");
  }
  const Span placed{static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size())};
  texts_.append(text);
  return placed;
}
