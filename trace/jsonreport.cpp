#include "trace/jsonreport.h"

#include <optional>

#include "core/sysutils.h"
#include "trace/explain.h"

namespace {

// Writes one object's members, each "key": value, with the commas in between.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  void Close() { out_ += '}'; }

  std::string& Key(std::string_view key) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendJsonString(out_, key);
    out_ += ':';
    return out_;
  }
  void Number(std::string_view key, int64_t value) { Key(key) += IntToStr(value); }
  void OptionalNumber(std::string_view key, const std::optional<int64_t>& value) {
    Key(key) += value ? IntToStr(*value) : "null";
  }
  void String(std::string_view key, std::string_view value) { AppendJsonString(Key(key), value); }
  void OptionalString(std::string_view key, std::string_view value) {
    if (value.empty())
      Key(key) += "null";
    else
      String(key, value);
  }
  void Bool(std::string_view key, bool value) { Key(key) += value ? "true" : "false"; }

 private:
  std::string& out_;
  bool first_ = true;
};

const char* ProcessCode(Process process) {
  return process == Process::A ? "A" : "B";
}

void AppendRow(JsonObject& o, const ElementTable& table, int32_t row) {
  o.Number("row", row);
  o.String("name", table.Names[static_cast<size_t>(row - 1)]);
}

void AppendElements(std::string& out, const ElementTable& table) {
  out += '[';
  for (int32_t row = 1; row <= table.Count(); ++row) {
    if (row > 1) out += ',';
    JsonObject o(out);
    AppendRow(o, table, row);
    o.Number("time_a", table.TimeA[static_cast<size_t>(row - 1)]);
    o.Number("time_b", table.TimeB[static_cast<size_t>(row - 1)]);
    o.Close();
  }
  out += ']';
}

void AppendPlacements(std::string& out, const TraceAnalysis& analysis) {
  out += '[';
  for (size_t i = 0; i < analysis.Placements.size(); ++i) {
    const Placement& p = analysis.Placements[i];
    if (i > 0) out += ',';
    JsonObject o(out);
    o.Number("step", static_cast<int64_t>(i + 1));
    o.Number("time", p.Time);
    o.String("process", ProcessCode(p.Process));
    AppendRow(o, analysis.Elements, p.Row);
    o.Number("position", p.Position);
    o.String("from", p.Process == Process::A ? "front" : "back");
    o.Number("equal_free_a", p.EqualFreeA);
    o.Number("equal_free_b", p.EqualFreeB);
    o.OptionalString("tie_note", TieNote(analysis, i));
    o.Close();
  }
  out += ']';
}

void AppendSequence(std::string& out, const ElementTable& table, const std::vector<int32_t>& rows) {
  out += '[';
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += ',';
    JsonObject o(out);
    o.Number("position", static_cast<int64_t>(i + 1));
    AppendRow(o, table, rows[i]);
    o.Close();
  }
  out += ']';
}

void AppendSchedule(std::string& out, const TraceAnalysis& analysis) {
  if (!analysis.TimeLine) {
    out += "null";
    return;
  }
  out += '[';
  const std::vector<ScheduledElement>& positions = analysis.TimeLine->Positions;
  for (size_t i = 0; i < positions.size(); ++i) {
    const ScheduledElement& e = positions[i];
    if (i > 0) out += ',';
    JsonObject o(out);
    o.Number("position", static_cast<int64_t>(i + 1));
    AppendRow(o, analysis.Elements, analysis.SequenceRows[i]);
    o.Number("start_a", e.StartA);
    o.Number("finish_a", e.FinishA);
    o.Number("start_b", e.StartB);
    o.Number("finish_b", e.FinishB);
    o.Number("wait_b", e.WaitB);
    o.Close();
  }
  out += ']';
}

void AppendCheck(std::string& out, const TraceAnalysis& analysis, const HandCheck* check) {
  if (!check) {
    out += "null";
    return;
  }
  JsonObject o(out);
  AppendSequence(o.Key("sequence"), analysis.Elements, check->Rows);
  o.OptionalNumber("makespan", check->Makespan);
  o.OptionalNumber("optimum", check->Optimum);
  if (check->Makespan)
    o.Bool("optimal", check->Optimal);
  else
    o.Key("optimal") += "null";
  o.OptionalNumber("first_departure", check->FirstDeparture
                                          ? std::optional<int64_t>(check->FirstDeparture)
                                          : std::nullopt);
  o.Close();
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\f':
        out += "\\f";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c == 0xE2 && i + 2 < text.size() && text[i + 1] == '\x80' &&
               (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
      out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void AppendJsonReport(std::string& out, const TraceAnalysis& analysis,
                      const ReportOptions& options) {
  JsonObject o(out);
  o.String("input", options.InputName);
  o.Number("count", analysis.Elements.Count());
  AppendElements(o.Key("elements"), analysis.Elements);
  AppendPlacements(o.Key("passes"), analysis);
  AppendSequence(o.Key("sequence"), analysis.Elements, analysis.SequenceRows);
  AppendSchedule(o.Key("schedule"), analysis);
  o.OptionalString("schedule_error", analysis.TimeLine ? "" : kNegativeTimeMessage);
  o.OptionalNumber("makespan", analysis.TimeLine
                                   ? std::optional<int64_t>(analysis.TimeLine->Makespan)
                                   : std::nullopt);
  o.OptionalNumber("idle_b", analysis.TimeLine ? std::optional<int64_t>(analysis.TimeLine->IdleB)
                                               : std::nullopt);
  o.Number("window_idle_b", analysis.WindowIdleB);
  o.OptionalString("idle_note", IdleNote(analysis));
  AppendCheck(o.Key("check"), analysis, options.Check);
  o.OptionalString("svg", options.SvgPath);
  o.Close();
  out += '\n';
}
