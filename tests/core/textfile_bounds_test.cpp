// What the data file may cost whatever has taken its place: only a regular file is opened, at
// once, and one line costs at most TextBinding::kMaxLineLength bytes.
#include "core/textfile.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/sysutils.h"
#include "tests/core/textfile_fixture.h"

namespace {

constexpr size_t kBound = TextBinding::kMaxLineLength;

// Something other than a regular file under the data file's name. Made in the test's own
// directory; a socket stays bound (and so openable by name) while the fixture holds it.
struct KindCase {
  const char* name;
  std::function<bool(const std::string& path, int* keep)> make;
};

void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

bool MakeFifo(const std::string& path, int*) {
  return mkfifo(path.c_str(), 0600) == 0;
}
bool MakeDeviceLink(const std::string& path, int*) {
  return symlink("/dev/zero", path.c_str()) == 0;
}
bool MakeDirectory(const std::string& path, int*) {
  return mkdir(path.c_str(), 0700) == 0;
}
bool MakeSocket(const std::string& path, int* keep) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  *keep = socket(AF_UNIX, SOCK_STREAM, 0);
  return *keep >= 0 && bind(*keep, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
         listen(*keep, 1) == 0;
}

class NotARegularFile : public TextFileTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  void SetUp() override {
    TextFileTest::SetUp();
    // A watchdog, not a timing: an opening that waits would hang the test run instead of failing.
    alarm(30);
  }
  void TearDown() override {
    alarm(0);
    if (keep_ >= 0) close(keep_);
    TextFileTest::TearDown();
  }
  int keep_ = -1;
};

TEST_P(NotARegularFile, IsRefusedAtOnceLikeADirectory) {
  ASSERT_TRUE(GetParam().make(path_, &keep_)) << std::strerror(errno);
  const int before = OpenDescriptorCount();
  binding_.Bind(path_);
  for (bool for_writing : {true, false}) {
    SCOPED_TRACE(for_writing ? "CreateNew" : "OpenRead");
    for_writing ? binding_.CreateNew() : binding_.OpenRead();
    EXPECT_EQ(TextBinding::TakeIoResult(), 5);
    EXPECT_EQ(binding_.State(), TextState::Closed);
    EXPECT_EQ(OpenDescriptorCount(), before);
  }
  // What the calculation sees: the first line read reports 104, as for a missing file.
  std::string text;
  binding_.ReadText(text);
  binding_.SkipLine();
  EXPECT_EQ(TextBinding::TakeIoResult(), 104);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile,
                         ::testing::Values(KindCase{"fifo", MakeFifo},
                                           KindCase{"link_to_dev_zero", MakeDeviceLink},
                                           KindCase{"socket", MakeSocket},
                                           KindCase{"directory", MakeDirectory}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, ALinkToARegularFileIsStillOpened) {
  const std::string target = dir_ + "/elsewhere.dat";
  PutFile(target, "AB\r\n");
  ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
  binding_.Bind(path_);
  binding_.OpenRead();
  std::string text;
  binding_.ReadText(text);
  EXPECT_EQ(text, "AB");
  binding_.CreateNew();
  binding_.WriteText("CD");
  binding_.CloseFile();
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
  EXPECT_EQ(FileBytes(target), "CD");
}

// Lines around the bound, read by ReadText then SkipLine each: the texts read, and the code that
// is pending at the end.
struct BoundCase {
  const char* name;
  std::string file;
  std::vector<std::string> texts;
  int code;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << c.name;
}

class LineBound : public TextFileTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(LineBound, LongestLineReadsWholeOneByteMoreStopsTheFile) {
  const BoundCase& c = GetParam();
  PutFile(path_, c.file);
  binding_.Bind(path_);
  binding_.OpenRead();
  std::string text;
  for (size_t i = 0; i < c.texts.size(); ++i) {
    binding_.ReadText(text);
    EXPECT_EQ(text, c.texts[i]) << "line " << i;
    binding_.SkipLine();
  }
  EXPECT_EQ(TextBinding::TakeIoResult(), c.code);
  // After a refused line the file counts as ended: nothing more is read, nothing more stored.
  if (c.code != 0) {
    EXPECT_TRUE(binding_.AtEndOfFile());
    binding_.ReadText(text);
    binding_.SkipLine();
    EXPECT_EQ(text, "");
    EXPECT_EQ(TextBinding::TakeIoResult(), 0);
  }
}

const std::string kLongest(kBound, 'n');
const std::string kCyrillicLongest(kBound, '\xC6');  // "Ж" in Windows-1251

std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineBound,
    ::testing::Values(
        BoundCase{"longest_then_more", kLongest + "\r\n5\r\n", {kLongest, "5"}, 0},
        BoundCase{"longest_cyrillic", kCyrillicLongest + "\r\n", {Repeat("Ж", kBound)}, 0},
        BoundCase{"longest_at_end_of_file", kLongest, {kLongest, ""}, 0},
        BoundCase{"longest_before_lf", kLongest + "\n5", {kLongest, "5"}, 0},
        BoundCase{"longest_before_eof_byte", kLongest + "\x1A", {kLongest, ""}, 0},
        BoundCase{"one_byte_more", kLongest + "n\r\n5\r\n", {"", ""}, 107},
        BoundCase{"lone_cr_is_a_byte", kLongest + "\rn\r\n5\r\n", {"", ""}, 107},
        BoundCase{"cr_at_end_of_file_is_a_byte", kLongest + "\r", {"", ""}, 107},
        BoundCase{
            "second_line_too_long", "AB\r\n" + kLongest + "nn\r\n5\r\n", {"AB", "", ""}, 107}),
    [](const auto& info) { return std::string(info.param.name); });

// SkipLine alone meets the bound too: skipping a long line costs no more than reading it.
TEST_F(TextFileTest, SkippingAnOverlongLineStopsAtTheBound) {
  PutFile(path_, std::string(kBound, 's') + "\r\n" + std::string(kBound + 1, 't') + "\r\nX\r\n");
  binding_.Bind(path_);
  binding_.OpenRead();
  binding_.SkipLine();
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
  binding_.SkipLine();
  EXPECT_EQ(TextBinding::TakeIoResult(), 107);
  std::string text;
  binding_.ReadText(text);
  EXPECT_EQ(text, "");
  EXPECT_TRUE(binding_.AtEndOfFile());
  // Opening again starts afresh.
  binding_.OpenRead();
  binding_.ReadText(text);
  EXPECT_EQ(text, std::string(kBound, 's'));
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

// A line of 200 MB that takes no disk (a sparse file of zero bytes): the check reports 107 with a
// message of its own; the file is never read to its end.
TEST_F(TextFileTest, HugeLineGivesTheLineTooLongError) {
  PutFile(path_, "");
  ASSERT_EQ(truncate(path_.c_str(), off_t{200} << 20), 0);
  binding_.Bind(path_);
  binding_.OpenRead();
  std::string text;
  binding_.ReadText(text);
  binding_.SkipLine();
  try {
    TextBinding::CheckIo();
    FAIL() << "CheckIo did not throw";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 107);
    EXPECT_EQ(e.Message(), "Строка файла длиннее 32767 символов");
  }
  EXPECT_TRUE(text.empty());
}

}  // namespace
