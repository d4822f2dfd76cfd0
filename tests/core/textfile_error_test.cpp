// The pending I/O error: which codes TextBinding stores, how they are taken, and the failures of
// the operating system's files (missing, denied, held by another process, disk full).
#include "core/textfile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

#include "core/sysutils.h"
#include "tests/core/textfile_fixture.h"

namespace {

using PendingError = TextFileTest;

TEST_F(PendingError, MissingFileThenReadGivesTheLastCode) {
  binding_.Bind(path_);
  binding_.OpenRead();
  EXPECT_EQ(PendingIoError, 2);
  EXPECT_EQ(binding_.State(), TextState::Closed);
  std::string text = "stale";
  binding_.ReadText(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(PendingIoError, 104);
  try {
    TextBinding::CheckIo();
    FAIL() << "CheckIo did not throw";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 104);
    EXPECT_EQ(e.Message(), "I/O error 104");
  }
  EXPECT_EQ(PendingIoError, 0);
  EXPECT_NO_THROW(TextBinding::CheckIo());
}

TEST_F(PendingError, TakenOnceAndNeverClearedBySuccess) {
  binding_.Bind(path_);
  binding_.OpenRead();  // 2
  binding_.CreateNew();
  binding_.WriteText("AB");
  binding_.CloseFile();
  EXPECT_EQ(TextBinding::TakeIoResult(), 2);
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
  EXPECT_EQ(FileBytes(path_), "AB");
}

TEST_F(PendingError, EachThreadHasItsOwn) {
  binding_.CloseFile();  // 103 on this thread
  int other = -1;
  std::thread([&other] {
    TextBinding binding;
    binding.CreateNew();  // 102 on that thread
    other = TextBinding::TakeIoResult();
  }).join();
  EXPECT_EQ(other, 102);
  EXPECT_EQ(TextBinding::TakeIoResult(), 103);
}

// Operations on a binding in the wrong state: each stores its code and changes nothing.
struct MisuseCase {
  const char* name;
  TextState state;
  std::function<void(TextBinding&)> operation;
  int code;
};

void PrintTo(const MisuseCase& c, std::ostream* os) {
  *os << c.name;
}

class Misuse : public TextFileTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(Misuse, StoresTheCode) {
  const MisuseCase& c = GetParam();
  PutFile(path_, "AB\r\n");
  if (c.state != TextState::Unbound) binding_.Bind(path_);
  if (c.state == TextState::Reading) binding_.OpenRead();
  if (c.state == TextState::Writing) binding_.CreateNew();
  ASSERT_EQ(binding_.State(), c.state);
  ASSERT_EQ(TextBinding::TakeIoResult(), 0);

  PendingIoError = 999;  // the failure replaces what was pending

  c.operation(binding_);
  EXPECT_EQ(TextBinding::TakeIoResult(), c.code);
  EXPECT_EQ(binding_.State(), c.state);
  binding_.WriteOutAndClose();
  EXPECT_EQ(FileBytes(path_), c.state == TextState::Writing ? "" : "AB\r\n");
}

void Create(TextBinding& b) {
  b.CreateNew();
}
void OpenForReading(TextBinding& b) {
  b.OpenRead();
}
void Write(TextBinding& b) {
  b.WriteText("X");
}
void WriteEmpty(TextBinding& b) {
  b.WriteText("");
}
void LineEnd(TextBinding& b) {
  b.EndLine();
}
void Read(TextBinding& b) {
  std::string text = "stale";
  b.ReadText(text);
  EXPECT_EQ(text, "");
}
void Skip(TextBinding& b) {
  b.SkipLine();
}
void Close(TextBinding& b) {
  b.CloseFile();
}

INSTANTIATE_TEST_SUITE_P(
    TextBinding, Misuse,
    ::testing::Values(MisuseCase{"create_unbound", TextState::Unbound, Create, 102},
                      MisuseCase{"open_read_unbound", TextState::Unbound, OpenForReading, 102},
                      MisuseCase{"close_unbound", TextState::Unbound, Close, 103},
                      MisuseCase{"close_closed", TextState::Closed, Close, 103},
                      MisuseCase{"line_end_unbound", TextState::Unbound, LineEnd, 103},
                      MisuseCase{"line_end_closed", TextState::Closed, LineEnd, 103},
                      MisuseCase{"line_end_reading", TextState::Reading, LineEnd, 105},
                      MisuseCase{"write_unbound", TextState::Unbound, Write, 105},
                      MisuseCase{"write_closed", TextState::Closed, Write, 105},
                      MisuseCase{"write_reading", TextState::Reading, Write, 105},
                      MisuseCase{"write_empty_closed", TextState::Closed, WriteEmpty, 105},
                      MisuseCase{"read_unbound", TextState::Unbound, Read, 104},
                      MisuseCase{"read_closed", TextState::Closed, Read, 104},
                      MisuseCase{"read_writing", TextState::Writing, Read, 104},
                      MisuseCase{"skip_closed", TextState::Closed, Skip, 104},
                      MisuseCase{"skip_writing", TextState::Writing, Skip, 104}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PendingError, DirectoryNamedLikeTheFileIsDenied) {
  ASSERT_TRUE(std::filesystem::create_directory(path_));
  const int before = OpenDescriptorCount();
  binding_.Bind(path_);
  binding_.CreateNew();
  EXPECT_EQ(TextBinding::TakeIoResult(), 5);
  EXPECT_EQ(binding_.State(), TextState::Closed);
  binding_.OpenRead();
  EXPECT_EQ(TextBinding::TakeIoResult(), 5);
  EXPECT_EQ(binding_.State(), TextState::Closed);
  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(PendingError, MissingFolderOrFileAsFolder) {
  binding_.Bind(dir_ + "/missing/data.dat");
  binding_.CreateNew();
  EXPECT_EQ(TextBinding::TakeIoResult(), 2);
  PutFile(path_, "");
  binding_.Bind(path_ + "/data.dat");
  binding_.OpenRead();
  EXPECT_EQ(TextBinding::TakeIoResult(), 3);
}

// A full disk: under a file-size limit of zero every write out fails (EFBIG, reported as 101 like
// ENOSPC). The data file must be a regular file, so no full-disk device can stand in for it.
// SIGXFSZ is ignored meanwhile, so that the test's own output, when it goes to a file, cannot end
// the process.
class DiskFull : public TextFileTest {
 protected:
  void SetUp() override {
    TextFileTest::SetUp();
    binding_.Bind(path_);
    binding_.CreateNew();
    ASSERT_EQ(TextBinding::TakeIoResult(), 0);
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    limited_ = true;
  }

  void TearDown() override {
    if (limited_) setrlimit(RLIMIT_FSIZE, &saved_);
    if (old_handler_ != SIG_ERR) signal(SIGXFSZ, old_handler_);
    TextFileTest::TearDown();
  }

  rlimit saved_{};
  sighandler_t old_handler_ = SIG_ERR;
  bool limited_ = false;
};

TEST_F(DiskFull, FullBufferFailsAndTheRestOfTheTextIsDropped) {
  binding_.WriteText(std::string(127, 'x'));
  EXPECT_EQ(PendingIoError, 0);
  binding_.WriteText(std::string(200, 'y'));
  EXPECT_EQ(TextBinding::TakeIoResult(), 101);
  binding_.CloseFile();  // nothing left to write out
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
  EXPECT_EQ(binding_.State(), TextState::Closed);
}

TEST_F(DiskFull, CloseThatCannotWriteOutKeepsTheFileOpen) {
  binding_.WriteText("AB");
  binding_.EndLine();
  binding_.CloseFile();
  EXPECT_EQ(TextBinding::TakeIoResult(), 101);
  EXPECT_EQ(binding_.State(), TextState::Writing);
  binding_.CloseFile();  // the buffer was dropped: this close succeeds
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
  EXPECT_EQ(binding_.State(), TextState::Closed);
}

TEST_F(DiskFull, ReopeningStoresTheWriteOutFailureAndGoesOn) {
  binding_.WriteText("AB");
  binding_.OpenRead();
  EXPECT_EQ(TextBinding::TakeIoResult(), 101);
  EXPECT_EQ(binding_.State(), TextState::Reading);
}

TEST_F(DiskFull, WriteOutAndCloseClosesAnyway) {
  const int open = OpenDescriptorCount();
  binding_.WriteText("AB");
  binding_.WriteOutAndClose();
  EXPECT_EQ(TextBinding::TakeIoResult(), 101);
  EXPECT_EQ(binding_.State(), TextState::Closed);
  EXPECT_EQ(OpenDescriptorCount(), open - 1);
}

// A file-size limit raises SIGXFSZ, which by default ends the process. Under a limit of one
// buffer, in a child process with the signal at its default action: the program survives and
// reports a full disk.
TEST_F(TextFileTest, FileSizeLimitIsReportedNotFatal) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{128, 128};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    TextBinding binding;
    binding.Bind(path_);
    binding.CreateNew();
    binding.WriteText(std::string(200, 'x'));  // 128 reach the file, 72 wait
    if (TextBinding::TakeIoResult() != 0) _exit(11);
    binding.CloseFile();
    if (TextBinding::TakeIoResult() != 101) _exit(12);
    if (binding.State() != TextState::Writing) _exit(13);
    binding.CloseFile();
    if (TextBinding::TakeIoResult() != 0 || binding.State() != TextState::Closed) _exit(14);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileBytes(path_), std::string(128, 'x'));
}

}  // namespace
