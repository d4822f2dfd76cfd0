/*
 * Converts between pixel positions and item indexes and works out how far a view can scroll.
 * Everything rests on each item taking its size plus one line pixel. When all items share a size,
 * most answers come from plain arithmetic; otherwise the code walks the items or looks up the own
 * sizes in the range. Items from fixed up to first are scrolled away, so they have no position.
 */
#include "forms/gridaxis.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int64_t kIntMax = std::numeric_limits<int>::max();
}  // namespace

int GridAxis::SizeOf(int64_t index) const {
  if (Uniform()) return size;
  const auto own = sizes->find(static_cast<int32_t>(index));
  return own != sizes->end() ? own->second : size;
}

int64_t GridAxis::Extent(int64_t from, int64_t to) const {
  if (to <= from) return 0;
  const int64_t step = int64_t{size} + kLineWidth;
  int64_t total = (to - from) * step;
  if (Uniform()) return total;
  for (auto it = sizes->lower_bound(static_cast<int32_t>(from));
       it != sizes->end() && it->first < to; ++it) {
    // The default size is already in total, so only the difference is added: three items of 20,
    // one of them widened to 50, take 63 + 30 = 93 pixels.
    total += int64_t{it->second} - size;
  }
  return total;
}

int64_t GridAxis::Fitting(int64_t from, int64_t end, int direction, int64_t room) const {
  int64_t fitting = 0;
  int64_t taken = 0;
  for (int64_t i = from; i != end; i += direction) {
    const int64_t step = Step(i);
    // The line after the last item may be cut off: with size 20 and room 62, two items take 42 and
    // a third still fits, since 42 + 21 - 1 = 62.
    if (taken + step - kLineWidth > room) break;
    taken += step;
    ++fitting;
  }
  return fitting;
}

int64_t GridAxis::FullyVisible() const {
  const int64_t room = extent - FixedExtent();
  int64_t full = 0;
  if (Uniform()) {
    full = (room + kLineWidth) / (int64_t{size} + kLineWidth);
  } else {
    full = Fitting(first, count, +1, room);
  }
  // The upper bound stays at least 1 because clamp needs its bounds in order, even with no
  // scrollable items.
  return std::clamp<int64_t>(full, 1, std::max<int64_t>(count - fixed, 1));
}

int64_t GridAxis::ScrollMaximum() const {
  int64_t lastFull = 0;
  if (Uniform()) {
    lastFull = FullyVisible();
  } else {
    lastFull = std::max<int64_t>(
        Fitting(int64_t{count} - 1, int64_t{fixed} - 1, -1, extent - FixedExtent()), 1);
  }
  return std::clamp<int64_t>(count - fixed - lastFull, 0, kIntMax);
}

std::vector<GridSpan> GridAxis::Spans() const {
  std::vector<GridSpan> spans;
  int64_t pos = 0;
  for (int32_t i = 0; i < fixed && pos < extent; pos += Step(i), ++i) {
    spans.push_back({i, static_cast<int>(pos), SizeOf(i)});
  }
  for (int64_t i = first; i < count && pos < extent; pos += Step(i), ++i) {
    spans.push_back({static_cast<int32_t>(i), static_cast<int>(pos), SizeOf(i)});
  }
  return spans;
}

std::optional<int> GridAxis::Position(int32_t index) const {
  if (index < 0 || index >= count) return std::nullopt;
  int64_t pos = 0;
  if (index < fixed) {
    pos = Extent(0, index);
  } else if (index >= first) {
    pos = FixedExtent() + Extent(first, index);
  } else {
    return std::nullopt;
  }
  if (pos >= extent) return std::nullopt;
  return static_cast<int>(pos);
}

std::optional<int32_t> GridAxis::IndexAt(int pos) const {
  if (pos < 0 || pos >= extent) return std::nullopt;
  const int64_t fixedExtent = FixedExtent();
  int64_t index = 0;
  if (Uniform()) {
    const int64_t step = int64_t{size} + kLineWidth;
    // A line pixel belongs to the item before it: at size 20, offset 20 is still item 0 and 21 is
    // item 1.
    index = pos < fixedExtent ? pos / step : first + (pos - fixedExtent) / step;
  } else {
    // Walks the items on screen: at most one per pixel.
    int64_t at = pos < fixedExtent ? 0 : fixedExtent;
    index = pos < fixedExtent ? 0 : first;
    while (index < count && at + Step(index) <= pos) at += Step(index++);
  }
  if (index >= count) return std::nullopt;
  return static_cast<int32_t>(index);
}
