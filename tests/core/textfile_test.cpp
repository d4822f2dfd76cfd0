// What TextBinding puts into the file and how it reads lines back.
#include "core/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/textfile_fixture.h"

namespace {

using DataFileWrite = TextFileTest;

void WriteLines(TextBinding& binding, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    binding.WriteText(line);
    binding.EndLine();
  }
}

TEST_F(DataFileWrite, ElementsBecomeCrLfLines) {
  binding_.Bind(path_);
  binding_.CreateNew();
  WriteLines(binding_, {"AB", "3", "5", "CD", "12", "7"});
  binding_.CloseFile();
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
  EXPECT_EQ(binding_.State(), TextState::Closed);
  EXPECT_EQ(FileBytes(path_), "AB\r\n3\r\n5\r\nCD\r\n12\r\n7\r\n");
  EXPECT_EQ(FileBytes(path_).size(), 21u);
}

TEST_F(DataFileWrite, TextIsWrittenInWindows1251AndReadBackInUtf8) {
  const std::vector<std::string> lines = {"А", "Деталь №5", "Ёлка ёж", "  a b  ", "", "€"};
  binding_.Bind(path_);
  binding_.CreateNew();
  WriteLines(binding_, lines);
  binding_.WriteText("✓中");
  binding_.CloseFile();
  EXPECT_EQ(FileBytes(path_),
            "\xC0\r\n\xC4\xE5\xF2\xE0\xEB\xFC \xB9"
            "5\r\n\xA8\xEB\xEA\xE0 \xB8\xE6\r\n  a b  \r\n\r\n"
            "\x88\r\n??");

  binding_.OpenRead();
  std::string text;
  for (const std::string& line : lines) {
    binding_.ReadText(text);
    EXPECT_EQ(text, line);
    binding_.SkipLine();
  }
  binding_.ReadText(text);
  EXPECT_EQ(text, "??");
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

TEST_F(DataFileWrite, CreateNewTruncatesBeforeAnyWrite) {
  PutFile(path_, "old content\r\n");
  binding_.Bind(path_);
  binding_.CreateNew();
  EXPECT_EQ(binding_.State(), TextState::Writing);
  EXPECT_EQ(FileBytes(path_), "");
  binding_.WriteText("new");
  binding_.CloseFile();
  EXPECT_EQ(FileBytes(path_), "new");
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

// The file on disk lags behind by up to 127 bytes: only a full buffer is written before closing.
TEST_F(DataFileWrite, BytesReachTheFileIn128ByteWrites) {
  binding_.Bind(path_);
  binding_.CreateNew();
  binding_.WriteText(std::string(125, 'x'));
  binding_.EndLine();  // 127 bytes, a line end does not write out by itself
  EXPECT_EQ(FileBytes(path_).size(), 0u);
  binding_.WriteText("y");
  EXPECT_EQ(FileBytes(path_).size(), 128u);
  binding_.WriteText(std::string(300, 'z'));  // 428 bytes: three full buffers
  EXPECT_EQ(FileBytes(path_).size(), 384u);
  binding_.CloseFile();
  EXPECT_EQ(FileBytes(path_), std::string(125, 'x') + "\r\ny" + std::string(300, 'z'));
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

// Cyrillic is two bytes in UTF-8 and one in the file: the buffer counts the file's bytes.
TEST_F(DataFileWrite, BufferCountsEncodedBytes) {
  binding_.Bind(path_);
  binding_.CreateNew();
  std::string cyrillic;
  for (int i = 0; i < 127; ++i) cyrillic += "Ж";
  binding_.WriteText(cyrillic);
  EXPECT_EQ(FileBytes(path_).size(), 0u);
  binding_.WriteText("Ж");
  EXPECT_EQ(FileBytes(path_), std::string(128, '\xC6'));
  binding_.CloseFile();
}

TEST_F(DataFileWrite, WriteOutAndCloseWritesTheTail) {
  binding_.Bind(path_);
  binding_.CreateNew();
  binding_.WriteText("AB");
  binding_.EndLine();
  binding_.WriteOutAndClose();
  EXPECT_EQ(binding_.State(), TextState::Closed);
  EXPECT_EQ(FileBytes(path_), "AB\r\n");
  binding_.WriteOutAndClose();  // on a closed binding: nothing, and no code
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

// Rebinding starts over: the open file is let go without writing out the buffer, and no
// descriptor is left behind.
TEST_F(DataFileWrite, BindReleasesTheOpenFile) {
  const int before = OpenDescriptorCount();
  binding_.Bind(path_);
  binding_.CreateNew();
  binding_.WriteText("lost");
  EXPECT_EQ(OpenDescriptorCount(), before + 1);
  binding_.Bind(path_);
  EXPECT_EQ(OpenDescriptorCount(), before);
  EXPECT_EQ(binding_.State(), TextState::Closed);
  EXPECT_EQ(FileBytes(path_), "");

  binding_.OpenRead();
  binding_.Bind(path_);
  EXPECT_EQ(OpenDescriptorCount(), before);

  binding_.CreateNew();  // no lock of the old descriptor stands in the way
  EXPECT_EQ(binding_.State(), TextState::Writing);
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

TEST_F(DataFileWrite, BindKeepsThePendingCode) {
  binding_.CloseFile();  // 103
  binding_.Bind(path_);
  EXPECT_EQ(PendingIoError, 103);
}

// Opening an open binding closes it first, writing out what was buffered.
TEST_F(DataFileWrite, ReopeningClosesFirst) {
  binding_.Bind(path_);
  binding_.CreateNew();
  WriteLines(binding_, {"AB", "3"});
  binding_.OpenRead();
  EXPECT_EQ(binding_.State(), TextState::Reading);
  std::string text;
  binding_.ReadText(text);
  EXPECT_EQ(text, "AB");

  const int before = OpenDescriptorCount();
  binding_.CreateNew();
  EXPECT_EQ(binding_.State(), TextState::Writing);
  EXPECT_EQ(OpenDescriptorCount(), before);
  EXPECT_EQ(FileBytes(path_), "");
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

// A name longer than 259 bytes is kept cut but opens nothing, since the cut name is another file.
TEST_F(DataFileWrite, OverlongOrNulNameOpensNothing) {
  const std::string long_name = dir_ + "/" + std::string(300 - dir_.size(), 'n');
  binding_.Bind(long_name);
  EXPECT_EQ(binding_.Name(), long_name.substr(0, 259));
  binding_.CreateNew();
  EXPECT_EQ(TextBinding::TakeIoResult(), 3);
  EXPECT_EQ(binding_.State(), TextState::Closed);

  std::string cyrillic_name = dir_ + "/";
  while (cyrillic_name.size() < 300) cyrillic_name += "Ж";
  binding_.Bind(cyrillic_name);
  EXPECT_LE(binding_.Name().size(), 259u);
  EXPECT_EQ(binding_.Name(), cyrillic_name.substr(0, binding_.Name().size()));
  EXPECT_EQ(binding_.Name().back(), "Ж"[1]);  // cut between characters

  binding_.Bind(path_ + std::string(1, '\0') + "x");
  binding_.CreateNew();
  EXPECT_EQ(TextBinding::TakeIoResult(), 3);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// Reading: each case is a file's bytes and the texts read from it by ReadText, SkipLine in turn.
struct ReadCase {
  const char* name;
  std::string file;
  std::vector<std::string> texts;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class DataFileRead : public TextFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(DataFileRead, ReadsTextsLineByLine) {
  const ReadCase& c = GetParam();
  PutFile(path_, c.file);
  binding_.Bind(path_);
  binding_.OpenRead();
  std::string text = "stale";
  for (size_t i = 0; i < c.texts.size(); ++i) {
    binding_.ReadText(text);
    EXPECT_EQ(text, c.texts[i]) << "line " << i;
    binding_.SkipLine();
  }
  // Past the end every text is empty, and no error comes of it.
  for (int i = 0; i < 3; ++i) {
    binding_.ReadText(text);
    EXPECT_EQ(text, "");
    binding_.SkipLine();
  }
  EXPECT_TRUE(binding_.AtEndOfFile());
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

const std::string k127(127, 'a');
const std::string k255(255, 'b');
const std::string k300(300, 'c');

INSTANTIATE_TEST_SUITE_P(
    Rules, DataFileRead,
    ::testing::Values(
        ReadCase{"crlf_lines", "AB\r\n3\r\n5\r\n", {"AB", "3", "5"}},
        ReadCase{"bare_lf", "AB\n3\n", {"AB", "3"}},
        ReadCase{"lone_cr_dropped", "A\rB\r\nC", {"AB", "C"}},
        ReadCase{"cr_cr_lf", "A\r\r\nB", {"A", "B"}}, ReadCase{"cr_at_end_of_file", "AB\r", {"AB"}},
        ReadCase{"no_final_line_end", "AB\r\n3", {"AB", "3"}}, ReadCase{"empty_file", "", {""}},
        ReadCase{"empty_lines", "\r\n\n\r\nX", {"", "", "", "X"}},
        ReadCase{"blanks_kept", "  a b  \r\n", {"  a b  "}},
        ReadCase{"eof_byte_inside_line",
                 "AB\x1A"
                 "CD\r\nEF\r\n",
                 {"AB", ""}},
        ReadCase{"eof_byte_starts_line", "AB\r\n\x1A\r\nCD\r\n", {"AB", ""}},
        ReadCase{"cr_before_eof_byte",
                 "A\r\x1A"
                 "B",
                 {"A", ""}},
        ReadCase{
            "windows1251_decoded", "\xC0\xE1\r\n\xA8\xB8\xB9\r\n\x98", {"Аб", "Ёё№", "\uFFFD"}},
        ReadCase{"short_file", "AB\r\n3\r\n", {"AB", "3", "", "", "", ""}},
        ReadCase{"line_of_255", k255 + "\r\nX", {k255, "X"}},
        ReadCase{"line_of_300", k300 + "\r\n" + k255, {k300, k255}},
        // Line ends that straddle the 128-byte pieces the file is read in.
        ReadCase{"crlf_split_by_piece", k127 + "\r\nX\r\n", {k127, "X"}},
        ReadCase{"lone_cr_ends_piece", k127 + "\rY\r\n", {k127 + "Y"}},
        ReadCase{"cr_ends_piece_then_eof_byte", k127 + "\r\x1A", {k127, ""}},
        ReadCase{"cr_ends_piece_and_file", k127 + "\r", {k127}},
        ReadCase{"lf_starts_piece", std::string(128, 'd') + "\nX", {std::string(128, 'd'), "X"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, ReadTextLeavesTheLineEndUnread) {
  PutFile(path_, "AB\r\n3\r\n");
  binding_.Bind(path_);
  binding_.OpenRead();
  std::string text;
  binding_.ReadText(text);
  EXPECT_EQ(text, "AB");
  binding_.ReadText(text);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(binding_.AtEndOfFile());
  binding_.SkipLine();
  binding_.ReadText(text);
  EXPECT_EQ(text, "3");
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

TEST_F(TextFileTest, SkipLineDropsAWholeLineButStopsBeforeEofByte) {
  PutFile(path_, "first\rline\r\nsecond\nthird\x1A\r\nfourth\r\n");
  binding_.Bind(path_);
  binding_.OpenRead();
  std::string text;
  binding_.SkipLine();
  binding_.ReadText(text);
  EXPECT_EQ(text, "second");
  binding_.SkipLine();
  binding_.SkipLine();  // stops before the 1A
  EXPECT_TRUE(binding_.AtEndOfFile());
  binding_.SkipLine();
  binding_.ReadText(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(TextBinding::TakeIoResult(), 0);
}

TEST_F(TextFileTest, AtEndOfFileOnlyOnceAReadHitTheEnd) {
  PutFile(path_, "AB\r\n3");
  binding_.Bind(path_);
  EXPECT_FALSE(binding_.AtEndOfFile());
  binding_.OpenRead();
  std::string text;
  binding_.ReadText(text);
  binding_.SkipLine();
  EXPECT_FALSE(binding_.AtEndOfFile());
  binding_.ReadText(text);
  EXPECT_EQ(text, "3");
  EXPECT_TRUE(binding_.AtEndOfFile());
  binding_.CloseFile();
  EXPECT_FALSE(binding_.AtEndOfFile());
  binding_.OpenRead();
  EXPECT_FALSE(binding_.AtEndOfFile());
}

}  // namespace
