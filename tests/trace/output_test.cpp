// What johnson-trace writes never costs the user data or hides a failure: standard output that
// cannot be written is one message and exit status 1; the chart never replaces the input or the
// report and replaces its own file whole or not at all.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

#include "trace_fixture.h"

namespace {

constexpr const char* kFourElements =
    "a\r\n3\r\n6\r\nb\r\n5\r\n2\r\nc\r\n1\r\n2\r\nd\r\n7\r\n5\r\n";

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A signal's disposition for the length of a test.
class SignalDisposition {
 public:
  SignalDisposition(int signal, void (*handler)(int)) : signal_(signal) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_, &action, &saved_);
  }
  ~SignalDisposition() { sigaction(signal_, &saved_, nullptr); }

 private:
  int signal_;
  struct sigaction saved_ {};
};

class TraceOutput : public TraceFixture {
 protected:
  // Runs as main does, standard output on out_fd.
  TraceRun RunTo(int out_fd, const std::vector<std::string>& args, int in_fd = -1) {
    std::ostringstream err;
    TraceRun run;
    run.code = RunTraceOnDescriptors(args, in_fd, out_fd, err, nullptr);
    run.err = err.str();
    return run;
  }
};

struct WriteCase {
  const char* label;
  std::vector<std::string> args;  // "DATA" stands for the data file
};

class FailedWrite : public TraceOutput, public testing::WithParamInterface<WriteCase> {
 protected:
  std::vector<std::string> Args() {
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args)
      if (arg == "DATA") arg = Write("data.dat", kFourElements);
    return args;
  }
};

TEST_P(FailedWrite, FullDeviceIsOneMessageAndExitOne) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  const TraceRun run = RunTo(full, Args());
  close(full);
  EXPECT_EQ(run.code, kExitWriteFailed);
  EXPECT_EQ(run.err,
            "johnson-trace: стандартный вывод: не удаётся записать: на устройстве не осталось "
            "места\n");
}

// With SIGPIPE ignored a pipe without reader is a write error like the others; with the usual
// disposition the signal ends the process, as for any command-line program.
TEST_P(FailedWrite, PipeWithoutReaderWhileSigpipeIsIgnored) {
  const SignalDisposition ignored(SIGPIPE, SIG_IGN);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  const TraceRun run = RunTo(ends[1], Args());
  close(ends[1]);
  EXPECT_EQ(run.code, kExitWriteFailed);
  EXPECT_EQ(run.err,
            "johnson-trace: стандартный вывод: не удаётся записать: канал закрыт читающей "
            "стороной\n");
}

INSTANTIATE_TEST_SUITE_P(Trace, FailedWrite,
                         testing::Values(WriteCase{"Report", {"DATA"}},
                                         WriteCase{"Json", {"--json", "DATA"}},
                                         WriteCase{"Help", {"--help"}},
                                         WriteCase{"Version", {"--version"}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TraceOutput, WholeReportReachesADescriptor) {
  const std::string data = Write("data.dat", kFourElements);
  const std::string report = (dir_ / "report.txt").string();
  const int out = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(out, 0);
  const TraceRun run = RunTo(out, {data});
  close(out);
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(Contents(report), Run({data}).out);
}

struct GuardCase {
  const char* label;
  std::vector<std::string> args;  // after the fixture's files are made, run in the scratch folder
  std::string target;             // as the message names it
  std::string refusal;
};

const std::string kInput =
    "это входной файл, диаграмма записалась бы поверх данных; укажите "
    "другой файл";
const std::string kReport =
    "это тот же файл, что и стандартный вывод, куда идёт отчёт; укажите "
    "другой файл";

class ChartGuard : public TraceOutput, public testing::WithParamInterface<GuardCase> {};

// The input, under any of its names, and the file the report goes to are refused before
// anything is written; both stay as they were.
TEST_P(ChartGuard, RefusedAndNothingChanged) {
  const GuardCase& c = GetParam();
  Write("data.dat", kFourElements);
  Write("t.csv", "a;1;2\nb;3;4\n");
  std::filesystem::current_path(dir_);
  ASSERT_EQ(symlink("data.dat", "link.svg"), 0);
  ASSERT_EQ(link("data.dat", "hard.svg"), 0);
  const int out = open("report.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int in = open("data.dat", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(out, 0);
  std::vector<std::string> args = c.args;
  for (std::string& arg : args)
    if (arg == "/dev/fd/OUT") arg = "/dev/fd/" + std::to_string(out);
  const TraceRun run = RunTo(out, args, in);
  close(out);
  close(in);
  EXPECT_EQ(run.code, kExitBadInput);
  std::string target = c.target;
  if (target == "/dev/fd/OUT") target = "/dev/fd/" + std::to_string(out);
  EXPECT_EQ(run.err, "johnson-trace: --svg " + target + ": " + c.refusal + "\n");
  EXPECT_EQ(Contents("data.dat"), kFourElements);
  EXPECT_EQ(Contents("t.csv"), "a;1;2\nb;3;4\n");
  EXPECT_EQ(Contents("report.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Trace, ChartGuard,
    testing::Values(
        GuardCase{"DefaultInput", {"--svg", "data.dat"}, "data.dat", kInput},
        GuardCase{"InputByAnotherPath", {"data.dat", "--svg=./data.dat"}, "./data.dat", kInput},
        GuardCase{"LinkToInput", {"--svg", "link.svg"}, "link.svg", kInput},
        GuardCase{"HardLinkToInput", {"--svg", "hard.svg"}, "hard.svg", kInput},
        GuardCase{"TableTwice", {"--svg", "t.csv", "t.csv"}, "t.csv", kInput},
        GuardCase{"StandardInput", {"-", "--svg", "data.dat"}, "data.dat", kInput},
        GuardCase{"StandardOutputByDescriptor", {"--svg", "/dev/fd/OUT"}, "/dev/fd/OUT", kReport},
        GuardCase{"StandardOutputByName", {"--svg", "report.txt"}, "report.txt", kReport}),
    [](const auto& info) { return std::string(info.param.label); });

// A chart that cannot be written whole (here: past a file-size limit) leaves the old file as it
// was and no temporary file behind.
TEST_F(TraceOutput, FailedChartLeavesTheOldFile) {
  const std::string data = Write("data.dat", kFourElements);
  const std::string chart = Write("chart.svg", "old chart");
  {
    const SignalDisposition ignored(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1024;  // the chart of four elements takes some 5 KB
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const TraceRun run = Run({data, "--svg", chart});
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(run.code, kExitBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "johnson-trace: --svg " + chart + ": не удаётся записать: файл слишком велик\n");
  }
  EXPECT_EQ(Contents(chart), "old chart");
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".johnson-trace")) << entry.path();
}

// A chart replaces the old file whole, with its permissions; through a symbolic link it replaces
// the file the link names, and the link stays.
TEST_F(TraceOutput, ChartReplacesTheFileKeepingModeAndLink) {
  const std::string data = Write("data.dat", kFourElements);
  const std::string chart = Write("chart.svg", "old chart");
  ASSERT_EQ(chmod(chart.c_str(), 0640), 0);
  const std::string link = (dir_ / "link.svg").string();
  ASSERT_EQ(symlink("chart.svg", link.c_str()), 0);

  const TraceRun run = Run({data, "--svg", link});
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_NE(Contents(chart).find("<svg"), std::string::npos) << Contents(chart);
  struct stat st {};
  ASSERT_EQ(stat(chart.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_NE(run.out.find("Диаграмма Ганта записана в файл " + link + "."), std::string::npos);
}

TEST_F(TraceOutput, ChartIntoAFolderOrAMissingFolderIsRefused) {
  const std::string data = Write("data.dat", kFourElements);
  const std::string missing = (dir_ / "no" / "chart.svg").string();
  const struct {
    std::string target, message;
  } cases[] = {{dir_.string(), "это каталог, а не файл"},
               {missing, "не удаётся создать файл: нет такого файла или каталога"}};
  for (const auto& c : cases) {
    const TraceRun run = Run({data, "--svg", c.target});
    EXPECT_EQ(run.code, kExitBadInput);
    EXPECT_EQ(run.err, "johnson-trace: --svg " + c.target + ": " + c.message + "\n");
  }
}

}  // namespace
