// The share rule: while a binding writes the file nobody else may open it; while bindings read it
// nobody may write it. A refused opener gets 32 and the file keeps its content.
#include "core/textfile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/core/textfile_fixture.h"

namespace {

// A second process that opens the file through its own binding and holds it until the holder
// goes out of scope. A writer leaves one full buffer (128 bytes of 'w') in the file.
class Holder {
 public:
  Holder(const std::string& path, bool for_writing) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      TextBinding binding;
      binding.Bind(path);
      if (for_writing) {
        binding.CreateNew();
        binding.WriteText(std::string(130, 'w'));
      } else {
        binding.OpenRead();
      }
      const char status = TextBinding::TakeIoResult() == 0 ? 'y' : 'n';
      if (write(ready[1], &status, 1) != 1) _exit(1);
      char ignored;
      while (read(release[0], &ignored, 1) > 0) {  // until the parent closes its end
      }
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char status = 0;
    holding_ = read(ready[0], &status, 1) == 1 && status == 'y';
    close(ready[0]);
  }

  ~Holder() {
    if (pid_ <= 0) return;
    close(release_);
    waitpid(pid_, nullptr, 0);
  }

  bool holding() const { return holding_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

using ShareRule = TextFileTest;

TEST_F(ShareRule, WriterInAnotherProcessExcludesEveryOpener) {
  PutFile(path_, "old\r\n");
  binding_.Bind(path_);
  {
    Holder writer(path_, true);
    ASSERT_TRUE(writer.holding());
    const int before = OpenDescriptorCount();

    binding_.CreateNew();
    EXPECT_EQ(TextBinding::TakeIoResult(), 32);
    EXPECT_EQ(binding_.State(), TextState::Closed);
    binding_.OpenRead();
    EXPECT_EQ(TextBinding::TakeIoResult(), 32);
    EXPECT_EQ(binding_.State(), TextState::Closed);

    EXPECT_EQ(OpenDescriptorCount(), before);
    EXPECT_EQ(FileBytes(path_), std::string(128, 'w'));
  }
  binding_.CreateNew();
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

TEST_F(ShareRule, ReaderInAnotherProcessExcludesWritersOnly) {
  PutFile(path_, "AB\r\n3\r\n5\r\n");
  binding_.Bind(path_);
  Holder reader(path_, false);
  ASSERT_TRUE(reader.holding());

  binding_.CreateNew();
  EXPECT_EQ(TextBinding::TakeIoResult(), 32);
  EXPECT_EQ(binding_.State(), TextState::Closed);
  EXPECT_EQ(FileBytes(path_), "AB\r\n3\r\n5\r\n");  // not truncated by the refused creation

  binding_.OpenRead();
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
  std::string text;
  binding_.ReadText(text);
  EXPECT_EQ(text, "AB");
}

// The rule holds between two bindings of one process as well.
TEST_F(ShareRule, HoldsBetweenBindingsOfOneProcess) {
  TextBinding other;
  other.Bind(path_);
  binding_.Bind(path_);

  binding_.CreateNew();
  binding_.WriteText("AB");
  other.CreateNew();
  EXPECT_EQ(TextBinding::TakeIoResult(), 32);
  other.OpenRead();
  EXPECT_EQ(TextBinding::TakeIoResult(), 32);

  binding_.CloseFile();
  other.OpenRead();
  binding_.OpenRead();
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
  binding_.CreateNew();  // gives up its own read, then meets the other reader
  EXPECT_EQ(TextBinding::TakeIoResult(), 32);
  EXPECT_EQ(binding_.State(), TextState::Closed);
  EXPECT_EQ(FileBytes(path_), "AB");
}

}  // namespace
