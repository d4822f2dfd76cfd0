// johnson-trace from the command line: bad input and bad usage, one table each; what it accepts.

#include <sys/stat.h>

#include "core/schedule.h"
#include "trace_fixture.h"

namespace {

// Data-file records, CR LF after every line.
std::string Records(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string ManyRecords(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += "\xC4\xE5\xF2\xE0\xEB\xFC\r\n1\r\n2\r\n";  // "Деталь"
  return out;
}

struct BadInputCase {
  const char* label;
  std::string file;   // the name in the scratch directory; empty: no file at all
  std::string bytes;  // its content
  std::vector<std::string> extraArgs;
  std::string message;  // the whole of standard error after "johnson-trace: <path>"
};

class BadInput : public TraceFixture, public testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInput, OneMessageExitOneNothingOnStdout) {
  const BadInputCase& c = GetParam();
  const std::string path = (dir_ / (c.file.empty() ? "missing.dat" : c.file)).string();
  if (!c.file.empty()) Write(c.file, c.bytes);
  std::vector<std::string> args = c.extraArgs;
  args.push_back(path);
  const TraceRun run = Run(args);
  EXPECT_EQ(run.code, kExitBadInput);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "johnson-trace: " + path + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Trace, BadInput,
    testing::Values(
        BadInputCase{"TimeNotInteger",
                     "data.dat",
                     Records({"a", "1x", "2"}),
                     {},
                     ":2: время А «1x» не является целым числом"},
        // All times of A are converted before any time of B, as in the window's calculation.
        BadInputCase{"TimesOfAFirst",
                     "data.dat",
                     Records({"a", "1", "X", "b", "Y", "2"}),
                     {},
                     ":5: время А «Y» не является целым числом"},
        BadInputCase{"TrailingBlankIsNoInteger",
                     "data.dat",
                     Records({"a", "1 ", "2"}),
                     {},
                     ":2: время А «1 » не является целым числом"},
        BadInputCase{"LongTextShortened",
                     "data.dat",
                     Records({"a", std::string(500, '7') + "x", "2"}),
                     {},
                     ":2: время А «" + std::string(59, '7') + "…» не является целым числом"},
        // A line longer than any edit box could hold is refused where it starts; the rest of the
        // file is not read.
        BadInputCase{"LineBeyondTheBound",
                     "data.dat",
                     Records({"a", "1", "2", std::string(40000, 'b'), "3", "4"}),
                     {},
                     ":4: Строка файла длиннее 32767 символов"},
        BadInputCase{"CutShortAfterName",
                     "data.dat",
                     Records({"a", "1", "2", "b"}),
                     {},
                     ":4: запись 2 «b» оборвана в конце файла: нет времени А и В"},
        BadInputCase{"CutShortAfterTimeA",
                     "data.dat",
                     Records({"a", "1", "2", "b", "3"}),
                     {},
                     ":5: запись 2 «b» оборвана в конце файла: нет времени В"},
        BadInputCase{"TrailingEmptyLineStartsARecord",
                     "data.dat",
                     Records({"a", "1", "2", ""}),
                     {},
                     ":4: запись 2 «» оборвана в конце файла: нет времени А и В"},
        BadInputCase{"MoreThan9999",
                     "data.dat",
                     ManyRecords(10000),
                     {},
                     ":29998: Количество элементов не должно превышать 9999"},
        BadInputCase{"EmptyFile", "data.dat", "", {}, ": файл пуст: ни одного элемента"},
        BadInputCase{"OnlyEndOfText",
                     "data.dat",
                     "\x1A"
                     "a\r\n1\r\n2\r\n",
                     {},
                     ": файл пуст: ни одного элемента"},
        BadInputCase{"Missing", "", "", {}, ": не удаётся открыть: файл не найден"},
        BadInputCase{"CsvNotUtf8",
                     "table.csv",
                     "a;1;2\n\xC4\xE5;3;4\n",
                     {},
                     ":2: текст не в кодировке UTF-8 (сохраните таблицу как «CSV UTF-8»)"},
        BadInputCase{"CsvTimeNotInteger",
                     "table.csv",
                     "name;a;b\nx;1;2\ny;3;z\n",
                     {},
                     ":3: время В «z» не является целым числом"},
        BadInputCase{
            "CsvOnlyHeading", "table.csv", "name;a;b\n", {}, ": в таблице нет ни одного элемента"},
        BadInputCase{"CsvForcedOnDataFile",
                     "data.dat",
                     Records({"a", "1", "2"}),
                     {"--csv"},
                     ":1: ожидаются 3 поля (имя, время А, время В), а их 1"}),
    [](const auto& info) { return std::string(info.param.label); });

// Only a regular file is read: a folder, or a named pipe that nobody writes to (which would
// otherwise keep the program waiting), is refused at once, saying what it is.
TEST_F(TraceFixture, NotARegularFileIsRefusedSayingWhatItIs) {
  const std::string folder = (dir_ / "folder").string();
  const std::string pipe = (dir_ / "pipe.dat").string();
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {folder, "это каталог, а не файл"},
      {pipe, "это не обычный файл (канал, устройство или сокет)"},
      {pipe + ".csv", "файл не найден"}};
  for (const auto& [path, reason] : cases) {
    const TraceRun run = Run({path});
    EXPECT_EQ(run.code, kExitBadInput) << path;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "johnson-trace: " + path + ": не удаётся открыть: " + reason + "\n");
  }
}

TEST_F(TraceFixture, CheckNamesEveryUnknownRepeatedAndMissingName) {
  const std::string path =
      Write("data.dat", Records({"a", "1", "2", "b", "3", "4", "c", "5", "6"}));
  const TraceRun run = Run({"--check", "a, x, a", path});
  EXPECT_EQ(run.code, kExitBadInput);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "johnson-trace: --check: нет в таблице: «x»; повторены: «a»; не упомянуты: «b» (#2), "
            "«c» (#3)\n");
}

TEST_F(TraceFixture, SvgNeedsTimesOfZeroOrMore) {
  const std::string path = Write("data.dat", Records({"a", "-1", "2"}));
  const std::string svg = (dir_ / "chart.svg").string();
  const TraceRun run = Run({path, "--svg", svg});
  EXPECT_EQ(run.code, kExitBadInput);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "johnson-trace: --svg " + svg + ": " + kNegativeTimeMessage + "\n");
  EXPECT_FALSE(std::filesystem::exists(svg));
}

struct CheckCase {
  const char* label;
  std::string table;  // CSV
  std::string sequence;
  std::string verdict;  // the report's lines after the sequence that --check gives
};

class CheckVerdict : public TraceFixture, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckVerdict, SequenceAndVerdict) {
  const CheckCase& c = GetParam();
  const TraceRun run = Run({"--check", c.sequence, Write("t.csv", c.table)});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  const size_t check = run.out.find("\nПроверка последовательности:");
  ASSERT_NE(check, std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(check), "\nПроверка последовательности:" + c.verdict) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Trace, CheckVerdict,
    testing::Values(
        // Every row reference up to the last row is a row.
        CheckCase{"RowReferencesToTheLastRow", "a;1;2\nb;3;4\nc;5;6\n", "#3,#2,#1",
                  "\n  c → b → a\n"
                  "  Общее время обработки: 17 ед. времени, по правилу Джонсона: 15 —\n"
                  "  последовательность не оптимальна.\n"
                  "  Отходит от порядка правила на месте 1: здесь №3 «c», по правилу №1 «a».\n"},
        // Two rows of one name differ by their times: swapping them departs at once.
        CheckCase{"DepartureComparesTimes", "a;1;5\na;5;1\n", "#2,#1",
                  "\n  a → a\n"
                  "  Общее время обработки: 11 ед. времени, по правилу Джонсона: 7 —\n"
                  "  последовательность не оптимальна.\n"
                  "  Отходит от порядка правила на месте 1: здесь №2 «a», по правилу №1 «a».\n"},
        CheckCase{"TheRulesOwn", "a;1;5\na;5;1\n", "a, a",
                  "\n  a → a\n"
                  "  Общее время обработки: 7 ед. времени, по правилу Джонсона: 7 —\n"
                  "  последовательность оптимальна.\n"
                  "  Совпадает с последовательностью по правилу Джонсона.\n"}),
    [](const auto& info) { return std::string(info.param.label); });

struct UsageCase {
  const char* label;
  std::vector<std::string> args;
  std::string message;
};

class Usage : public TraceFixture, public testing::WithParamInterface<UsageCase> {};

TEST_P(Usage, MessageAndExitTwo) {
  const TraceRun run = Run(GetParam().args);
  EXPECT_EQ(run.code, kExitUsage);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "johnson-trace: " + GetParam().message + "\nПодробнее: johnson-trace --help\n");
}

INSTANTIATE_TEST_SUITE_P(
    Trace, Usage,
    testing::Values(
        UsageCase{"UnknownOption", {"--jsn"}, "неизвестный параметр «--jsn»"},
        UsageCase{"TwoFiles", {"a.dat", "b.dat"}, "указано больше одного входного файла"},
        UsageCase{"CheckWithoutValue", {"--check"}, "после --check нужно значение"},
        UsageCase{"SvgTwice", {"--svg", "a", "--svg=b"}, "параметр --svg указан дважды"},
        UsageCase{"SvgEmpty", {"--svg="}, "после --svg нужно имя файла"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TraceFixture, HelpAndVersionGoToStdout) {
  const TraceRun help = Run({"--help"});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--csv", "--check", "--svg", "--json", "--help", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_EQ(Run({"--version"}).out, "johnson-trace 1.0\n");
}

// Standard input is read in the data-file format, or as a table with --csv; "--" ends options.
TEST_F(TraceFixture, StandardInputAndOptionEnd) {
  const std::string records = Records({"\xC0", "2", "1", "b", "1", "3"});  // "А"
  const TraceRun data = Run({"-", "--json"}, records);
  EXPECT_EQ(data.code, kExitOk) << data.err;
  EXPECT_NE(data.out.find("\"input\":\"(стандартный ввод)\""), std::string::npos);
  EXPECT_NE(data.out.find("\"sequence\":[{\"position\":1,\"row\":2,\"name\":\"b\"},"
                          "{\"position\":2,\"row\":1,\"name\":\"А\"}]"),
            std::string::npos)
      << data.out;

  const TraceRun csv = Run({"--csv", "--json", "-"}, "\xEF\xBB\xBFИмя;А;В\r\nА;2;1\r\nb;1;3\r\n");
  EXPECT_EQ(csv.code, kExitOk) << csv.err;
  EXPECT_EQ(csv.out, data.out);

  Write("-x.dat", records);
  std::filesystem::current_path(dir_);
  const TraceRun named = Run({"--json", "--", "-x.dat"});
  EXPECT_EQ(named.code, kExitOk) << named.err;
}

// Without a file name the program reads data.dat in the current directory, LF or CR LF, and a
// byte 1A ends the file, as in the window's calculation.
TEST_F(TraceFixture, DefaultFileLineEndsAndEndOfText) {
  Write("data.dat",
        "a\n3\n6\r\nb\r\n5\n2\n\x1A"
        "garbage");
  std::filesystem::current_path(dir_);
  const TraceRun run = Run({});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("data.dat: 2 элемента\n")) << run.out;
}

}  // namespace
