// The chart's bounds: names holding anything, an empty time line, very long names and 9999
// elements keep the file well-formed, bounded and readable.
#include "trace/gantt_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "tests/trace/gantt_chart.h"

namespace {

using namespace gantt_chart;

// Names are the user's: whatever they hold, the file stays well-formed and shows them as typed,
// with what XML cannot hold replaced by U+FFFD.
struct NameCase {
  const char* label;
  std::string name;
  std::string shown;
};

class GanttNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(GanttNameTest, NamesReachTheChartEscaped) {
  const NameCase& c = GetParam();
  const std::vector<Element> sequence = {{c.name, 50, 50}, {"b", 1, 1}};
  const SvgDocument doc = ReadChart(Chart(MakeSchedule(sequence), Names(sequence)));
  ASSERT_TRUE(doc.wellFormed);
  EXPECT_EQ(TitleOf(doc), "Последовательность: " + c.shown + ", b — общее время 101");
  EXPECT_EQ(doc.ChildText(0, "desc"), TitleOf(doc));
  const auto barsA = doc.Find("rect", "a");
  ASSERT_FALSE(barsA.empty());
  EXPECT_EQ(doc.ChildText(doc.IndexOf(barsA[0]), "title"), c.shown + ": 0–50");
  const auto labels = doc.Find("text", "label");
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0]->text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GanttNameTest,
    testing::Values(
        NameCase{"Ampersand", "A&B", "A&B"}, NameCase{"Angles", "<b>", "<b>"},
        NameCase{"Quotes", "\"q\" 'r'", "\"q\" 'r'"}, NameCase{"EntityLookalike", "&amp;", "&amp;"},
        NameCase{"CdataEnd", "x]]>y", "x]]>y"}, NameCase{"Cyrillic", "Вал №2", "Вал №2"},
        NameCase{"ControlCharacters",
                 "a\x01\x1f"
                 "b",
                 "a" + kReplacement + kReplacement + "b"},
        NameCase{"LineBreaksAndTab", "a\tb\nc\r",
                 "a" + kReplacement + "b" + kReplacement + "c" + kReplacement},
        NameCase{"DeleteAndC1Controls", "x\x7f\xc2\x85\xc2\x9by",
                 "x" + kReplacement + kReplacement + kReplacement + "y"},
        NameCase{"InvalidUtf8", "x\xff\xc3(", "x" + kReplacement + kReplacement + "("},
        NameCase{"NotACharacter", "x\xef\xbf\xbf", "x" + kReplacement},
        NameCase{"Surrogate", "x\xed\xa0\x80", "x" + kReplacement + kReplacement + kReplacement}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GanttSvgTest, ZeroMakespanGivesAnEmptyChart) {
  for (const auto& sequence :
       {std::vector<Element>{{"a", 0, 0}, {"b", 0, 0}, {"c", 0, 0}}, std::vector<Element>{}}) {
    const SvgDocument doc = ReadChart(Chart(MakeSchedule(sequence), Names(sequence)));
    ExpectFiniteCoordinates(doc);
    EXPECT_TRUE(doc.Find("rect", "a").empty());
    EXPECT_TRUE(doc.Find("rect", "b").empty());
    EXPECT_TRUE(doc.Find("rect", "run a").empty());
    EXPECT_EQ(doc.Find("rect", "wait").size(), 1u) << "the legend's sample only";
    const std::string title = TitleOf(doc);
    EXPECT_EQ(title.substr(title.size() - std::string("общее время 0").size()), "общее время 0")
        << title;
  }
}

TEST(GanttSvgTest, LongNameIsShortenedEverywhereAndWholeInTheDescriptionUpToItsBound) {
  for (const std::string letter : {"n", "Ж"}) {
    std::string longName;
    for (int i = 0; i < 10000; ++i) longName += letter;
    const std::vector<Element> sequence = {{longName, 1, 1}};
    const SvgDocument doc = ReadChart(Chart(MakeSchedule(sequence), Names(sequence)));
    const std::string title = TitleOf(doc);
    const std::string head = "Последовательность: " + letter + letter + letter;
    const std::string tail = kEllipsis + " — общее время 2";
    ASSERT_GT(title.size(), head.size() + tail.size());
    EXPECT_EQ(title.substr(0, head.size()), head);
    EXPECT_EQ(title.substr(title.size() - tail.size()), tail);
    const auto characters =
        std::count_if(title.begin(), title.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LT(characters, 120) << title;
    const auto labels = doc.Find("text", "label");
    ASSERT_EQ(labels.size(), 2u);
    for (const SvgElement* label : labels) {
      EXPECT_TRUE(label->text.starts_with(letter + letter + letter) &&
                  label->text.ends_with(kEllipsis))
          << label->text;
    }
    const std::string description = doc.ChildText(0, "desc");
    EXPECT_TRUE(description.ends_with(letter + kEllipsis + " — общее время 2")) << description;
    const auto barsA = doc.Find("rect", "a");
    ASSERT_EQ(barsA.size(), 1u);
    std::string tooltipName;
    for (int i = 0; i < 59; ++i) tooltipName += letter;
    EXPECT_EQ(doc.ChildText(doc.IndexOf(barsA[0]), "title"), tooltipName + kEllipsis + ": 0–1");
  }
}

// Total horizontal extent that the rectangles leave uncovered between from and to.
double UncoveredPixels(std::vector<const SvgElement*> rects, double from, double to) {
  std::sort(rects.begin(), rects.end(), [](const SvgElement* l, const SvgElement* r) {
    return l->Number("x") < r->Number("x");
  });
  double reached = from;
  double uncovered = 0;
  for (const SvgElement* r : rects) {
    uncovered += std::max(0.0, r->Number("x") - reached);
    reached = std::max(reached, r->Number("x") + r->Number("width"));
  }
  return uncovered + std::max(0.0, to - reached);
}

// 9999 elements: the file stays bounded and valid, and the lanes still show where the processes
// work and wait, though the bars merge into runs.
struct ManyCase {
  const char* label;
  int32_t maxTime;
  size_t nameLength;  // of the part after the number
};

class GanttManyTest : public testing::TestWithParam<ManyCase> {};

TEST_P(GanttManyTest, NineThousandNineHundredNinetyNineElementsStayBounded) {
  const ManyCase& c = GetParam();
  std::mt19937 engine(2026);
  std::vector<Element> sequence;
  for (int32_t i = 1; i <= MaxElements; ++i) {
    const int32_t a = 1 + static_cast<int32_t>(engine() % static_cast<uint32_t>(c.maxTime));
    const int32_t b = 1 + static_cast<int32_t>(engine() % static_cast<uint32_t>(c.maxTime));
    std::string name = "Деталь " + std::to_string(i);
    for (size_t k = 0; k < c.nameLength; ++k) name += "ж";
    sequence.push_back({name, a, b});
  }
  const Schedule schedule = MakeSchedule(sequence);
  const std::string svg = Chart(schedule, Names(sequence));
  EXPECT_LT(svg.size(), 1000u * 1000u) << "bytes";
  const SvgDocument doc = ReadChart(svg);
  ASSERT_TRUE(doc.wellFormed);
  EXPECT_LT(doc.elements.size(), 8u * kGanttWidth);

  const Scale scale = ReadScale(doc, schedule.Makespan);
  for (const SvgElement& e : doc.elements) {
    if (e.tag != "rect" || !e.attributes.contains("x")) continue;
    EXPECT_GE(e.Number("x"), scale.X(0) - kRounding);
    EXPECT_LE(e.Number("x") + e.Number("width"), scale.X(schedule.Makespan) + 1 + kRounding);
  }

  auto lane = [&](std::initializer_list<const char*> classes) {
    std::vector<const SvgElement*> rects;
    for (const char* cls : classes) {
      const auto found = doc.Find("rect", cls);
      rects.insert(rects.end(), found.begin(), found.end());
    }
    return rects;
  };
  // A never stands idle until its last operation; B works or waits until the makespan.
  EXPECT_LT(
      UncoveredPixels(lane({"a", "run a"}), scale.X(0), scale.X(schedule.Positions.back().FinishA)),
      1.0);
  const auto laneB = lane({"b", "run b", "wait", "run wait"});
  const double legendY = doc.Find("rect", "wait").back()->Number("y");
  std::vector<const SvgElement*> inLaneB;
  std::copy_if(laneB.begin(), laneB.end(), std::back_inserter(inLaneB),
               [&](const SvgElement* r) { return r->Number("y") != legendY; });
  EXPECT_LT(UncoveredPixels(inLaneB, scale.X(0), scale.X(schedule.Makespan)), 1.0);

  const std::string title = TitleOf(doc);
  EXPECT_NE(title.find(kEllipsis + " — общее время " + std::to_string(schedule.Makespan)),
            std::string::npos)
      << title;
}

INSTANTIATE_TEST_SUITE_P(Sizes, GanttManyTest,
                         testing::Values(ManyCase{"UpTo9999", 9999, 0},
                                         ManyCase{"UpTo100WithLongNames", 100, 200},
                                         ManyCase{"AtTheInt32Limit", INT32_MAX, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
