// "data.dat" replaced by something else between the entry and the calculation, or before the
// entry: the program answers at once with the messages it has for a file that cannot be used,
// and the longest line an edit box can write goes through the whole road.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "forms/widgets.h"
#include "tests/ui/windows_fixture.h"

namespace {

class OutsideInputTest : public WindowsTest {
 protected:
  // A watchdog, not a timing: a run that waits on the file would hang instead of failing.
  void SetUp() override {
    WindowsTest::SetUp();
    alarm(60);
  }
  void TearDown() override {
    alarm(0);
    WindowsTest::TearDown();
  }

  // One element entered; then "data.dat" is taken away, as another program could do.
  void EnterOneElementAndRemoveTheFile() {
    ASSERT_TRUE(EnterCount("1").empty());
    ASSERT_TRUE(Add("a", "1", "2").empty());
    std::filesystem::remove("data.dat");
  }

  static QString OnlyText(const std::vector<modal::Seen>& seen) {
    EXPECT_EQ(seen.size(), 1u);
    return seen.empty() ? QString() : seen[0].text;
  }
};

TEST_F(OutsideInputTest, ANamedPipeAtTheCalculationReadsAsAMissingFile) {
  EnterOneElementAndRemoveTheFile();
  ASSERT_EQ(mkfifo("data.dat", 0600), 0);

  EXPECT_EQ(OnlyText(Calculate()), "I/O error 104.");
  EXPECT_EQ(DataFile.State(), TextState::Closed);
  EXPECT_EQ(Grids()[0]->cells().Size(), 3u);  // the headings only
}

TEST_F(OutsideInputTest, ANamedPipeBeforeTheEntryCannotBeCreated) {
  ASSERT_EQ(mkfifo("data.dat", 0600), 0);
  EXPECT_EQ(OnlyText(EnterCount("1")), "Ошибка создания файла");
  EXPECT_FALSE(Form2->BitBtn1->Enabled());
}

TEST_F(OutsideInputTest, ALinkToADeviceAtTheCalculationReadsAsAMissingFile) {
  EnterOneElementAndRemoveTheFile();
  ASSERT_EQ(symlink("/dev/zero", "data.dat"), 0);
  EXPECT_EQ(OnlyText(Calculate()), "I/O error 104.");
}

// 200 MB of name without a line end, taking no disk (a sparse file reads as zero bytes): the
// first line check ends the run with the message for a line too long.
TEST_F(OutsideInputTest, AHugeNameLineEndsInTheLineTooLongMessage) {
  EnterOneElementAndRemoveTheFile();
  { std::ofstream create("data.dat"); }
  ASSERT_EQ(truncate("data.dat", off_t{200} << 20), 0);

  EXPECT_EQ(OnlyText(Calculate()), "Строка файла длиннее 32767 символов.");
  const auto grids = Grids();
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(grids[0]->cells().Size(), 3u);
  EXPECT_TRUE(Form2->BitBtn2->Enabled());
  EXPECT_EQ(DataFile.State(), TextState::Reading);
}

// The longest name a field holds is written as the longest line the reader takes, and comes back
// whole into both grids; the longest time that is no integer gives a shortened conversion error.
TEST_F(OutsideInputTest, TheLongestFieldsGoTheWholeRoad) {
  const std::string longestName(kMaxEditLength, 'N');
  ASSERT_TRUE(EnterCount("2").empty());
  ASSERT_TRUE(Add(longestName + "cut", "3", "5").empty());
  ASSERT_TRUE(Add("b", "1", std::string(kMaxEditLength, '9')).empty());

  const QString failure = OnlyText(Calculate());
  EXPECT_EQ(failure.size(), 400);
  EXPECT_TRUE(failure.startsWith("'999"));
  EXPECT_TRUE(failure.endsWith("9' is not a valid integer value."));
  EXPECT_EQ(Cell(Grids()[0], 0, 1), longestName);
  EXPECT_EQ(Cell(Grids()[0], 2, 2), std::string(kMaxEditLength, '9'));
}

}  // namespace
