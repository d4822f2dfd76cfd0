// What a screen reader hears of a whole grid: the description, worked out only when asked.

#include <QAccessible>
#include <string>
#include <vector>

#include "forms/griddescription.h"
#include "gridtest.h"

namespace {

// --- Russian counts -----------------------------------------------------------------------------

struct PluralCase {
  const char* name;
  int64_t n;
  const char* expected;
};

class RussianPluralTest : public ::testing::TestWithParam<PluralCase> {};

TEST_P(RussianPluralTest, PicksTheFormThatGoesWithTheCount) {
  EXPECT_STREQ(RussianPlural(GetParam().n, "строка", "строки", "строк"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RussianPluralTest,
    ::testing::Values(
        PluralCase{"Zero", 0, "строк"}, PluralCase{"One", 1, "строка"},
        PluralCase{"Two", 2, "строки"}, PluralCase{"Four", 4, "строки"},
        PluralCase{"Five", 5, "строк"}, PluralCase{"Eleven", 11, "строк"},
        PluralCase{"Twelve", 12, "строк"}, PluralCase{"Fourteen", 14, "строк"},
        PluralCase{"TwentyOne", 21, "строка"}, PluralCase{"TwentyTwo", 22, "строки"},
        PluralCase{"HundredOne", 101, "строка"}, PluralCase{"HundredEleven", 111, "строк"},
        PluralCase{"HundredTwelve", 112, "строк"}, PluralCase{"TenThousandOne", 10001, "строка"},
        PluralCase{"Largest", 2147483647, "строк"}, PluralCase{"MinusOne", -1, "строка"},
        PluralCase{"MinusTwelve", -12, "строк"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The table's size ---------------------------------------------------------------------------

TEST_F(GridTest, TableSizeCountsColumnsRowsAndHeadings) {
  EXPECT_EQ(TableSize(*InputGrid(10000)), "Таблица: 3 столбца, 10001 строка (заголовки: 1 строка)");
  EXPECT_EQ(TableSize(*InputGrid(1)), "Таблица: 3 столбца, 2 строки (заголовки: 1 строка)");

  TStringGrid* g = InputGrid(2);
  g->SetColCount(kMax);
  g->SetFixedCols(21);
  EXPECT_EQ(TableSize(*g),
            "Таблица: 2147483647 столбцов, 3 строки (заголовки: 1 строка, 21 столбец)");
  g->SetFixedRows(0);
  g->SetFixedCols(0);
  g->SetColCount(1);
  g->SetRowCount(1);
  EXPECT_EQ(TableSize(*g), "Таблица: 1 столбец, 1 строка");
}

// --- The sequence as a list ---------------------------------------------------------------------

class RowListTest : public GridTest {
 protected:
  TStringGrid* Row(const std::vector<std::string>& texts, int32_t cols = 0) {
    auto* g = last_ = new TStringGrid(form_);
    g->SetParent(form_);
    g->SetColCount(cols > 0 ? cols : static_cast<int32_t>(texts.size()));
    g->SetRowCount(1);
    g->SetFixedCols(0);
    g->SetFixedRows(0);
    for (size_t i = 0; i < texts.size(); ++i) g->SetCells(static_cast<int32_t>(i), 0, texts[i]);
    return g;
  }

  static size_t Characters(const std::string& text) {
    return static_cast<size_t>(QString::fromStdString(text).size());
  }
};

TEST_F(RowListTest, NamesTheRowInOrder) {
  EXPECT_EQ(FirstRowAsList(*Row({"c", "a", "Деталь 4", "b"})), "c, a, Деталь 4, b");
  EXPECT_EQ(FirstRowAsList(*Row({"a", "", "b"})), "a, , b");  // an empty name keeps its place
  EXPECT_EQ(FirstRowAsList(*Row({}, 9999)), "");              // nothing written yet
}

TEST_F(RowListTest, ALongListEndsWithAnEllipsisAfterTheLastWholeName) {
  // 9999 Cyrillic names of 6 characters (12 bytes): far past the limit.
  std::vector<std::string> names;
  for (int i = 0; i < 9999; ++i) names.push_back("Д" + std::to_string(10000 + i));
  const std::string list = FirstRowAsList(*Row(names));
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list.substr(list.size() - 5), ", …");
  // 250 names of 6 characters and their separators make 1998 characters; one more passes 2000.
  const std::string whole = list.substr(0, list.size() - 5);
  EXPECT_EQ(Characters(whole), 250u * 6 + 249u * 2);
  EXPECT_EQ(whole.substr(whole.size() - 7), "Д10249");
  EXPECT_LE(Characters(list), kListDescriptionLimit + 3);

  // A list of exactly the limit is whole.
  EXPECT_EQ(FirstRowAsList(*Row({std::string(kListDescriptionLimit - 3, 'x'), "y"})),
            std::string(kListDescriptionLimit - 3, 'x') + ", y");
}

TEST_F(RowListTest, AFirstNamePastTheLimitIsCutBetweenCharacters) {
  const std::string huge(10000, 'x');
  const std::string cyrillic = std::string(kListDescriptionLimit - 1, 'x') + "ЖЖЖ";
  EXPECT_EQ(FirstRowAsList(*Row({huge, "b"})), std::string(kListDescriptionLimit, 'x') + "…");
  EXPECT_EQ(FirstRowAsList(*Row({cyrillic})), std::string(kListDescriptionLimit - 1, 'x') + "Ж…");
}

TEST_F(RowListTest, AHugeColumnCountCostsNoMoreThanTheLimit) {
  // One name far out: the empty cells before it fill the list up to the limit and stop there.
  TStringGrid* g = Row({}, kMax);
  g->SetCells(kMax - 1, 0, "z");
  const std::string list = FirstRowAsList(*g);
  EXPECT_LE(Characters(list), kListDescriptionLimit + 3);
  EXPECT_EQ(list.substr(list.size() - 5), ", …");
}

// --- Through the accessibility interface --------------------------------------------------------

TEST_F(GridTest, ScreenReaderGetsTheDescriptionWorkedOutWhenItAsks) {
  TStringGrid* g = InputGrid(2);
  int asked = 0;
  g->SetAccessibleDescription([&asked](const TStringGrid& grid) {
    ++asked;
    return TableSize(grid) + " / " + grid.Cells(0, 1);
  });
  g->SetCells(0, 1, "Деталь");
  g->SetRowCount(5);
  Show();
  EXPECT_EQ(asked, 0);  // filling and showing the grid works nothing out

  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(g->Widget());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->text(QAccessible::Description).toStdString(),
            "Таблица: 3 столбца, 5 строк (заголовки: 1 строка) / Деталь");
  EXPECT_EQ(asked, 1);
  // The cells are still read one by one.
  EXPECT_EQ(grid->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), QString("Деталь"));

  g->SetAccessibleDescription({});
  EXPECT_EQ(grid->text(QAccessible::Description), QString());
  EXPECT_EQ(asked, 1);
}

}  // namespace
