#include "trace/gantt_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/sequence_tables.h"
#include "tests/trace/svg_reader.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
const std::string kEllipsis = "…";

using Element = SequenceElement;

// The sequence on the time line, as johnson-trace puts it there.
Schedule MakeSchedule(const std::vector<Element>& sequence) {
  return ScheduleSequence(static_cast<int32_t>(sequence.size()), *SequenceTables(sequence));
}

// The names by position, viewing the sequence's own.
std::vector<std::string_view> Names(const std::vector<Element>& sequence) {
  std::vector<std::string_view> names;
  for (const Element& e : sequence) names.push_back(e.name);
  return names;
}

std::string Chart(const Schedule& schedule, const std::vector<std::string_view>& names,
                  const std::vector<int32_t>& rows = {}) {
  std::ostringstream out;
  WriteGanttSvg(out, schedule, names, rows);
  return out.str();
}

// The chart read back; fails the test when it is not well-formed.
SvgDocument ReadChart(const std::string& svg) {
  SvgDocument doc = ReadSvg(svg);
  EXPECT_TRUE(doc.wellFormed) << doc.error;
  return doc;
}

// The chart's own time scale, read from its horizontal axis line (from 0 to the makespan).
struct Scale {
  double x0 = 0;
  double pixelsPerUnit = 0;
  double X(int64_t time) const { return x0 + static_cast<double>(time) * pixelsPerUnit; }
};

Scale ReadScale(const SvgDocument& doc, int64_t makespan) {
  for (const SvgElement* line : doc.Find("line", "axis")) {
    if (line->Attribute("y1") != line->Attribute("y2")) continue;  // a tick
    const double x1 = line->Number("x1");
    const double x2 = line->Number("x2");
    return {x1, (x2 - x1) / static_cast<double>(std::max<int64_t>(makespan, 1))};
  }
  ADD_FAILURE() << "no axis line";
  return {};
}

// The height of the horizontal axis line.
double ReadAxisY(const SvgDocument& doc) {
  for (const SvgElement* line : doc.Find("line", "axis")) {
    if (line->Attribute("y1") == line->Attribute("y2")) return line->Number("y1");
  }
  ADD_FAILURE() << "no axis line";
  return 0;
}

// Coordinates are written with two decimals.
constexpr double kRounding = 0.006;

// Every coordinate and size is a finite number (no division by a makespan of 0).
void ExpectFiniteCoordinates(const SvgDocument& doc) {
  for (const SvgElement& e : doc.elements) {
    for (const char* name : {"x", "y", "width", "height", "x1", "y1", "x2", "y2"}) {
      const std::string value = e.Attribute(name);
      if (value.empty() || value.back() == '%') continue;
      EXPECT_TRUE(std::isfinite(std::stod(value))) << e.tag << " " << name << "=" << value;
    }
  }
}

std::string TitleOf(const SvgDocument& doc) {
  const auto titles = doc.Find("text", "title");
  return titles.size() == 1 ? titles[0]->text : std::string("(no title)");
}

// The lowest point that the chart draws: shapes' bottoms, and texts' baselines with room for
// their descenders.
double ContentBottom(const SvgDocument& doc) {
  double bottom = 0;
  for (const SvgElement& e : doc.elements) {
    if (e.tag == "rect" && e.attributes.contains("y"))
      bottom = std::max(bottom, e.Number("y") + e.Number("height"));
    if (e.tag == "line" && e.attributes.contains("y2"))
      bottom = std::max({bottom, e.Number("y1"), e.Number("y2")});
    if (e.tag == "text") bottom = std::max(bottom, e.Number("y") + 4);
  }
  return bottom;
}

// The worked example: c, a, d, b with a(3,6) b(5,2) c(1,2) d(7,5).
const std::vector<Element> kExample = {{"c", 1, 2}, {"a", 3, 6}, {"d", 7, 5}, {"b", 5, 2}};

TEST(GanttSvgTest, WorkedExampleDrawsEveryOperationWhereTheScheduleHasIt) {
  const Schedule schedule = MakeSchedule(kExample);
  const SvgDocument doc = ReadChart(Chart(schedule, Names(kExample)));
  ASSERT_TRUE(doc.wellFormed);

  const SvgElement& root = doc.elements.at(0);
  EXPECT_EQ(root.tag, "svg");
  EXPECT_EQ(root.Attribute("width"), std::to_string(kGanttWidth));
  EXPECT_EQ(root.Attribute("height"), std::to_string(kGanttHeight));
  EXPECT_EQ(TitleOf(doc), "Последовательность: c, a, d, b — общее время 18");
  EXPECT_EQ(doc.ChildText(0, "title"), TitleOf(doc)) << "the document's own title";
  EXPECT_EQ(doc.ChildText(0, "desc"), TitleOf(doc)) << "the whole sequence fits the title";

  std::vector<std::string> lanes;
  for (const SvgElement* t : doc.Find("text", "lane")) lanes.push_back(t->text);
  EXPECT_EQ(lanes, (std::vector<std::string>{"Процесс А", "Процесс В"}));
  ASSERT_EQ(doc.Find("text", "axisname").size(), 1u);
  EXPECT_EQ(doc.Find("text", "axisname")[0]->text, "Время");
  ASSERT_EQ(doc.Find("text", "legend").size(), 1u);
  EXPECT_EQ(doc.Find("text", "legend")[0]->text, "Простой В");

  const Scale scale = ReadScale(doc, schedule.Makespan);
  EXPECT_GE(scale.pixelsPerUnit * 18, 0.8 * kGanttWidth) << "the chart uses its width";
  const auto barsA = doc.Find("rect", "a");
  const auto barsB = doc.Find("rect", "b");
  ASSERT_EQ(barsA.size(), 4u);
  ASSERT_EQ(barsB.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const ScheduledElement& e = schedule.Positions[i];
    const std::string& name = kExample[i].name;
    SCOPED_TRACE(name);
    EXPECT_NEAR(barsA[i]->Number("x"), scale.X(e.StartA), kRounding);
    EXPECT_NEAR(barsA[i]->Number("width"), scale.X(e.FinishA) - scale.X(e.StartA), kRounding);
    EXPECT_NEAR(barsB[i]->Number("x"), scale.X(e.StartB), kRounding);
    EXPECT_NEAR(barsB[i]->Number("width"), scale.X(e.FinishB) - scale.X(e.StartB), kRounding);
    EXPECT_LT(barsA[i]->Number("y"), barsB[i]->Number("y")) << "lane A above lane B";
    EXPECT_EQ(doc.ChildText(doc.IndexOf(barsA[i]), "title").substr(0, name.size() + 1), name + ":");
  }

  // Every bar is wide enough here for its name, centred in the bar.
  const auto labels = doc.Find("text", "label");
  ASSERT_EQ(labels.size(), 8u);
  for (const auto* bars : {&barsA, &barsB}) {
    for (size_t i = 0; i < 4; ++i) {
      const SvgElement& bar = *(*bars)[i];
      const auto label = std::find_if(labels.begin(), labels.end(), [&](const SvgElement* t) {
        return std::abs(t->Number("x") - (bar.Number("x") + bar.Number("width") / 2)) < 0.01 &&
               t->Number("y") > bar.Number("y") &&
               t->Number("y") < bar.Number("y") + bar.Number("height");
      });
      ASSERT_NE(label, labels.end()) << "no label in bar " << i;
      EXPECT_EQ((*label)->text, kExample[i].name);
    }
  }

  // B waits one unit before c, a and d.
  const auto waits = doc.Find("rect", "wait");
  ASSERT_EQ(waits.size(), 3u + 1u) << "three waits and the legend's sample";
  const int64_t waitStarts[] = {0, 3, 10};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(waits[i]->Number("x"), scale.X(waitStarts[i]), kRounding);
    EXPECT_NEAR(waits[i]->Number("width"), scale.pixelsPerUnit, kRounding);
    EXPECT_EQ(waits[i]->Number("y"), barsB[0]->Number("y"));
  }
}

TEST(GanttSvgTest, IsAnImageLabelledByItsTitleAndDescribedByTheWholeSequence) {
  std::vector<Element> sequence;
  std::string whole;
  for (int i = 1; i <= 30; ++i) {
    sequence.push_back({"Кронштейн опорный " + std::to_string(i), i, 31 - i});
    whole += (i > 1 ? ", " : "") + sequence.back().name;
  }
  const Schedule schedule = MakeSchedule(sequence);
  const SvgDocument doc = ReadChart(Chart(schedule, Names(sequence)));
  ASSERT_TRUE(doc.wellFormed);
  const SvgElement& root = doc.elements.at(0);
  EXPECT_EQ(root.Attribute("role"), "img");
  EXPECT_EQ(root.Attribute("xml:lang"), "ru");

  // aria-labelledby names the ids of the document's title and then its description.
  std::istringstream ids(root.Attribute("aria-labelledby"));
  std::vector<std::string> referenced;
  for (std::string id; ids >> id;) {
    const auto it = std::find_if(doc.elements.begin(), doc.elements.end(),
                                 [&](const SvgElement& e) { return e.Attribute("id") == id; });
    ASSERT_NE(it, doc.elements.end()) << "no element with id " << id;
    EXPECT_EQ(doc.parents[static_cast<size_t>(it - doc.elements.begin())], 0u) << id;
    referenced.push_back(it->tag + ":" + it->text);
  }
  const std::string total = " — общее время " + std::to_string(schedule.Makespan);
  ASSERT_EQ(referenced.size(), 2u);
  EXPECT_EQ(referenced[0], "title:" + TitleOf(doc));
  EXPECT_EQ(referenced[1], "desc:Последовательность: " + whole + total);
  EXPECT_TRUE(TitleOf(doc).ends_with(", …" + total)) << TitleOf(doc);
}

TEST(GanttSvgTest, LanesEndWithTheirProcessAndTheTotalIsMarked) {
  const Schedule schedule = MakeSchedule(kExample);  // A ends at 16, B at 18
  const SvgDocument doc = ReadChart(Chart(schedule, Names(kExample)));
  const Scale scale = ReadScale(doc, schedule.Makespan);

  const auto lanes = doc.Find("rect", "lanebg");
  ASSERT_EQ(lanes.size(), 2u);
  EXPECT_EQ(lanes[0]->Number("y"), doc.Find("rect", "a").at(0)->Number("y"));
  EXPECT_NEAR(lanes[0]->Number("x"), scale.X(0), kRounding);
  EXPECT_NEAR(lanes[0]->Number("x") + lanes[0]->Number("width"), scale.X(16), kRounding);
  EXPECT_EQ(lanes[1]->Number("y"), doc.Find("rect", "b").at(0)->Number("y"));
  EXPECT_NEAR(lanes[1]->Number("x") + lanes[1]->Number("width"), scale.X(18), kRounding);

  const auto totals = doc.Find("text", "makespan");
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0]->text, "18");
  EXPECT_NEAR(totals[0]->Number("x"), scale.X(18), kRounding);
  const auto ends = doc.Find("line", "end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0]->Number("x1"), scale.X(18), kRounding);
  EXPECT_NEAR(ends[0]->Number("x2"), scale.X(18), kRounding);
  EXPECT_LE(ends[0]->Number("y1"), lanes[0]->Number("y")) << "across both lanes";
  EXPECT_GE(ends[0]->Number("y2"), ReadAxisY(doc)) << "down to the axis";
}

TEST(GanttSvgTest, HeightFitsTheContent) {
  for (const auto& sequence : {kExample, std::vector<Element>{}}) {
    const SvgDocument doc = ReadChart(Chart(MakeSchedule(sequence), Names(sequence)));
    const double height = doc.elements.at(0).Number("height");
    EXPECT_EQ(height, kGanttHeight);
    EXPECT_EQ(doc.elements.at(0).Attribute("viewBox"),
              "0 0 " + std::to_string(kGanttWidth) + " " + std::to_string(kGanttHeight));
    const double bottom = ContentBottom(doc);
    EXPECT_LE(bottom, height) << "content cut off";
    EXPECT_LE(height - bottom, 12) << "an empty band below the content";
  }
}

// Twelve elements whose bars run from 10 to 120 pixels: every bar with room for its row number
// says which element it is, by its name, its shortened name or its row.
TEST(GanttSvgTest, EveryBarWithRoomForItsRowNumberIsNamed) {
  const std::vector<Element> sequence = {
      {"Крышка", 1, 6},         {"Муфта", 1, 11},      {"Корпус редуктора", 3, 7},
      {"Шкив приводной", 4, 9}, {"Ось", 12, 10},       {"Шестерня", 11, 9},
      {"Фланец", 11, 8},        {"Пружина", 8, 6},     {"Деталь №12", 11, 6},
      {"Втулка", 8, 5},         {"Вал ведущий", 8, 5}, {"Кронштейн", 10, 3}};
  const std::vector<int32_t> rows = {5, 10, 4, 9, 8, 2, 7, 12, 3, 6, 1, 11};
  const SvgDocument doc = ReadChart(Chart(MakeSchedule(sequence), Names(sequence), rows));
  const auto labels = doc.Find("text", "label");
  size_t named = 0;
  for (const char* lane : {"a", "b"}) {
    const auto bars = doc.Find("rect", lane);
    ASSERT_EQ(bars.size(), sequence.size());
    for (size_t i = 0; i < bars.size(); ++i) {
      const SvgElement& bar = *bars[i];
      const double centre = bar.Number("x") + bar.Number("width") / 2;
      const auto label = std::find_if(labels.begin(), labels.end(), [&](const SvgElement* t) {
        return std::abs(t->Number("x") - centre) < 0.01 && t->Number("y") > bar.Number("y") &&
               t->Number("y") < bar.Number("y") + bar.Number("height");
      });
      SCOPED_TRACE(std::string(lane) + " " + sequence[i].name);
      EXPECT_NE(doc.ChildText(doc.IndexOf(&bar), "title").find(sequence[i].name), std::string::npos)
          << "the tooltip names the element";
      if (label == labels.end()) {
        EXPECT_LT(bar.Number("width"), 40) << "a bar wide enough for its row says nothing";
        continue;
      }
      ++named;
      const std::string& text = (*label)->text;
      const std::string head = text.ends_with(kEllipsis) ? text.substr(0, text.size() - 3) : text;
      EXPECT_TRUE(text == sequence[i].name || text == "№" + std::to_string(rows[i]) ||
                  (text.ends_with(kEllipsis) && sequence[i].name.starts_with(head)))
          << text;
    }
  }
  EXPECT_GE(named, 20u);
}

TEST(GanttSvgTest, OperationsOfNoTimeAreNotDrawnAndLabelsOnlyWhereTheyFit) {
  const std::vector<Element> sequence = {
      {"z", 0, 5}, {"Длинное название детали", 1, 1}, {"x", 100, 100}, {"y", 5, 0}};
  const Schedule schedule = MakeSchedule(sequence);
  const SvgDocument doc = ReadChart(Chart(schedule, Names(sequence)));
  const Scale scale = ReadScale(doc, schedule.Makespan);

  std::vector<std::string> tooltipsA;
  for (const SvgElement* bar : doc.Find("rect", "a")) {
    tooltipsA.push_back(doc.ChildText(doc.IndexOf(bar), "title"));
  }
  EXPECT_EQ(tooltipsA,
            (std::vector<std::string>{"Длинное название детали: 0–1", "x: 1–101", "y: 101–106"}));
  EXPECT_EQ(doc.Find("rect", "b").size(), 3u);
  // A bar of about 5 pixels keeps its outline but not the long name.
  EXPECT_NEAR(doc.Find("rect", "a")[0]->Number("width"), scale.pixelsPerUnit, kRounding);
  std::vector<std::string> labels;
  for (const SvgElement* t : doc.Find("text", "label")) labels.push_back(t->text);
  EXPECT_EQ(labels, (std::vector<std::string>{"x", "y", "z", "x"}));
}

// The tick labels: 0 first, at a step of 1, 2 or 5 times a power of ten, at their place on the
// scale, far enough apart for their labels, up to the makespan.
struct TickCase {
  const char* label;
  int64_t makespan;
};

class GanttTickTest : public testing::TestWithParam<TickCase> {};

TEST_P(GanttTickTest, TicksAtRoundStepsUpToTheMakespan) {
  const int64_t makespan = GetParam().makespan;
  // One element: A for the first half, B for the second.
  Schedule schedule;
  ScheduledElement& e = schedule.Positions.emplace_back();
  e.FinishA = e.StartB = e.WaitB = makespan / 2;
  e.FinishB = makespan;
  schedule.Makespan = schedule.IdleB = makespan;
  const SvgDocument doc = ReadChart(Chart(schedule, {"x"}));
  ExpectFiniteCoordinates(doc);
  const Scale scale = ReadScale(doc, makespan);

  // The makespan is marked in bold at its place, kept inside the chart when the number is long.
  const auto totals = doc.Find("text", "makespan");
  ASSERT_EQ(totals.size(), 1u);
  const SvgElement& total = *totals[0];
  EXPECT_EQ(total.text, std::to_string(makespan));
  const double totalHalf = 4.2 * static_cast<double>(total.text.size());
  EXPECT_LE(total.Number("x") + totalHalf, kGanttWidth);
  EXPECT_NEAR(total.Number("x"), std::min(scale.X(makespan), kGanttWidth - totalHalf), 10);

  // A tick's label that would touch the makespan's is left out; the others stand at every
  // multiple of the step.
  const auto ticks = doc.Find("text", "tick");
  auto touchesTotal = [&](int64_t time) {
    const double half = 4.2 * static_cast<double>(std::to_string(time).size());
    return std::abs(scale.X(time) - total.Number("x")) < half + totalHalf + 2;
  };
  for (const SvgElement* tick : ticks) EXPECT_FALSE(touchesTotal(std::stoll(tick->text)));
  // The grid lines stand at every tick, labelled or not.
  const auto grid = doc.Find("line", "grid");
  ASSERT_FALSE(grid.empty());
  EXPECT_NEAR(grid[0]->Number("x1"), scale.X(0), kRounding);
  if (makespan == 0) {
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(grid.size(), 1u);
    return;
  }
  ASSERT_GE(grid.size(), 2u);
  // The step from the second tick's label, or from the grid when the makespan's hides it.
  const int64_t step = ticks.size() >= 2
                           ? std::stoll(ticks[1]->text)
                           : static_cast<int64_t>(std::llround(
                                 (grid[1]->Number("x1") - scale.X(0)) / scale.pixelsPerUnit));
  int64_t power = 1;
  while (power * 10 <= step) power *= 10;
  EXPECT_TRUE(step == power || step == 2 * power || step == 5 * power) << step;
  const double labelWidth = 8.0 * static_cast<double>(std::to_string(makespan).size());
  size_t next = 0;
  for (int64_t time = 0; time <= makespan; time += step) {
    EXPECT_NEAR(grid.at(static_cast<size_t>(time / step))->Number("x1"), scale.X(time), 0.05);
    if (next < ticks.size() && std::stoll(ticks[next]->text) == time) {
      EXPECT_NEAR(ticks[next]->Number("x"), scale.X(time), kRounding);
      ++next;
    } else {
      EXPECT_TRUE(touchesTotal(time)) << "no label at " << time;
    }
    if (time > 0) {
      const double spacing = scale.X(time) - scale.X(time - step);
      EXPECT_GE(spacing, std::max(75.0, labelWidth)) << "ticks too dense";
      if (step > 1) {
        EXPECT_LE(spacing, 300.0) << "ticks too sparse";
      }
    }
  }
  EXPECT_EQ(next, ticks.size()) << "labels past the makespan or out of order";
  EXPECT_EQ(grid.size(), static_cast<size_t>(makespan / step + 1));
}

INSTANTIATE_TEST_SUITE_P(Makespans, GanttTickTest,
                         testing::Values(TickCase{"Zero", 0}, TickCase{"One", 1},
                                         TickCase{"Example", 18}, TickCase{"Thousand", 1000},
                                         TickCase{"JustPastATick", 1003},
                                         TickCase{"Ragged", 999983},
                                         TickCase{"AllTimesAtTheirLimit", 2LL * 10000 * INT32_MAX}),
                         [](const auto& info) { return std::string(info.param.label); });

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
