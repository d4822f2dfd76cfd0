#include "web/bridge/bridge.h"

#include "trace/analysis.h"
#include "trace/jsonreport.h"
#include "trace/textreport.h"
#include "web/bridge/answer_parts.h"
#include "web/bridge/table.h"

namespace {

// What the page calls its input in the report's "input".
constexpr const char* kInputName = "таблица";

}  // namespace

std::string AnalyzeTable(std::string_view table, std::string_view check,
                         AnalyzeOptions analyzeOptions) {
  TableElements converted = ConvertRows(SplitTable(table));
  const int32_t count = converted.Elements.Count();
  std::string out;
  if (!AppendTableHead(out, converted)) {
    out += R"(,"report":null,"text_report":null,"svg":null,"check_svg":null,"check_error":null})";
    return out;
  }

  const TraceAnalysis analysis = Analyse(std::move(converted.Elements));
  ReportOptions options{.InputName = kInputName};
  const CheckedOrder checked = CheckOrder(analysis, check);
  const HandCheck* hand = checked.Hand ? &*checked.Hand : nullptr;
  options.Check = hand;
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

  AppendCharts(out, analysis, hand);
  AppendOptionalString(out, "check_error", checked.Error);
  out += '}';
  return out;
}
