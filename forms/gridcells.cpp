#include "forms/gridcells.h"

#include <limits>
#include <stdexcept>

namespace {

constexpr std::size_t kMinSlots = 16;
constexpr uint64_t kNoLimit = std::numeric_limits<uint64_t>::max();

std::size_t Hash(uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

std::size_t GridCells::Find(uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t index = Hash(key, mask);
  while (slots_[index].key != key && slots_[index].key != kFree) index = (index + 1) & mask;
  return index;
}

std::string_view GridCells::Get(int32_t col, int32_t row) const {
  if (slots_.empty()) return {};
  const Slot& slot = slots_[Find(Key(col, row))];
  if (slot.key == kFree) return {};
  return std::string_view(texts_).substr(slot.offset, slot.length);
}

void GridCells::Set(int32_t col, int32_t row, std::string_view text) {
  const uint64_t key = Key(col, row);
  if (slots_.empty()) {
    if (text.empty()) return;
    slots_.resize(kMinSlots);
  }
  std::size_t index = Find(key);
  const bool isNew = slots_[index].key == kFree;
  if (text.empty()) {
    if (!isNew) Erase(index);
    return;
  }
  if (isNew && (size_ + 1) * 4 > slots_.size() * 3) Rebuild(slots_.size() * 2, kNoLimit, kNoLimit);
  if (!isNew) {
    Slot& slot = slots_[index];
    if (text.size() <= slot.length) {  // fits where the old text was
      texts_.replace(slot.offset, text.size(), text);
      garbage_ += slot.length - text.size();
      slot.length = static_cast<uint32_t>(text.size());
      return;
    }
    garbage_ += slot.length;
  }
  const uint32_t offset = Append(text);  // may rebuild the table: find the slot again
  slots_[Find(key)] = {key, offset, static_cast<uint32_t>(text.size())};
  if (isNew) ++size_;
}

uint32_t GridCells::Append(std::string_view text) {
  if (garbage_ > 4096 && garbage_ * 2 > texts_.size()) Rebuild(slots_.size(), kNoLimit, kNoLimit);
  if (texts_.size() + text.size() > std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("The texts of the grid exceed 4 GiB");
  }
  const auto offset = static_cast<uint32_t>(texts_.size());
  texts_.append(text);
  return offset;
}

// Backward-shift deletion keeps every probe sequence unbroken without tombstones.
void GridCells::Erase(std::size_t index) {
  const std::size_t mask = slots_.size() - 1;
  garbage_ += slots_[index].length;
  --size_;
  std::size_t hole = index;
  for (std::size_t next = (hole + 1) & mask; slots_[next].key != kFree; next = (next + 1) & mask) {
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

void GridCells::DropOutside(int32_t colCount, int32_t rowCount) {
  if (size_ == 0) return;
  Rebuild(slots_.size(), static_cast<uint64_t>(colCount), static_cast<uint64_t>(rowCount));
}

void GridCells::Rebuild(std::size_t slotCount, uint64_t colLimit, uint64_t rowLimit) {
  std::vector<Slot> slots(slotCount);
  std::string texts;
  texts.reserve(texts_.size() - garbage_);
  std::size_t size = 0;
  const std::size_t mask = slotCount - 1;
  for (const Slot& slot : slots_) {
    if (slot.key == kFree) continue;
    if ((slot.key & 0xFFFFFFFFu) >= colLimit || (slot.key >> 32) >= rowLimit) continue;
    std::size_t index = Hash(slot.key, mask);
    while (slots[index].key != kFree) index = (index + 1) & mask;
    slots[index] = {slot.key, static_cast<uint32_t>(texts.size()), slot.length};
    texts.append(texts_, slot.offset, slot.length);
    ++size;
  }
  slots_ = std::move(slots);
  texts_ = std::move(texts);
  size_ = size;
  garbage_ = 0;
}
