#pragma once
// The chart tests' fixture: a sequence put on the time line, its chart written and read back,
// and what the tests read from it (the time scale, the title, the lowest point drawn).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/sequence_tables.h"
#include "tests/trace/svg_reader.h"
#include "trace/gantt_svg.h"

namespace gantt_chart {

inline const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
inline const std::string kEllipsis = "…";

using Element = SequenceElement;

// The sequence on the time line, as johnson-trace puts it there.
inline Schedule MakeSchedule(const std::vector<Element>& sequence) {
  return ScheduleSequence(static_cast<int32_t>(sequence.size()), *SequenceTables(sequence));
}

// The names by position, viewing the sequence's own.
inline std::vector<std::string_view> Names(const std::vector<Element>& sequence) {
  std::vector<std::string_view> names;
  for (const Element& e : sequence) names.push_back(e.name);
  return names;
}

inline std::string Chart(const Schedule& schedule, const std::vector<std::string_view>& names,
                         const std::vector<int32_t>& rows = {}) {
  std::ostringstream out;
  WriteGanttSvg(out, schedule, names, rows);
  return out.str();
}

// The chart read back; fails the test when it is not well-formed.
inline SvgDocument ReadChart(const std::string& svg) {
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

inline Scale ReadScale(const SvgDocument& doc, int64_t makespan) {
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
inline double ReadAxisY(const SvgDocument& doc) {
  for (const SvgElement* line : doc.Find("line", "axis")) {
    if (line->Attribute("y1") == line->Attribute("y2")) return line->Number("y1");
  }
  ADD_FAILURE() << "no axis line";
  return 0;
}

// Coordinates are written with two decimals.
inline constexpr double kRounding = 0.006;

// Every coordinate and size is a finite number (no division by a makespan of 0).
inline void ExpectFiniteCoordinates(const SvgDocument& doc) {
  for (const SvgElement& e : doc.elements) {
    for (const char* name : {"x", "y", "width", "height", "x1", "y1", "x2", "y2"}) {
      const std::string value = e.Attribute(name);
      if (value.empty() || value.back() == '%') continue;
      EXPECT_TRUE(std::isfinite(std::stod(value))) << e.tag << " " << name << "=" << value;
    }
  }
}

inline std::string TitleOf(const SvgDocument& doc) {
  const auto titles = doc.Find("text", "title");
  return titles.size() == 1 ? titles[0]->text : std::string("(no title)");
}

// The lowest point that the chart draws: shapes' bottoms, and texts' baselines with room for
// their descenders.
inline double ContentBottom(const SvgDocument& doc) {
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

}  // namespace gantt_chart
