#include "web/bridge/answer_parts.h"

#include "core/johnson.h"
#include "trace/charts.h"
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

}  // namespace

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
  AppendKey(out, "svg");
  if (analysis.TimeLine)
    AppendJsonString(out, RuleChartSvg(analysis));
  else
    out += "null";
  AppendKey(out, "check_svg");
  if (hand && analysis.TimeLine)
    AppendJsonString(out, OrderChartSvg(analysis.Elements, hand->Rows));
  else
    out += "null";
}
