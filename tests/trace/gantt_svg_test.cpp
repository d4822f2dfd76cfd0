#include "trace/gantt_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/trace/gantt_chart.h"

namespace {

using namespace gantt_chart;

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

}  // namespace
