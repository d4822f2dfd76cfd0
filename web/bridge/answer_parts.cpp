#include "web/bridge/answer_parts.h"

#include <memory>

#include "core/johnson.h"
#include "core/schedule.h"
#include "trace/gantt_svg.h"
#include "trace/jsonstring.h"

namespace {

void AppendCellErrors(std::string& out, const std::vector<CellError>& errors) {
  AppendKey(out, "cell_errors");
  out += '[';
  for (size_t i = 0; i < errors.size(); ++i) {
    const CellError& e = errors[i];
    if (i > 0) out += ',';
    out += "{\"row\":" + std::to_string(e.Row) + ",\"field\":";
    AppendJsonString(out, FieldKey(e.Field));
    out += ",\"text\":";
    AppendJsonString(out, e.Text);
    out += ",\"message\":";
    AppendJsonString(out, e.Message);
    out += '}';
  }
  out += ']';
}

void AppendChart(std::string& out, std::string_view key, const ElementTable& table,
                 const std::vector<int32_t>& rows) {
  AppendKey(out, key);
  AppendJsonString(out, ChartSvg(table, rows));
}

}  // namespace

std::string ChartSvg(const ElementTable& table, const std::vector<int32_t>& rows) {
  auto scratch = std::make_unique<JohnsonTables>();
  int32_t position = 0;
  for (const int32_t row : rows) {
    const auto index = static_cast<size_t>(row - 1);
    ++position;
    scratch->SeqA[position] = table.TimeA[index];
    scratch->SeqB[position] = table.TimeB[index];
  }
  return GanttSvg(ScheduleSequence(position, *scratch), NamesOf(table, rows), rows);
}

std::string RuleChartSvg(const TraceAnalysis& analysis) {
  return GanttSvg(*analysis.TimeLine, NamesOf(analysis.Elements, analysis.SequenceRows),
                  analysis.SequenceRows);
}

void AppendKey(std::string& out, std::string_view key) {
  if (out.size() > 1) out += ',';
  AppendJsonString(out, key);
  out += ':';
}

void AppendOptionalString(std::string& out, std::string_view key,
                          const std::optional<std::string>& value) {
  AppendKey(out, key);
  if (value)
    AppendJsonString(out, *value);
  else
    out += "null";
}

bool AppendTableHead(std::string& out, const TableElements& converted) {
  const int32_t count = converted.Elements.Count();
  out += "{\"count\":" + std::to_string(count);
  AppendCellErrors(out, converted.Errors);
  const bool overCapacity = count > MaxElements;
  AppendOptionalString(out, "capacity_error",
                       overCapacity ? std::optional<std::string>(kCapacityMessage) : std::nullopt);
  return converted.Errors.empty() && count > 0 && !overCapacity;
}

CheckedOrder CheckOrder(const TraceAnalysis& analysis, std::string_view check) {
  CheckedOrder checked;
  if (check.empty()) return checked;
  try {
    checked.Hand = CheckSequence(analysis, MatchSequence(analysis.Elements, check));
  } catch (const InputError& e) {
    checked.Error = e.Message();
  }
  return checked;
}

void AppendCharts(std::string& out, const TraceAnalysis& analysis, const HandCheck* hand) {
  if (analysis.TimeLine) {
    AppendKey(out, "svg");
    AppendJsonString(out, RuleChartSvg(analysis));
  } else {
    AppendKey(out, "svg");
    out += "null";
  }
  if (hand && analysis.TimeLine) {
    AppendChart(out, "check_svg", analysis.Elements, hand->Rows);
  } else {
    AppendKey(out, "check_svg");
    out += "null";
  }
}
