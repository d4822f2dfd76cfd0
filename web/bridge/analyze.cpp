#include "web/bridge/bridge.h"

#include <memory>
#include <optional>
#include <sstream>

#include "core/johnson.h"
#include "core/schedule.h"
#include "trace/analysis.h"
#include "trace/check.h"
#include "trace/gantt_svg.h"
#include "trace/jsonreport.h"
#include "trace/textreport.h"
#include "web/bridge/table.h"

namespace {

// What the page calls its input in the report's "input".
constexpr const char* kInputName = "таблица";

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

// The chart of rows in this order; nothing with a negative time.
std::optional<std::string> ChartOf(const ElementTable& table, const std::vector<int32_t>& rows) {
  auto scratch = std::make_unique<JohnsonTables>();
  std::vector<std::string_view> names;
  names.reserve(rows.size());
  int32_t position = 0;
  for (const int32_t row : rows) {
    const auto index = static_cast<size_t>(row - 1);
    ++position;
    scratch->SeqA[position] = table.TimeA[index];
    scratch->SeqB[position] = table.TimeB[index];
    names.push_back(table.Names[index]);
  }
  if (FirstNegativeTimePosition(position, *scratch) != 0) return std::nullopt;
  std::ostringstream svg;
  WriteGanttSvg(svg, ScheduleSequence(position, *scratch), names);
  return std::move(svg).str();
}

std::string WithoutFinalNewline(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::string AnalyzeTable(std::string_view table, std::string_view check) {
  TableElements converted = ConvertRows(SplitTable(table));
  const int32_t count = converted.Elements.Count();

  std::string out = "{\"count\":" + std::to_string(count);
  AppendCellErrors(out, converted.Errors);
  const bool overCapacity = count > MaxElements;
  AppendOptionalString(out, "capacity_error",
                       overCapacity ? std::optional<std::string>(kCapacityMessage) : std::nullopt);

  std::optional<std::string> report, textReport, svg, checkSvg, checkError;
  if (converted.Errors.empty() && count > 0 && !overCapacity) {
    const TraceAnalysis analysis = Analyse(std::move(converted.Elements));
    ReportOptions options{.InputName = kInputName};
    std::optional<HandCheck> hand;
    if (!check.empty()) {
      try {
        hand = CheckSequence(analysis, MatchSequence(analysis.Elements, check));
        options.Check = &*hand;
      } catch (const InputError& e) {
        checkError = e.Message();
      }
    }
    std::ostringstream json, text;
    WriteJsonReport(json, analysis, options);
    WriteTextReport(text, analysis, options);
    report = WithoutFinalNewline(std::move(json).str());
    textReport = std::move(text).str();
    if (analysis.TimeLine) svg = ChartOf(analysis.Elements, analysis.SequenceRows);
    if (hand && analysis.TimeLine) checkSvg = ChartOf(analysis.Elements, hand->Rows);
  }
  AppendKey(out, "report");
  out += report ? *report : "null";
  AppendOptionalString(out, "text_report", textReport);
  AppendOptionalString(out, "svg", svg);
  AppendOptionalString(out, "check_svg", checkSvg);
  AppendOptionalString(out, "check_error", checkError);
  out += '}';
  return out;
}
