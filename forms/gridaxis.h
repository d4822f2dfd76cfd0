#pragma once
// GridAxis: where the rows or the columns of a grid lie along one direction of its view. A value
// made on demand from the view's state; it owns nothing.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// A row or column on screen: its index, where its cell starts in the viewport, and its size.
struct GridSpan {
  int32_t index;
  int pos;
  int size;
};

// `fixed` items stay at the start, the scrollable ones follow from `first` on. Every item takes
// `size` pixels plus the line after it, unless `sizes` gives it a size of its own (the columns the
// user widened or narrowed). All arithmetic is 64-bit so that counts near 2147483647 and wide items
// cannot overflow. What a call costs is bounded by the items on screen and the own sizes, never
// by the count.
struct GridAxis {
  static constexpr int kLineWidth = 1;

  int32_t count;
  int32_t fixed;
  int64_t first;
  int size;
  int extent;
  const std::map<int32_t, int>* sizes = nullptr;  // none or empty: every item has `size`

  int SizeOf(int64_t index) const;
  // Pixels taken by items [from, to), lines included.
  int64_t Extent(int64_t from, int64_t to) const;
  int64_t FixedExtent() const { return Extent(0, fixed); }

  // Scrollable items that fit wholly after the fixed ones from `first` on (the last line may fall
  // outside); at least 1.
  int64_t FullyVisible() const;
  // The largest first scrollable item, counted from the fixed ones: the last items then fill the
  // view.
  int64_t ScrollMaximum() const;
  std::vector<GridSpan> Spans() const;
  std::optional<int> Position(int32_t index) const;
  std::optional<int32_t> IndexAt(int pos) const;

 private:
  bool Uniform() const { return sizes == nullptr || sizes->empty(); }
  int Step(int64_t index) const { return SizeOf(index) + kLineWidth; }
  // The items that fit wholly into `room` pixels walking from `from` by `direction` (+1 or -1)
  // without passing `end`.
  int64_t Fitting(int64_t from, int64_t end, int direction, int64_t room) const;
};
