// Tables saved from a spreadsheet: separators, quoting, headings and line ends, and what is
// refused, with the line it is refused at.

#include "trace/csv.h"

#include <gtest/gtest.h>

#include "core/johnson.h"

namespace {

struct Parsed {
  std::vector<std::string> names;
  std::vector<int32_t> a, b;
  bool operator==(const Parsed&) const = default;
};

void PrintTo(const Parsed& p, std::ostream* os) {
  for (size_t i = 0; i < p.names.size(); ++i)
    *os << '[' << p.names[i] << '|' << p.a[i] << '|' << p.b[i] << "] ";
}

struct CsvCase {
  const char* label;
  std::string text;
  Parsed expected;
};

class CsvParsing : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvParsing, Elements) {
  const ElementTable t = ParseCsv(GetParam().text);
  EXPECT_EQ((Parsed{t.Names, t.TimeA, t.TimeB}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trace, CsvParsing,
    testing::Values(
        CsvCase{"Semicolons", "a;1;2\nb;3;4\n", {{"a", "b"}, {1, 3}, {2, 4}}},
        CsvCase{"Commas", "a,1,2\r\nb,3,4", {{"a", "b"}, {1, 3}, {2, 4}}},
        // A comma in a name: the first line decides for ";".
        CsvCase{
            "SemicolonsWithCommaInName", "Иванов, деталь;1;2\n", {{"Иванов, деталь"}, {1}, {2}}},
        CsvCase{"QuotedSeparatorQuoteAndLineBreak",
                "\"a,b\",1,2\n\"say \"\"hi\"\"\",3,4\n\"two\r\nlines\",5,6\n",
                {{"a,b", "say \"hi\"", "two\r\nlines"}, {1, 3, 5}, {2, 4, 6}}},
        CsvCase{"QuotedTimes", "\"a\";\"7\";\"$A\"\n", {{"a"}, {7}, {10}}},
        CsvCase{"QuoteInsidePlainFieldIsText", "5\"x;1;2\n", {{"5\"x"}, {1}, {2}}},
        CsvCase{"ByteOrderMarkAndHeading",
                "\xEF\xBB\xBFИмя;Время А;Время В\nа;1;2\n",
                {{"а"}, {1}, {2}}},
        // A first row with integer times is data, even when its name reads like a heading.
        CsvCase{"FirstRowWithTimesIsData", "Имя;1;2\n", {{"Имя"}, {1}, {2}}},
        CsvCase{"EmptyLinesAndCarriageReturns",
                "\n\ra;1;2\r\r\nb;3;4\r\n\n",
                {{"a", "b"}, {1, 3}, {2, 4}}},
        CsvCase{"EmptyNameAndNegativeTime", ";-1;  2\n", {{""}, {-1}, {2}}}),
    [](const auto& info) { return std::string(info.param.label); });

struct CsvErrorCase {
  const char* label;
  std::string text;
  int64_t line;
  std::string message;
};

class CsvRefusal : public testing::TestWithParam<CsvErrorCase> {};

TEST_P(CsvRefusal, LineAndMessage) {
  const CsvErrorCase& c = GetParam();
  try {
    ParseCsv(c.text);
    ADD_FAILURE() << "accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(e.Line(), c.line);
    EXPECT_EQ(e.Message(), c.message);
  }
}

std::string ManyRows(int count) {
  std::string out = "Имя;А;В\n";
  for (int i = 0; i < count; ++i) out += "x;1;2\n";
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Trace, CsvRefusal,
    testing::Values(CsvErrorCase{"UnclosedQuote", "a;1;2\n\"b;3;4\n", 2,
                                 "кавычка, открытая в этой строке, не закрыта до конца файла"},
                    CsvErrorCase{"TextAfterClosingQuote", "\"a\"x;1;2\n", 1,
                                 "после закрывающей кавычки ожидается «;» или конец строки"},
                    CsvErrorCase{"TwoFields", "a;1;2\nb;3\n", 2,
                                 "ожидаются 3 поля (имя, время А, время В), а их 2"},
                    CsvErrorCase{"FourFields", "a,1,2,\n", 1,
                                 "ожидаются 3 поля (имя, время А, время В), а их 4"},
                    // A quoted line break moves the line count on.
                    CsvErrorCase{"LineAfterQuotedBreak", "\"a\nb\";1;2\nc;x;3\n", 3,
                                 "время А «x» не является целым числом"},
                    // Only a row without any integer time is a heading.
                    CsvErrorCase{"HalfHeading", "Имя;1;Время В\n", 1,
                                 "время В «Время В» не является целым числом"},
                    CsvErrorCase{"CutUtf8", "a;1;2\nb\xD0;3;4\n", 2,
                                 "текст не в кодировке UTF-8 (сохраните таблицу как «CSV UTF-8»)"},
                    CsvErrorCase{"Surrogate", "\xED\xA0\x80;1;2\n", 1,
                                 "текст не в кодировке UTF-8 (сохраните таблицу как «CSV UTF-8»)"},
                    CsvErrorCase{"Empty", "\xEF\xBB\xBF\r\n", 0,
                                 "в таблице нет ни одного элемента"},
                    CsvErrorCase{"MoreThan9999", ManyRows(10000), 10001, kCapacityMessage}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
