/*
 * Checks the texts that go with a Gantt chart: the label on a bar, the title line and the long
 * description. Tables of cases drive the label and title tests. Plain tests add sequences of up to
 * 9999 names, whose expected texts are built in loops. Results are compared with exact strings or,
 * where only a limit matters, measured again with EstimatedTextWidth and CharacterCount. Widths
 * must be estimated with the font size and face the text is made for: regular for labels, bold for
 * titles.
 */
#include "trace/gantt_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace/svg_text.h"

namespace {

// One character but three bytes in UTF-8, so the tests cut it off by its size() and count it with
// CharacterCount.
const std::string kEllipsis = "…";
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

size_t Characters(const std::string& text) {
  return CharacterCount(text);
}

// What a bar shows against its width: the whole name, the name shortened with "…", the row
// number, or nothing.
enum class Shown { kWhole, kShortened, kRow, kNothing };

struct LabelCase {
  const char* label;
  std::string name;
  // Rows of 0 or less are not shown. At 40 px "Вал…" (41.3) is too wide and a short row number
  // would fit, yet the cases with rows 0 and -5 expect an empty label.
  int32_t row;
  double barWidth;
  Shown shown;
  // A kWhole case must fill this in, because its label is compared with it a second time in the
  // switch. When it is empty for kShortened or kRow, only the form of the label is checked.
  std::string text;  // the exact label, where the case pins it
};

class BarLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(BarLabelTest, ShowsAsMuchAsFits) {
  const LabelCase& c = GetParam();
  const std::string label = BarLabel(c.name, c.row, c.barWidth);
  // For kNothing the empty text is itself the expected label, so it has to be compared too.
  if (!c.text.empty() || c.shown == Shown::kNothing) {
    EXPECT_EQ(label, c.text);
  }
  // An empty label takes no room. Without this condition the padding alone would be held against
  // bars such as the one 3 px wide.
  if (!label.empty()) {
    EXPECT_LE(EstimatedTextWidth(label, kLabelFontSize, FontFace::kRegular) + kLabelPadding,
              c.barWidth)
        << "the label overflows its bar: " << label;
  }
  switch (c.shown) {
    case Shown::kWhole:
      EXPECT_EQ(label, c.text);
      break;
    case Shown::kShortened: {
      // Must stop the test on failure: for a label shorter than the three bytes of "…" the
      // subtraction below would wrap around.
      ASSERT_TRUE(label.ends_with(kEllipsis)) << label;
      const std::string head = label.substr(0, label.size() - kEllipsis.size());
      // Compares bytes with the original name, so a kShortened case needs a name whose shown part
      // has no replaced characters.
      EXPECT_TRUE(c.name.starts_with(head)) << label;
      // Room alone does not decide: at 36 px "Ва…" (33.6) would fit, but two characters are too
      // few and "№12" (33.7) is expected.
      EXPECT_GE(Characters(head), kMinShortenedCharacters) << label;
      // At 48 px "Вал …" (45.1) would fit, but the blank is dropped and "Вал…" remains.
      EXPECT_FALSE(head.ends_with(" ")) << label;
      break;
    }
    case Shown::kRow:
      EXPECT_EQ(label, "№" + std::to_string(c.row));
      break;
    case Shown::kNothing:
      break;
  }
}

// The room the chart's 12 px labels take in DejaVu Sans, padding included: "Вал ведущий" 89.8 px,
// "Вал в…" 52.1, "Вал …" 45.1, "Вал…" 41.3, "№12" 33.7, "Ва…" 33.6, "Ось" 29.1, "№3" 26.1,
// "№9999" 49.0.
INSTANTIATE_TEST_SUITE_P(
    Widths, BarLabelTest,
    testing::Values(
        LabelCase{"WholeNameInAWideBar", "Вал ведущий", 12, 200, Shown::kWhole, "Вал ведущий"},
        LabelCase{"WholeNameJustFits", "Вал ведущий", 12, 90, Shown::kWhole, "Вал ведущий"},
        LabelCase{"ShortenedWhenTheWholeDoesNotFit", "Вал ведущий", 12, 80, Shown::kShortened, ""},
        LabelCase{"ShortenedWithoutTheBlankBeforeTheEllipsis", "Вал ведущий", 12, 48,
                  Shown::kShortened, "Вал…"},
        LabelCase{"RowWhenTooFewCharactersWouldShow", "Вал ведущий", 12, 36, Shown::kRow, ""},
        LabelCase{"NothingWhenNotEvenTheRowFits", "Вал ведущий", 12, 30, Shown::kNothing, ""},
        LabelCase{"ShortNameWhole", "Ось", 3, 30, Shown::kWhole, "Ось"},
        LabelCase{"ShortNameIsNeverCutBelowThreeCharacters", "Ось", 3, 28, Shown::kRow, ""},
        LabelCase{"FourDigitRow", "", 9999, 50, Shown::kRow, ""},
        LabelCase{"FourDigitRowTooWide", "", 9999, 48, Shown::kNothing, ""},
        LabelCase{"EmptyNameShowsItsRow", "", 7, 40, Shown::kRow, ""},
        LabelCase{"EmptyNameInANarrowBar", "", 7, 20, Shown::kNothing, ""},
        LabelCase{"NoRowKnown", "Вал ведущий", 0, 40, Shown::kNothing, ""},
        LabelCase{"NegativeRowIsNotShown", "Вал ведущий", -5, 40, Shown::kNothing, ""},
        LabelCase{"NarrowerThanThePadding", "x", 1, 3, Shown::kNothing, ""},
        LabelCase{"HostileNameMadeSafe", "a<\x01\xff&b", 1, 200, Shown::kWhole,
                  "a<" + kReplacement + kReplacement + "&b"},
        LabelCase{"HugeNameShortened", std::string(100000, 'n'), 1, 300, Shown::kShortened, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// The title line is as wide as the chart leaves it.
constexpr double kTitleWidth = 1060;
constexpr double kTitleFont = 15;

// The views borrow the strings, so the vector passed in must outlive every use of the result.
std::vector<std::string_view> Views(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

struct TitleCase {
  const char* label;
  std::vector<std::string> names;
  int64_t makespan;
  std::string title;
};

class ChartTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(ChartTitleTest, EndsAfterAWholeName) {
  const TitleCase& c = GetParam();
  EXPECT_EQ(ChartTitle(Views(c.names), c.makespan, kTitleWidth, kTitleFont), c.title);
}

// std::string(count, char) cannot do this for Cyrillic, where one letter takes two bytes.
std::string Repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The list is a prefix of the sequence: "Втулка" is short but is left out, because the name before
// it does not fit. The last two cases differ only in the third name "a". It makes room for ", …"
// necessary, and the seven Ж that fitted before no longer do.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ChartTitleTest,
    testing::Values(TitleCase{"Empty", {}, 0, "Последовательность пуста — общее время 0"},
                    TitleCase{"WholeSequence",
                              {"c", "a", "d", "b"},
                              18,
                              "Последовательность: c, a, d, b — общее время 18"},
                    TitleCase{"StopsBeforeANameThatDoesNotFit",
                              {"Вал", "Ось", Repeated("ж", 200), "Втулка"},
                              40,
                              "Последовательность: Вал, Ось, … — общее время 40"},
                    // Thirty-seven Ж fit the line only without the room for ", …".
                    TitleCase{"TheLastNameNeedsNoRoomForMore",
                              {Repeated("Ж", 30), Repeated("Ж", 7)},
                              7,
                              "Последовательность: " + Repeated("Ж", 30) + ", " + Repeated("Ж", 7) +
                                  " — общее время 7"},
                    TitleCase{"AnotherNameNeedsTheRoomForMore",
                              {Repeated("Ж", 30), Repeated("Ж", 7), "a"},
                              7,
                              "Последовательность: " + Repeated("Ж", 30) + ", … — общее время 7"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ChartTitleTest, ManyNamesEndAfterTheLastWholeOneThatFits) {
  std::vector<std::string> names;
  for (int i = 1; i <= 9999; ++i) names.push_back("Деталь №" + std::to_string(i));
  const std::string title = ChartTitle(Views(names), 123456789, kTitleWidth, kTitleFont);
  const std::string head = "Последовательность: ";
  const std::string tail = ", … — общее время 123456789";
  ASSERT_TRUE(title.starts_with(head)) << title;
  ASSERT_TRUE(title.ends_with(tail)) << title;
  // The head holds no comma and the tail starts with one, so the two cannot overlap and the length
  // cannot wrap below zero.
  const std::string shown = title.substr(head.size(), title.size() - head.size() - tail.size());
  // The shown part is the sequence's first names, each whole.
  std::string expected;
  // Adds whole names until the text is at least as long as the shown part. A name cut in the
  // middle makes it overshoot, and the comparison fails. Afterwards count is also the index of the
  // first name left out.
  size_t count = 0;
  while (expected.size() < shown.size()) {
    if (count > 0) expected += ", ";
    expected += names[count++];
  }
  EXPECT_EQ(shown, expected);
  // An empty list would pass the comparison above with count 0.
  EXPECT_GE(count, 3u);
  EXPECT_LE(EstimatedTextWidth(title, kTitleFont, FontFace::kBold), kTitleWidth);
  // One more name would not have fitted.
  EXPECT_GT(
      EstimatedTextWidth(head + shown + ", " + names[count] + tail, kTitleFont, FontFace::kBold),
      kTitleWidth);
}

TEST(ChartTitleTest, AFirstNameTooLongForTheLineIsCut) {
  for (const size_t count : {1u, 2u}) {
    const std::vector<std::string> names(count, Repeated("Ж", 10000));
    const std::string title = ChartTitle(Views(names), 2, kTitleWidth, kTitleFont);
    // The first "…" ends the cut name itself. With two names ", …" follows for the one left out.
    const std::string tail = (count == 1 ? kEllipsis : kEllipsis + ", …") + " — общее время 2";
    EXPECT_TRUE(title.starts_with("Последовательность: ЖЖЖ")) << title;
    EXPECT_TRUE(title.ends_with(tail)) << title;
    EXPECT_LE(EstimatedTextWidth(title, kTitleFont, FontFace::kBold), kTitleWidth);
  }
}

// The 9999 names with their separators come to 138877 characters, below the length at which the
// list stops, so none may be missing.
TEST(ChartDescriptionTest, HoldsEveryNameAndTheTotal) {
  std::vector<std::string> names;
  std::string sequence;
  for (int i = 1; i <= 9999; ++i) {
    names.push_back("Деталь №" + std::to_string(i));
    sequence += (i > 1 ? ", " : "") + names.back();
  }
  EXPECT_EQ(ChartDescription(Views(names), 49871733),
            "Последовательность: " + sequence + " — общее время 49871733");
  EXPECT_EQ(ChartDescription({}, 0), "Последовательность пуста — общее время 0");
}

TEST(ChartDescriptionTest, StaysBoundedAndSafeForAnyNames) {
  // Long names are shortened past 60 characters; the list stops after about 200000 characters.
  const std::vector<std::string> names(9999, Repeated("ж", 1000) + "\x01<");
  // Without the stop, 9999 names of 60 characters plus separators would give over 600000
  // characters.
  const std::string description = ChartDescription(Views(names), 5);
  EXPECT_TRUE(
      description.starts_with("Последовательность: " + Repeated("ж", 59) + kEllipsis + ", "))
      << description.substr(0, 200);
  EXPECT_TRUE(description.ends_with(", … — общее время 5"));
  // The extra 200 leave room for the opening words, the name that reaches the limit and the
  // ending.
  EXPECT_LT(Characters(description), kDescriptionCharacters + 200);
  // A second pass that changes nothing shows that no character is left to replace.
  EXPECT_EQ(XmlSafeText(description), description);

  // These names are too short to be cut, so their bad bytes must be replaced. The signs "]]>" and
  // "&" stay as they are.
  const std::vector<std::string> hostile = {"a\x01]]>", "\xff&"};
  EXPECT_EQ(ChartDescription(Views(hostile), 3),
            "Последовательность: a" + kReplacement + "]]>, " + kReplacement + "& — общее время 3");
}

}  // namespace
