#pragma once
// The Gantt chart of a schedule as an SVG file: one lane per process, one bar per operation named
// by its element's name, shortened name or row number (as much as fits), B's waiting hatched, a
// time axis with the makespan marked, and the sequence with its makespan in the title (as many
// whole names as fit) and in the description (every name). An image for screen readers, in
// Russian. Pure C++20.
//
// The chart has a fixed size whatever the schedule: time is scaled to the width, so a long
// schedule thins out rather than grows. Operations narrower than a pixel are merged with their
// neighbours into plain runs without outline or label, which keeps the file bounded (under about
// a megabyte) for any number of elements; so does a bound on the description's length. Operations
// of length 0 take no time and are not drawn. Names may hold anything: the file is always
// well-formed UTF-8 XML.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/schedule.h"

// The chart's size in pixels: the width johnson-trace draws, and the height of the two-process
// chart (one with more lanes is higher, see GanttHeight).
inline constexpr int kGanttWidth = 1100;
inline constexpr int kGanttHeight = 208;

// A chart may be drawn for the width of the box that shows it, so that its texts keep their size
// on a phone and under a projector's zoom. Below kGanttShortLaneNamesBelow the lanes are named
// by their short names (a letter or a number) alone.
inline constexpr int kGanttMinWidth = 240;
inline constexpr int kGanttMaxWidth = 4000;
inline constexpr int kGanttShortLaneNamesBelow = 560;

struct GanttOptions {
  int Width = kGanttWidth;  // clamped to kGanttMinWidth..kGanttMaxWidth
  // The time at the axis's right end when later than the makespan: two charts drawn with the same
  // end share one time scale.
  int64_t TimeEnd = 0;
  // From this many operations and waits in all (0: never), each lane's operations are drawn as
  // one shape and its waits as another, with no tooltip or label per operation: a chart of
  // thousands of operations then stays a few dozen elements, quick to show in a page. Their
  // numbers are in the schedule beside it.
  size_t DenseFrom = 0;
};

// The dense drawing of the flow shop's and the job shop's charts starts here (a 100 × 20
// instance); the two-process chart is never dense.
inline constexpr size_t kShopChartDenseFrom = 2500;

// One time interval of a lane: an operation or a wait.
struct GanttInterval {
  int64_t start;
  int64_t finish;
  std::string_view name;  // of the element whose operation or wait it is
  int32_t row;            // the element's row in the table, 0 when unknown
};

// One process's lane: its name (and the short one a narrow chart shows), the class of its bars
// (its colour: "a" or "b"), where its background ends, its operations and its waits (hatched),
// each in time order.
struct GanttLane {
  std::string name;
  std::string shortName;
  std::string_view barClass;
  int64_t end = 0;
  std::vector<GanttInterval> bars;
  std::vector<GanttInterval> waits;
};

// A line from the end of one operation to the start of the next of the same job on another lane:
// a job shop's job that visits both processes.
struct GanttLink {
  size_t fromLane;
  int64_t from;
  size_t toLane;
  int64_t to;
};

// A chart of any number of lanes, one under the other, on one time axis.
struct GanttLanes {
  std::string title;        // see GanttTitle; a narrow chart shows the total alone
  std::string description;  // see ChartDescription
  int64_t makespan = 0;
  std::string_view waitName;  // the legend's and the waits' tooltips' word
  std::vector<GanttLane> lanes;
  std::vector<GanttLink> links;
};

// The chart's title line for the names in order, fitted to a chart of this width (see
// ChartTitle; head as there).
std::string GanttTitle(const std::vector<std::string_view>& names, int64_t makespan,
                       std::string_view head = {}, int width = kGanttWidth);

// The height of a chart of this many lanes: kGanttHeight for two.
int GanttHeight(size_t lanes);

// The chart as a complete SVG document, drawn as the two-process chart is, for the options'
// width and time end.
std::string LanesGanttSvg(const GanttLanes& chart, const GanttOptions& options = {});

// Writes the chart of the schedule to out as a complete SVG document; names[i] and rows[i] are the
// name and the table row (from 1) of the element at position i + 1. A missing name is empty; a
// missing row, or one below 1, is never shown.
void WriteGanttSvg(std::ostream& out, const Schedule& schedule,
                   const std::vector<std::string_view>& names, const std::vector<int32_t>& rows);

// The same document as a string.
std::string GanttSvg(const Schedule& schedule, const std::vector<std::string_view>& names,
                     const std::vector<int32_t>& rows);
std::string GanttSvg(const Schedule& schedule, const std::vector<std::string_view>& names,
                     const std::vector<int32_t>& rows, const GanttOptions& options);
