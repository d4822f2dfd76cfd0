#pragma once
// Everything johnson-trace tells about one table: the rule's placements, the sequence, the
// schedule on the time line and the two idle figures of B.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/johnson.h"
#include "core/schedule.h"
#include "trace/elements.h"

// Where the window's idle figure (ComputeIdleB) parts from the time line's. The window carries
// B's surplus over the next time of A one step forward only and then forgets it; the time line
// keeps it until it is used up. At the end the window raises its figure to the first time of A.
struct WindowFigureGap {
  int32_t FirstStep = 0;  // the step k (between positions k and k + 1) where they first differ
  bool RaisedToFirstA = false;  // the window's final raise to the first time of A applied
};

struct TraceAnalysis {
  ElementTable Elements;
  std::vector<Placement> Placements;      // in placement order
  std::vector<int32_t> SequenceRows;      // the row at each position 1..N, at index position - 1
  std::unique_ptr<JohnsonTables> Tables;  // the ordering's tables, SeqA/SeqB filled (not SeqName)
  int32_t FirstNegativePosition = 0;      // 0 when every time is 0 or more
  std::optional<Schedule> TimeLine;       // absent with a negative time
  int64_t WindowIdleB = 0;                // the figure the window shows for the same data
  std::optional<WindowFigureGap> Gap;     // present when both figures exist and differ
};

// Orders the elements (1 <= N <= MaxElements) and works out the rest.
TraceAnalysis Analyse(ElementTable elements);

// The names of the rows (1-based) in this order, as the chart takes them; views into the table.
std::vector<std::string_view> NamesOf(const ElementTable& table, const std::vector<int32_t>& rows);
