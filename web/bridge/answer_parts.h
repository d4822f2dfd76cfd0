#pragma once
// What the calculation's two answers (analyze's JSON and the page's results) share: the table's
// refusals at the head, the check of a hand-made order and the charts.

#include <optional>
#include <string>
#include <string_view>

#include "trace/analysis.h"
#include "trace/check.h"
#include "web/bridge/table.h"

// The room a chart of 9999 elements takes as a JSON string (the bars merge at any number).
inline constexpr size_t kChartRoom = 300 * 1024;

// ,"key": after the members before it.
void AppendKey(std::string& out, std::string_view key);

// ,"key":"value", or null without a value.
void AppendOptionalString(std::string& out, std::string_view key,
                          const std::optional<std::string>& value);

// Opens the answer with {"count":N,"cell_errors":[...],"capacity_error":...; false when the table
// cannot be analysed (a cell is wrong, no rows, more than the program holds).
bool AppendTableHead(std::string& out, const TableElements& converted);

// A hand-made order ("" for none) checked against the rule: the check, or why the order does not
// match the table.
struct CheckedOrder {
  std::optional<HandCheck> Hand;
  std::optional<std::string> Error;
};
CheckedOrder CheckOrder(const TraceAnalysis& analysis, std::string_view check);

// ,"svg":...,"check_svg":...: the charts of the rule's order and of the hand-made one, null
// without a time line (a negative time) or without a check.
void AppendCharts(std::string& out, const TraceAnalysis& analysis, const HandCheck* hand);
