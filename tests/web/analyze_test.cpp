#include <gtest/gtest.h>

#include "../trace/trace_fixture.h"
#include "page_table.h"
#include "web/bridge/bridge.h"

namespace {

// The worked examples, with a tie and a negative time among them.
const std::vector<std::vector<std::string>> kExample = {
    {"Деталь 1", "3", "5"}, {"Б", "12", "7"}, {"В", "4", "1"}, {"Г", "$A", " 6"}};
const std::vector<std::vector<std::string>> kTies = {
    {"a", "2", "2"}, {"b", "2", "5"}, {"c", "5", "2"}, {"d", "2", "2"}};
const std::vector<std::vector<std::string>> kNegative = {{"a", "-3", "5"}, {"b", "4", "2"}};

// The page's answer and johnson-trace's on the same data: data.dat as the page saves it, read by
// johnson-trace under the name the page gives its input, so that both reports are the same text.
class AnalyzeAgainstTrace : public TraceFixture {
 protected:
  void ExpectSameReports(const std::vector<std::vector<std::string>>& rows,
                         const std::string& check) {
    const SavedDataFile saved = EncodeDataFile(PageTable(rows));
    ASSERT_EQ(saved.Error, "");
    Write("таблица", saved.Bytes);
    std::filesystem::current_path(dir_);
    std::vector<std::string> args = {"таблица"};
    if (!check.empty()) args.insert(args.begin(), {"--check", check});
    const TraceRun text = Run(args);
    args.insert(args.begin(), "--json");
    const TraceRun json = Run(args);
    ASSERT_EQ(json.code, 0) << json.err;

    const std::string answer = AnalyzeTable(PageTable(rows), check);
    std::string report = json.out;
    report.pop_back();  // the line end
    EXPECT_EQ(JsonMember(answer, "report", "text_report"), report);
    EXPECT_EQ(JsonMember(answer, "text_report", "svg"), JsonText(text.out));
    EXPECT_NE(answer.find("\"cell_errors\":[],\"capacity_error\":null"), std::string::npos);
  }
};

TEST_F(AnalyzeAgainstTrace, TheWorkedExampleGivesJohnsonTracesReports) {
  ExpectSameReports(kExample, "");
}

TEST_F(AnalyzeAgainstTrace, TiesGiveJohnsonTracesNotes) {
  ExpectSameReports(kTies, "");
}

TEST_F(AnalyzeAgainstTrace, AHandMadeOrderIsCheckedAsWithCheck) {
  ExpectSameReports(kExample, "Б, #1, В, Г");
}

TEST_F(AnalyzeAgainstTrace, ANegativeTimeGivesTheSequenceWithoutATimeLine) {
  ExpectSameReports(kNegative, "");
}

TEST(Analyze, ChartsComeWithTheTimeLineOnly) {
  const std::string answer = AnalyzeTable(PageTable(kExample), "Б, #1, В, Г");
  EXPECT_EQ(JsonMember(answer, "svg", "check_svg").substr(0, 6), "\"<?xml");
  EXPECT_EQ(JsonMember(answer, "check_svg", "check_error").substr(0, 6), "\"<?xml");
  // The charts differ: the hand-made order is another sequence.
  EXPECT_NE(JsonMember(answer, "svg", "check_svg"), JsonMember(answer, "check_svg", "check_error"));

  const std::string negative = AnalyzeTable(PageTable(kNegative), "b, a");
  EXPECT_EQ(JsonMember(negative, "svg", "check_svg"), "null");
  EXPECT_EQ(JsonMember(negative, "check_svg", "check_error"), "null");
  EXPECT_NE(JsonMember(negative, "report", "text_report"), "null");
}

TEST(Analyze, WithoutTheTextReportTheRestIsTheSame) {
  const std::string full = AnalyzeTable(PageTable(kExample), "#2, #1, #3, #4");
  const std::string lean =
      AnalyzeTable(PageTable(kExample), "#2, #1, #3, #4", AnalyzeOptions{.TextReport = false});
  EXPECT_EQ(JsonMember(lean, "text_report", "svg"), "null");
  EXPECT_NE(JsonMember(full, "text_report", "svg"), "null");
  for (const auto& [key, next] : {std::pair{"report", "text_report"}, std::pair{"svg", "check_svg"},
                                  std::pair{"check_svg", "check_error"}})
    EXPECT_EQ(JsonMember(lean, key, next), JsonMember(full, key, next)) << key;
}

TEST(Analyze, AnOrderThatDoesNotMatchGivesTheChecksMessageAndTheReportWithoutIt) {
  const std::string answer = AnalyzeTable(PageTable(kTies), "a, a, x");
  EXPECT_EQ(answer.substr(answer.find("\"check_error\":")),
            "\"check_error\":" +
                JsonText("нет в таблице: «x»; повторены: «a»; не упомянуты: «b» (#2), «c» (#3), "
                         "«d» (#4)") +
                "}");
  EXPECT_EQ(JsonMember(answer, "check_svg", "check_error"), "null");
  EXPECT_NE(JsonMember(answer, "report", "text_report").find("\"check\":null"), std::string::npos);
}

TEST(Analyze, EveryBadCellIsNamedAndNoFiguresAreGiven) {
  const std::string answer =
      AnalyzeTable(PageTable({{"a", "1", "2"}, {"b", "x", ""}, {"c", "99999999999", "3"}}), "a");
  EXPECT_EQ(answer,
            "{\"count\":3,\"cell_errors\":["
            "{\"row\":2,\"field\":\"a\",\"text\":\"x\",\"message\":" +
                JsonText("Строка 2: время А «x» не является целым числом") +
                "},"
                "{\"row\":2,\"field\":\"b\",\"text\":\"\",\"message\":" +
                JsonText("Строка 2: время В «» не является целым числом") +
                "},"
                "{\"row\":3,\"field\":\"a\",\"text\":\"99999999999\",\"message\":" +
                JsonText("Строка 3: время А «99999999999» не является целым числом") +
                "}],"
                "\"capacity_error\":null,\"report\":null,\"text_report\":null,\"svg\":null,"
                "\"check_svg\":null,\"check_error\":null}");
}

TEST(Analyze, TheTableIsSplitIntoRecordsOfThreeFields) {
  struct Case {
    const char* name;
    std::string table;
    std::vector<std::vector<std::string>> rows;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"one",
       "a\x1F"
       "1\x1F"
       "2",
       {{"a", "1", "2"}}},
      {"missing fields are empty",
       "a\x1E"
       "b\x1F"
       "1",
       {{"a", "", ""}, {"b", "1", ""}}},
      {"an empty record", "\x1E", {{"", "", ""}, {"", "", ""}}},
      {"fields longer than a word, separators at every offset",
       "Длинное имя детали\x1F"
       "1234567\x1F"
       "89\x1E"
       "b\x1F\x1F"
       "12345678\x1E"
       "\x1E"
       "ccccccccccccccc",
       {{"Длинное имя детали", "1234567", "89"},
        {"b", "", "12345678"},
        {"", "", ""},
        {"ccccccccccccccc", "", ""}}},
      {"more fields stay in B",
       "a\x1F"
       "1\x1F"
       "2\x1F"
       "3",
       {{"a", "1",
         "2\x1F"
         "3"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> rows;
    for (const TableRow& row : SplitTable(c.table))
      rows.push_back({std::string(row.Name), std::string(row.TimeA), std::string(row.TimeB)});
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

TEST(Analyze, NoRowsOrMoreThan9999GiveNoReport) {
  EXPECT_EQ(AnalyzeTable("", ""),
            "{\"count\":0,\"cell_errors\":[],\"capacity_error\":null,\"report\":null,"
            "\"text_report\":null,\"svg\":null,\"check_svg\":null,\"check_error\":null}");

  std::vector<std::vector<std::string>> rows(10000, {"e", "1", "2"});
  const std::string answer = AnalyzeTable(PageTable(rows), "");
  EXPECT_EQ(answer.substr(0, answer.find(",\"text_report\"")),
            "{\"count\":10000,\"cell_errors\":[],\"capacity_error\":" +
                JsonText("Количество элементов не должно превышать 9999") + ",\"report\":null");
  rows.pop_back();
  EXPECT_NE(JsonMember(AnalyzeTable(PageTable(rows), ""), "report", "text_report"), "null");
}

}  // namespace
