// The text report lines up by characters, shortens long names in its columns only and explains
// ties and the window's figure; the JSON report keeps its keys and escapes every name.

#include <gtest/gtest.h>

#include <sstream>

#include "element_table.h"
#include "trace/explain.h"
#include "trace/jsonreport.h"
#include "trace/textreport.h"
#include "trace/textwidth.h"

namespace {

// Takes a table through Analyse and WriteTextReport and returns the whole report, so the tests can
// search it as one string.
std::string Text(const ElementTable& table, size_t width = 80) {
  std::ostringstream out;
  WriteTextReport(out, Analyse(table), {.InputName = "data.dat", .Width = width});
  return out.str();
}

// The lines of the section that starts with the heading, up to the next empty line.
std::vector<std::string> Section(const std::string& text, const std::string& heading) {
  std::vector<std::string> lines;
  // A heading that is not found gives npos, and substr then throws std::out_of_range, which fails
  // the test. The heading may be just the end of a line, as "может):" is.
  std::istringstream in(text.substr(text.find(heading)));
  std::string line;
  // Drops the rest of the heading's own line, so the result begins with the table's column titles.
  std::getline(in, line);
  while (std::getline(in, line) && !line.empty()) lines.push_back(line);
  return lines;
}

TEST(TextReport, ColumnsLineUpByCharactersAndShortenLongNames) {
  const std::string longName = "Шестерня ведущая косозубая, левая";  // 33 characters
  const std::string text =
      Text(Table({{"Вал", 3, 6}, {longName, 12345, 2}, {"ab", 1, 200000}, {"Ось", 7, 5}}));
  for (const char* heading : {"Элементы в порядке ввода:", "может):"}) {
    const std::vector<std::string> lines = Section(text, heading);
    // One line of column titles and four elements. The check must stop the test, since lines[0] is
    // read next.
    ASSERT_EQ(lines.size(), 5u) << heading;
    for (const std::string& line : lines)  // the last column is right-aligned
      EXPECT_EQ(DisplayWidth(line), DisplayWidth(lines[0])) << heading << "\n" << line;
  }
  // Twenty-three characters of the name and "…" make a column of 24.
  EXPECT_NE(text.find("Шестерня ведущая косозу…"), std::string::npos);
  // The order is ab, Вал, Ось and then the long name, whose 2 on B sends it to the back. It
  // therefore ends the sequence, right before the line break.
  EXPECT_NE(text.find("→ " + longName + "\n"), std::string::npos)
      << "the sequence keeps whole names";
}

TEST(TextReport, ExplainsTiesAndWhyTheWindowShowsAnotherFigure) {
  // The order is a, b, c, d. B works from 1 to 9 without a gap, so the chart's idle time is just
  // the first unit. The tie note belongs to c: its own time on B is 1 as well, and so is that of
  // d, №4. The phrases are searched for without line breaks inside them, hence the width of 400.
  const std::string text = Text(Table({{"a", 1, 3}, {"b", 1, 3}, {"c", 1, 1}, {"d", 5, 1}}), 400);
  EXPECT_NE(text.find("\n       то же время 1: В у него же, №4 — А идёт раньше В\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  Простой процесса В на диаграмме (от 0 до 9): 1 ед. времени\n"
                      "  Простой процесса В, как его показывает окно программы: 3 ед. времени\n"
                      "  Окно показывает 3, а не 1:"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("расхождение начинается между местами 3 и 4."), std::string::npos);
}

// One run of equal times longer than a note lists: rows 1..5 have 1 on A, rows 1 and 6..8 on B.
TEST(TextReport, TieNotesListTheFirstThreeOfEachProcessAndCountTheRest) {
  const ElementTable table = Table({{"r1", 1, 1},
                                    {"r2", 1, 9},
                                    {"r3", 1, 9},
                                    {"r4", 1, 9},
                                    {"r5", 1, 9},
                                    {"r6", 9, 1},
                                    {"r7", 9, 1},
                                    {"r8", 9, 1}});
  const TraceAnalysis analysis = Analyse(table);
  const TieNotes notes(analysis);
  // Each step removes one element from the ties. At step 1 r1 goes by its time on A; №2 to №5
  // remain on A, so three are listed and one is counted. On B "у него же" takes one of the three
  // places. At step 2 exactly three remain on each side and nothing is counted. After step 5 no
  // equal time on A is left, so only the smaller number decides. At step 8 no other element is
  // free and the note is empty.
  const struct {
    size_t step;
    const char* note;
  } cases[] = {
      {1,
       "то же время 1: А у №2, №3, №4 и ещё 1; В у него же, №6, №7 и ещё 1 — А идёт раньше В, "
       "из равных А берётся меньший номер"},
      {2,
       "то же время 1: А у №3, №4, №5; В у №6, №7, №8 — А идёт раньше В, из равных А берётся "
       "меньший номер"},
      {5, "то же время 1: В у №6, №7, №8 — А идёт раньше В"},
      {6, "то же время 1: В у №7, №8 — из равных берётся меньший номер"},
      {8, ""},
  };
  for (const auto& c : cases) {
    // The text already there must survive, as Append adds to the string and does not replace it.
    std::string note = "kept|";
    // The cases count steps from 1, Append takes an index from 0.
    notes.Append(note, c.step - 1);
    EXPECT_EQ(note, std::string("kept|") + c.note) << "step " << c.step;
  }
}

// A negative time still has a place in the order: -3 is the smallest time and lies on A, so b goes
// first. Only the time diagram is refused, and the message names the place in the sequence and the
// row.
TEST(TextReport, NegativeTimeGivesSequenceAndWindowFigureOnly) {
  const std::string text = Text(Table({{"a", 2, 5}, {"b", -3, 4}}));
  EXPECT_NE(text.find("Последовательность:\n  b → a\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Временная диаграмма требует времён не меньше 0 (место 1, №2 «b»).\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("как его показывает окно программы: -3 ед. времени"), std::string::npos);
  // The search must fail here: the schedule's column title may not appear when there is no
  // schedule.
  EXPECT_EQ(text.find("Начало А"), std::string::npos);
}

// The report's first line counts the elements in Russian: 1, 21, 101 «элемент»; 2–4, 22–24
// «элемента»; 11–14, 111–114 and the rest «элементов».
TEST(TextReport, CountOfElementsAgreesWithTheNumber) {
  const struct {
    int32_t count;
    const char* words;
  } cases[] = {{1, "1 элемент"},      {2, "2 элемента"},      {4, "4 элемента"},
               {5, "5 элементов"},    {11, "11 элементов"},   {12, "12 элементов"},
               {14, "14 элементов"},  {21, "21 элемент"},     {24, "24 элемента"},
               {101, "101 элемент"},  {111, "111 элементов"}, {114, "114 элементов"},
               {122, "122 элемента"}, {125, "125 элементов"}};
  for (const auto& c : cases) {
    // The three vectors run in parallel, so every row must add one entry to each.
    ElementTable table;
    for (int32_t r = 1; r <= c.count; ++r) {
      table.Names.push_back("e");
      table.TimeA.push_back(r);
      table.TimeB.push_back(r);
    }
    // The line break is part of the comparison. Without it "1 элемент" would also accept a longer
    // form of the word.
    EXPECT_TRUE(Text(table).starts_with(std::string("data.dat: ") + c.words + "\n")) << c.words;
  }
}

// Step 1 places x by its time of A, 2; y's time of A and the times of B of x itself and of z
// are equal to it.
TEST(JsonReport, EqualFreeTimesCountBothProcesses) {
  std::ostringstream out;
  WriteJsonReport(out, Analyse(Table({{"x", 2, 2}, {"y", 2, 9}, {"z", 9, 2}})),
                  {.InputName = "t.csv"});
  // The placed element is left out of the count on A but not out of the one on B: y gives 1 on A,
  // x itself and z give 2 on B.
  EXPECT_NE(out.str().find("\"passes\":[{\"step\":1,\"time\":2,\"process\":\"A\",\"row\":1,"
                           "\"name\":\"x\",\"position\":1,\"from\":\"front\",\"equal_free_a\":1,"
                           "\"equal_free_b\":2,"),
            std::string::npos)
      << out.str();
}

TEST(JsonReport, KeysOfOneElement) {
  std::ostringstream out;
  // A takes 0 to 2 and B 2 to 5, so the makespan is 5 and B waits 2. The whole output is compared,
  // so a renamed, moved or added key fails here. Keys without a value are written as null and not
  // left out.
  WriteJsonReport(out, Analyse(Table({{"Вал", 2, 3}})), {.InputName = "data.dat"});
  EXPECT_EQ(out.str(),
            "{\"input\":\"data.dat\",\"count\":1,"
            "\"elements\":[{\"row\":1,\"name\":\"Вал\",\"time_a\":2,\"time_b\":3}],"
            "\"passes\":[{\"step\":1,\"time\":2,\"process\":\"A\",\"row\":1,\"name\":\"Вал\","
            "\"position\":1,\"from\":\"front\",\"equal_free_a\":0,\"equal_free_b\":0,"
            "\"tie_note\":null}],"
            "\"sequence\":[{\"position\":1,\"row\":1,\"name\":\"Вал\"}],"
            "\"schedule\":[{\"position\":1,\"row\":1,\"name\":\"Вал\",\"start_a\":0,"
            "\"finish_a\":2,\"start_b\":2,\"finish_b\":5,\"wait_b\":2}],"
            "\"schedule_error\":null,\"makespan\":5,\"idle_b\":2,\"window_idle_b\":2,"
            "\"idle_note\":\"Окно показывает то же, что и диаграмма.\",\"check\":null,"
            "\"svg\":null}\n");
}

TEST(JsonReport, FileNamesThatAreNotUtf8StayValidJson) {
  std::ostringstream out;
  // 0xFF never occurs in UTF-8 and 0xD0 starts a two-byte character that the dot cuts short. Each
  // of them becomes one U+FFFD.
  WriteJsonReport(out, Analyse(Table({{"a", 1, 1}})), {.InputName = "d\xFF\xD0.dat"});
  EXPECT_TRUE(out.str().starts_with("{\"input\":\"d\uFFFD\uFFFD.dat\",")) << out.str();
}

TEST(JsonReport, LargeSumsStayExactIntegers) {
  std::ostringstream out;
  // The order is a, b. B finishes a at 4294967294 and b one unit later, which no longer fits a
  // signed 32-bit integer.
  WriteJsonReport(out, Analyse(Table({{"a", 2147483647, 2147483647}, {"b", 2147483647, 1}})),
                  {.InputName = "x"});
  EXPECT_NE(out.str().find("\"makespan\":4294967295"), std::string::npos) << out.str();
}

struct EscapeCase {
  const char* label;
  std::string text;
  // Includes the surrounding quotes, which both functions write themselves.
  std::string json;
};

class JsonEscaping : public testing::TestWithParam<EscapeCase> {};

// Both forms: appended to a string, and written into a buffer of the largest size.
TEST_P(JsonEscaping, String) {
  std::string out = "x";
  AppendJsonString(out, GetParam().text);
  EXPECT_EQ(out, "x" + GetParam().json);
  std::string buffer(MaxJsonStringChars(GetParam().text.size()), '\0');
  const char* const end = PutJsonString(buffer.data(), GetParam().text);
  // The returned pointer marks the end of what was written. The rest of the buffer is still zeros
  // and must stay out of the comparison.
  EXPECT_EQ(std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data())),
            GetParam().json);
}

// Counted from 1, the quote in EscapesAtWordEdges is byte 8, the last of its word, and the
// backslash is byte 17, the first of another. U+2028 takes three bytes and lies on bytes 8 to 10
// in SeparatorAcrossWords. The dash in LikeEscapesButNot shares its first two bytes with U+2028
// but must not be escaped. OtherControls passes a length because its text starts with a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Trace, JsonEscaping,
    testing::Values(EscapeCase{"Plain", "Деталь 1", "\"Деталь 1\""},
                    EscapeCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                    EscapeCase{"ShortEscapes", "\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
                    EscapeCase{"OtherControls", std::string("\0\x01\x1F\x7F", 4),
                               "\"\\u0000\\u0001\\u001f\\u007f\""},
                    EscapeCase{"LineSeparators", "a\u2028b\u2029", "\"a\\u2028b\\u2029\""},
                    EscapeCase{"SlashKept", "1/2", "\"1/2\""},
                    // Long texts are looked at eight bytes at a time: escapes on either side of
                    // a word's edge, a separator across it, and bytes next to the escaped ones.
                    EscapeCase{"EscapesAtWordEdges", "1234567\"89abcdef\\ghijklmn\x1Fo",
                               "\"1234567\\\"89abcdef\\\\ghijklmn\\u001fo\""},
                    EscapeCase{"SeparatorAcrossWords", "1234567\u2028-12345\u2029",
                               "\"1234567\\u2028-12345\\u2029\""},
                    EscapeCase{"LikeEscapesButNot", "Шпиндель №7 – «x» ~ ! ~~~~~~~~ \u20AC",
                               "\"Шпиндель №7 – «x» ~ ! ~~~~~~~~ \u20AC\""},
                    EscapeCase{"Empty", "", "\"\""}),
    [](const auto& info) { return std::string(info.param.label); });

struct WidthCase {
  const char* label;
  std::string text;
  size_t width;
  std::string fitted;  // to 5 columns
};

class TextWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(TextWidth, CountsCharactersNotBytes) {
  EXPECT_EQ(DisplayWidth(GetParam().text), GetParam().width);
  // The "…" counts as one of the 5 columns, so "abcdefg" keeps four letters, while "中文字", at two
  // columns a character, keeps two.
  const std::string fitted = FitToWidth(GetParam().text, 5);
  EXPECT_EQ(fitted, GetParam().fitted);
  EXPECT_LE(DisplayWidth(fitted), 5u);
}

// Combining marks and U+200B take no column. 0xFF and 0xFE take one each, but the two bytes of the
// cut sign in CutSign take one together. The literal in InvalidBytes is split because the "a"
// would otherwise be read as another hex digit after \xFE.
INSTANTIATE_TEST_SUITE_P(
    Trace, TextWidth,
    testing::Values(WidthCase{"Ascii", "abcdefg", 7, "abcd…"},
                    WidthCase{"Cyrillic", "Деталька", 8, "Дета…"},
                    WidthCase{"FitsExactly", "Ось12", 5, "Ось12"},
                    WidthCase{"CombiningAccent", "е\u0301ж", 2, "е\u0301ж"},
                    WidthCase{"Wide", "中文字", 6, "中文…"},
                    WidthCase{"Signs", "№1—2→3", 6, "№1—2…"},
                    WidthCase{"ZeroWidthMarks", "a\u20D7b\u200Bc", 3, "a\u20D7b\u200Bc"},
                    WidthCase{"CutSign", "\xE2\x84\x96\xE2\x84z", 3, "\xE2\x84\x96\xE2\x84z"},
                    WidthCase{"InvalidBytes",
                              "\xFF\xFE"
                              "abcd",
                              6,
                              "\xFF\xFE"
                              "ab…"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
