#include "trace/analysis.h"

#include <vector>

namespace {

// Follows the window's figure step by step beside the time line's running idle time (the waits
// of B up to position k + 1) and finds the first step where they differ.
WindowFigureGap FindGap(int32_t n, const JohnsonTables& tables, const Schedule& timeLine) {
  WindowFigureGap gap;
  std::vector<int64_t> window;
  const int64_t figure = ComputeIdleB(n, tables, &window);
  int64_t waited = timeLine.Positions[0].WaitB;
  for (int32_t k = 1; k <= n - 1; ++k) {
    waited += timeLine.Positions[static_cast<size_t>(k)].WaitB;
    if (window[static_cast<size_t>(k - 1)] != waited) {
      gap.FirstStep = k;
      break;
    }
  }
  gap.RaisedToFirstA = figure != (window.empty() ? int64_t{tables.SeqA[1]} : window.back());
  return gap;
}

}  // namespace

TraceAnalysis Analyse(ElementTable elements) {
  TraceAnalysis result;
  result.Elements = std::move(elements);
  const ElementTable& table = result.Elements;
  const int32_t n = table.Count();

  result.Tables = std::make_unique<JohnsonTables>();
  JohnsonTables& tables = *result.Tables;
  for (int32_t row = 1; row <= n; ++row) {
    tables.TimeA[row] = table.TimeA[static_cast<size_t>(row - 1)];
    tables.TimeB[row] = table.TimeB[static_cast<size_t>(row - 1)];
  }
  // The names stay in the table and the sequence is kept as rows: SeqName is not filled.
  OrderElements(n, tables, {}, &result.Placements);
  result.SequenceRows = SequenceRowsOf(result.Placements);

  result.WindowIdleB = ComputeIdleB(n, tables);
  result.FirstNegativePosition = FirstNegativeTimePosition(n, tables);
  if (result.FirstNegativePosition == 0) {
    result.TimeLine = ScheduleSequence(n, tables);
    if (result.TimeLine->IdleB != result.WindowIdleB)
      result.Gap = FindGap(n, tables, *result.TimeLine);
  }
  return result;
}

std::vector<std::string_view> NamesOf(const ElementTable& table, const std::vector<int32_t>& rows) {
  std::vector<std::string_view> names;
  names.reserve(rows.size());
  for (const int32_t row : rows) names.push_back(table.Names[static_cast<size_t>(row - 1)]);
  return names;
}
