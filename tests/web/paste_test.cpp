#include <gtest/gtest.h>

#include "web/bridge/bridge.h"
#include "web/bridge/table.h"

namespace {

// Blocks as people paste them: from a spreadsheet with its heading row, numbers with the blanks
// that a spreadsheet or a text puts around them.
TEST(ParsePaste, DropsHeadingsAndBlanksAroundNumbers) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> rows;
  };
  const Case cases[] = {
      {"the table's own heading, tabs", "Имя\tВремя А\tВремя В\na\t3\t6\n", {{"a", "3", "6"}}},
      {"the heading in capitals", "ИМЯ;ВРЕМЯ А;ВРЕМЯ В\na;3;6\n", {{"a", "3", "6"}}},
      {"the heading in small letters, Latin A and B",
       "имя,время a,время b\na,3,6\n",
       {{"a", "3", "6"}}},
      {"any words above columns of numbers",
       "Деталь\tТокарный\tФрезерный\nвал\t3\t6\nось\t1\t2\n",
       {{"вал", "3", "6"}, {"ось", "1", "2"}}},
      {"a heading above a column of times", "Время А\n5\n7\n", {{"5"}, {"7"}}},
      {"a first row of data is kept", "a\t3\t6\nb\t1\t2\n", {{"a", "3", "6"}, {"b", "1", "2"}}},
      {"words that are not above numbers are kept", "Иван\nПётр\n", {{"Иван"}, {"Пётр"}}},
      {"a row with a number is no heading",
       "Имя\t3\tx\nb\t1\t2\n",
       {{"Имя", "3", "x"}, {"b", "1", "2"}}},
      {"spaces and no-break spaces around numbers",
       "a\t 3 \t\u00A06\u00A0\nb\t\u202F1\t2\u2007\n",
       {{"a", "3", "6"}, {"b", "1", "2"}}},
      {"blanks around a name stay", " a \t3\t6\n", {{" a ", "3", "6"}}},
      {"a number that converts as typed stays as typed", "a\t 3\t 07\n", {{"a", " 3", " 07"}}},
      {"blanks around a text that is no number stay", "a\t 3x \t6\n", {{"a", " 3x ", "6"}}},
      {"two columns of times", "3\t6\n1\t2\n", {{"3", "6"}, {"1", "2"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePasteRows(c.text), RowsJson(c.rows)) << c.name;
}

// The headings of more processes and of the job shop, even above a single row.
TEST(ParsePaste, DropsTheHeadingsOfMoreProcessesAndOfTheJobShop) {
  EXPECT_EQ(ParsePasteRows("Имя\tВремя 1\tВремя 2\tВремя 3\nx\t1\t2\t3\n", 4),
            RowsJson({{"x", "1", "2", "3"}}));
  EXPECT_EQ(ParsePasteRows("имя;время а;время в;маршрут\nx;1;2;AB\n", 4),
            RowsJson({{"x", "1", "2", "AB"}}));
  // «Время» with no number, or a word after it, is a name like any other.
  EXPECT_EQ(ParsePasteRows("Время\tx\n", 4), RowsJson({{"Время", "x"}}));
  EXPECT_EQ(ParsePasteRows("Время 1а\tx\n", 4), RowsJson({{"Время 1а", "x"}}));
}

}  // namespace
