// The grid's cell store against a plain map: writes, rewrites, erasures and cuts in random order
// exercise the probing, the backward-shift erase and the compaction of the text buffer.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "forms/gridcells.h"

namespace {

using Reference = std::map<std::pair<int32_t, int32_t>, std::string>;

void ExpectSame(const GridCells& cells, const Reference& reference, int32_t span) {
  ASSERT_EQ(cells.Size(), reference.size());
  for (int32_t col = 0; col < span; ++col) {
    for (int32_t row = 0; row < span; ++row) {
      const auto found = reference.find({col, row});
      const std::string expected = found == reference.end() ? "" : found->second;
      ASSERT_EQ(cells.Get(col, row), expected) << col << "," << row;
    }
  }
}

TEST(GridCellsTest, MatchesAMapUnderRandomWritesErasuresAndCuts) {
  std::mt19937 random(12345);
  GridCells cells;
  Reference reference;
  const int32_t span = 40;  // a small square, so that keys collide and clusters form
  std::uniform_int_distribution<int32_t> index(0, span - 1);
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> action(0, 99);

  for (int step = 0; step < 20000; ++step) {
    const int32_t col = index(random);
    const int32_t row = index(random);
    if (action(random) == 0) {  // now and then the grid shrinks
      cells.DropOutside(col + 1, row + 1);
      std::erase_if(reference, [&](const auto& cell) {
        return cell.first.first > col || cell.first.second > row;
      });
      continue;
    }
    std::string text(static_cast<size_t>(length(random)), static_cast<char>('a' + step % 26));
    cells.Set(col, row, text);
    if (text.empty()) {
      reference.erase({col, row});
    } else {
      reference[{col, row}] = text;
    }
    if (step % 1000 == 0) ExpectSame(cells, reference, span);
  }
  ExpectSame(cells, reference, span);
}

TEST(GridCellsTest, FarIndicesAndEmptyTexts) {
  GridCells cells;
  cells.Set(2147483646, 2147483646, "far");
  cells.Set(0, 0, "");
  EXPECT_EQ(cells.Size(), 1u);
  EXPECT_EQ(cells.Get(2147483646, 2147483646), "far");
  EXPECT_EQ(cells.Get(2147483646, 0), "");
  cells.Set(2147483646, 2147483646, "");
  EXPECT_EQ(cells.Size(), 0u);
}

}  // namespace
