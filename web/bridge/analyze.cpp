#include "web/bridge/bridge.h"

#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>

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

// An output stream that appends to a string: the reports are written straight into the answer,
// not into a stream's buffer first and copied from there (they run to megabytes).
class AppendingBuffer : public std::streambuf {
 public:
  explicit AppendingBuffer(std::string& out) : out_(out) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) out_ += static_cast<char>(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    out_.append(data, static_cast<size_t>(size));
    return size;
  }

 private:
  std::string& out_;
};

class AppendingStream : public std::ostream {
 public:
  explicit AppendingStream(std::string& out) : std::ostream(&buffer_), buffer_(out) {}

 private:
  AppendingBuffer buffer_;
};

// Appends the chart of rows in this order (all times 0 or more) as a JSON string.
void AppendChart(std::string& out, std::string_view key, const ElementTable& table,
                 const std::vector<int32_t>& rows, std::string& scratchText) {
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
  scratchText.clear();
  AppendingStream svg(scratchText);
  WriteGanttSvg(svg, ScheduleSequence(position, *scratch), names, rows);
  AppendJsonString(out, scratchText);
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
  // The answer runs to about 600 bytes an element, and 400 more with the text report: room at
  // once rather than copies as it grows.
  out.reserve(out.size() + static_cast<size_t>(count) * (analyzeOptions.TextReport ? 1000 : 600));
  AppendKey(out, "report");
  AppendJsonReport(out, analysis, options);
  if (out.back() == '\n') out.pop_back();

  std::string scratchText;
  scratchText.reserve(analyzeOptions.TextReport ? static_cast<size_t>(count) * 420 : 0);
  AppendKey(out, "text_report");
  if (analyzeOptions.TextReport) {
    AppendTextReport(scratchText, analysis, options);
    AppendJsonString(out, scratchText);
  } else {
    out += "null";
  }

  if (analysis.TimeLine) {
    AppendChart(out, "svg", analysis.Elements, analysis.SequenceRows, scratchText);
  } else {
    AppendKey(out, "svg");
    out += "null";
  }
  if (hand && analysis.TimeLine) {
    AppendChart(out, "check_svg", analysis.Elements, hand->Rows, scratchText);
  } else {
    AppendKey(out, "check_svg");
    out += "null";
  }
  AppendOptionalString(out, "check_error", checkError);
  out += '}';
  return out;
}
