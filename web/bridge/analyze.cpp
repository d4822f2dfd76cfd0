#include "web/bridge/bridge.h"

#include <memory>
#include <optional>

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

// A chart of 9999 elements takes some 250 KB as a JSON string (the bars merge at any number).
constexpr size_t kChartRoom = 300 * 1024;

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

// Appends the chart of rows in this order (all times 0 or more) as a JSON string.
void AppendChart(std::string& out, std::string_view key, const ElementTable& table,
                 const std::vector<int32_t>& rows) {
  AppendKey(out, key);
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
  AppendJsonString(out, GanttSvg(ScheduleSequence(position, *scratch), names, rows));
}

}  // namespace

std::string AnalyzeTable(std::string_view table, std::string_view check,
                         AnalyzeOptions analyzeOptions) {
  TableElements converted = ConvertRows(SplitTable(table));
  const int32_t count = converted.Elements.Count();

  std::string out = "{\"count\":" + std::to_string(count);
  AppendCellErrors(out, converted.Errors);
  const bool overCapacity = count > MaxElements;
  AppendOptionalString(out, "capacity_error",
                       overCapacity ? std::optional<std::string>(kCapacityMessage) : std::nullopt);
  if (!converted.Errors.empty() || count == 0 || overCapacity) {
    out += R"(,"report":null,"text_report":null,"svg":null,"check_svg":null,"check_error":null})";
    return out;
  }

  const TraceAnalysis analysis = Analyse(std::move(converted.Elements));
  ReportOptions options{.InputName = kInputName};
  std::optional<HandCheck> hand;
  std::optional<std::string> checkError;
  if (!check.empty()) {
    try {
      hand = CheckSequence(analysis, MatchSequence(analysis.Elements, check));
      options.Check = &*hand;
    } catch (const InputError& e) {
      checkError = e.Message();
    }
  }
  // Room at once rather than copies as it grows (the answer runs to megabytes): each report takes
  // some 500 bytes an element and every name four or five times; a chart, at most 300 KB escaped.
  const auto elements = static_cast<size_t>(count);
  const size_t textSize = analyzeOptions.TextReport ? elements * 450 + 5 * table.size() : 0;
  out.reserve(out.size() + elements * 520 + 5 * table.size() + (hand ? 2 : 1) * kChartRoom +
              textSize + textSize / 8);
  AppendKey(out, "report");
  AppendJsonReport(out, analysis, options);
  if (out.back() == '\n') out.pop_back();

  AppendKey(out, "text_report");
  if (analyzeOptions.TextReport) {
    std::string text;
    text.reserve(textSize);
    AppendTextReport(text, analysis, options);
    AppendJsonString(out, text);
  } else {
    out += "null";
  }

  if (analysis.TimeLine) {
    AppendChart(out, "svg", analysis.Elements, analysis.SequenceRows);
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
  AppendOptionalString(out, "check_error", checkError);
  out += '}';
  return out;
}
