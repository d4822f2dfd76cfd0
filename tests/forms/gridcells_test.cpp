// The grid's cell store against a plain map: writes, rewrites, erasures and cuts in random order
// exercise the probing, the backward-shift erase and the compaction of the text buffer; the
// patterns in which grids are filled exercise the array of densely written cells, its growth over
// cells kept in the table, and the new layout when the column count changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "forms/gridcells.h"

namespace {

using Reference = std::map<std::pair<int32_t, int32_t>, std::string>;

void ExpectSame(const GridCells& cells, const Reference& reference, int32_t cols, int32_t rows) {
  ASSERT_EQ(cells.Size(), reference.size());
  for (int32_t col = 0; col < cols; ++col) {
    for (int32_t row = 0; row < rows; ++row) {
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
      cells.SetCounts(col + 1, row + 1);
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
    if (step % 1000 == 0) ExpectSame(cells, reference, span, span);
  }
  ExpectSame(cells, reference, span, span);
}

struct Write {
  int32_t col, row;
  std::string text;
};

std::vector<Write> RowByRow() {  // the table of a calculation
  std::vector<Write> writes;
  for (int32_t row = 0; row < 1000; ++row)
    for (int32_t col = 0; col < 3; ++col)
      writes.push_back({col, row, "Деталь " + std::to_string(row)});
  return writes;
}

std::vector<Write> OneLongRow() {  // the sequence of a calculation
  std::vector<Write> writes;
  for (int32_t col = 0; col < 4000; ++col) writes.push_back({col, 0, std::to_string(col)});
  return writes;
}

// Cells written far ahead stay in the table until the array grows over them.
std::vector<Write> FarCellsFirst() {
  std::vector<Write> writes = {{2, 900, "far"}, {0, 300, "middle"}, {1, 999, "last"}};
  for (const Write& write : RowByRow())
    if (write.row % 7 != 0) writes.push_back(write);
  return writes;
}

std::vector<Write> EveryOtherCell() {
  std::vector<Write> writes;
  for (int32_t row = 0; row < 1000; ++row)
    writes.push_back({row % 3, row, "x" + std::to_string(row)});
  return writes;
}

std::vector<Write> BottomUp() {
  std::vector<Write> writes = RowByRow();
  std::reverse(writes.begin(), writes.end());
  return writes;
}

// Longer and shorter texts over the same cells, then every third cell emptied: the buffer is
// compacted on the way.
std::vector<Write> RewritesAndErasures() {
  std::vector<Write> writes = RowByRow();
  for (const Write& write : RowByRow())
    writes.push_back({write.col, write.row, write.text + " и ещё"});
  for (const Write& write : RowByRow()) writes.push_back({write.col, write.row, "y"});
  for (const Write& write : RowByRow())
    if ((write.row + write.col) % 3 == 0) writes.push_back({write.col, write.row, ""});
  return writes;
}

struct FillCase {
  const char* name;
  int32_t cols, rows;
  std::vector<Write> (*writes)();
};

class GridCellsFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(GridCellsFillTest, HoldsWhatWasWritten) {
  const FillCase& fill = GetParam();
  GridCells cells;
  cells.SetCounts(fill.cols, fill.rows);
  Reference reference;
  for (const Write& write : fill.writes()) {
    cells.Set(write.col, write.row, write.text);
    if (write.text.empty()) {
      reference.erase({write.col, write.row});
    } else {
      reference[{write.col, write.row}] = write.text;
    }
  }
  ExpectSame(cells, reference, fill.cols, fill.rows);
}

INSTANTIATE_TEST_SUITE_P(Patterns, GridCellsFillTest,
                         testing::Values(FillCase{"RowByRow", 3, 1001, RowByRow},
                                         FillCase{"OneLongRow", 4000, 1, OneLongRow},
                                         FillCase{"FarCellsFirst", 3, 1001, FarCellsFirst},
                                         FillCase{"EveryOtherCell", 3, 1001, EveryOtherCell},
                                         FillCase{"BottomUp", 3, 1001, BottomUp},
                                         FillCase{"RewritesAndErasures", 3, 1001,
                                                  RewritesAndErasures}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new column count lays the cells out anew: every cell inside the counts keeps its text.
TEST(GridCellsTest, ChangedCountsKeepTheCellsInside) {
  GridCells cells;
  cells.SetCounts(3, 1001);
  Reference reference;
  for (const Write& write : RowByRow()) {
    cells.Set(write.col, write.row, write.text);
    reference[{write.col, write.row}] = write.text;
  }
  cells.SetCounts(5, 1001);
  cells.Set(4, 10, "wider");
  reference[{4, 10}] = "wider";
  ExpectSame(cells, reference, 5, 1001);

  cells.SetCounts(2, 500);
  std::erase_if(reference,
                [](const auto& cell) { return cell.first.first >= 2 || cell.first.second >= 500; });
  ExpectSame(cells, reference, 5, 1001);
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
