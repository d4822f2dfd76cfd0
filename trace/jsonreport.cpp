#include "trace/jsonreport.h"

#include <optional>

#include "core/sysutils.h"
#include "trace/decimal.h"
#include "trace/explain.h"
#include "trace/reportsink.h"

namespace {

// Writes one object's members, each "key": value, with the commas in between. A record is built
// in a local buffer and appended to the output in one piece (when it closes, or when something
// else is to write there): a report of 9999 elements has some 200,000 members, and a string
// append for every key, number and name costs more than the writing itself.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { *at_++ = '{'; }
  ~JsonObject() { Flush(); }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  void Close() {
    *at_++ = '}';  // PutKey and String leave room for it
    Flush();
  }

  // The key, and the output to write its value to. key: one of the report's own names, plain
  // ASCII that needs no escape.
  std::string& Key(std::string_view key) {
    PutKey(key);
    Flush();
    return out_;
  }
  void Number(std::string_view key, int64_t value) {
    PutKey(key);
    at_ = WriteDecimal(at_, value);
  }
  void OptionalNumber(std::string_view key, const std::optional<int64_t>& value) {
    if (value)
      Number(key, *value);
    else
      Null(key);
  }
  void String(std::string_view key, std::string_view value) {
    PutKey(key);
    if (!HasRoom(MaxJsonStringChars(value.size()) + 1)) {
      Flush();
      if (!HasRoom(MaxJsonStringChars(value.size()) + 1)) {
        AppendJsonString(out_, value);
        return;
      }
    }
    at_ = PutJsonString(at_, value);
  }
  void OptionalString(std::string_view key, std::string_view value) {
    if (value.empty())
      Null(key);
    else
      String(key, value);
  }
  void Bool(std::string_view key, bool value) {
    PutKey(key);
    at_ = Put(at_, value ? "true" : "false");
  }
  void Null(std::string_view key) {
    PutKey(key);
    at_ = Put(at_, "null");
  }

 private:
  // Room for a tie note (some 300 bytes) at its longest escaped.
  static constexpr size_t kSize = 4096;

  bool HasRoom(size_t size) const { return static_cast<size_t>(buffer_ + kSize - at_) >= size; }
  // Leaves room after the key for a number or a literal and the closing brace.
  void PutKey(std::string_view key) {
    if (!HasRoom(key.size() + 4 + kMaxDecimalChars + 1)) Flush();
    if (!first_) *at_++ = ',';
    first_ = false;
    *at_++ = '"';
    at_ = Put(at_, key);
    *at_++ = '"';
    *at_++ = ':';
  }
  void Flush() {
    out_.append(buffer_, static_cast<size_t>(at_ - buffer_));
    at_ = buffer_;
  }

  std::string& out_;
  bool first_ = true;
  char buffer_[kSize];
  char* at_ = buffer_;
};

// A file name as given may be any bytes; JSON must be UTF-8: a byte that does not belong to a
// well-formed character becomes U+FFFD. (Names in the tables are UTF-8 already.)
std::string ValidUtf8(std::string_view text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length > 1 && pos + length <= text.size()) {
      const auto second = static_cast<unsigned char>(text[pos + 1]);
      const bool secondOk = lead == 0xE0   ? second >= 0xA0 && second <= 0xBF
                            : lead == 0xED ? second >= 0x80 && second <= 0x9F
                            : lead == 0xF0 ? second >= 0x90 && second <= 0xBF
                            : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                                           : (second & 0xC0) == 0x80;
      for (size_t i = 2; secondOk && i < length; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) length = 0;
      if (!secondOk) length = 0;
    } else if (length > 1) {
      length = 0;
    }
    if (length == 0) {
      out += "\uFFFD";
      ++pos;
    } else {
      out.append(text.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

const char* ProcessCode(Process process) {
  return process == Process::A ? "A" : "B";
}

void AppendRow(JsonObject& o, const ElementTable& table, int32_t row) {
  o.Number("row", row);
  o.String("name", table.Names[static_cast<size_t>(row - 1)]);
}

void AppendElements(ReportSink& sink, const ElementTable& table) {
  std::string& out = sink.Text();
  out += '[';
  for (int32_t row = 1; row <= table.Count(); ++row) {
    if (row > 1) out += ',';
    JsonObject o(out);
    AppendRow(o, table, row);
    o.Number("time_a", table.TimeA[static_cast<size_t>(row - 1)]);
    o.Number("time_b", table.TimeB[static_cast<size_t>(row - 1)]);
    o.Close();
    sink.LineDone();
  }
  out += ']';
}

void AppendPlacements(ReportSink& sink, const TraceAnalysis& analysis) {
  std::string& out = sink.Text();
  out += '[';
  const TieNotes notes(analysis);
  std::string note;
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
    note.clear();
    notes.Append(note, i);
    o.OptionalString("tie_note", note);
    o.Close();
    sink.LineDone();
  }
  out += ']';
}

void AppendSequence(ReportSink& sink, const ElementTable& table, const std::vector<int32_t>& rows) {
  std::string& out = sink.Text();
  out += '[';
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += ',';
    JsonObject o(out);
    o.Number("position", static_cast<int64_t>(i + 1));
    AppendRow(o, table, rows[i]);
    o.Close();
    sink.LineDone();
  }
  out += ']';
}

void AppendSchedule(ReportSink& sink, const TraceAnalysis& analysis) {
  std::string& out = sink.Text();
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
    sink.LineDone();
  }
  out += ']';
}

void AppendCheck(ReportSink& sink, const TraceAnalysis& analysis, const HandCheck* check) {
  std::string& out = sink.Text();
  if (!check) {
    out += "null";
    return;
  }
  JsonObject o(out);
  o.Key("sequence");
  AppendSequence(sink, analysis.Elements, check->Rows);
  o.OptionalNumber("makespan", check->Makespan);
  o.OptionalNumber("optimum", check->Optimum);
  if (check->Makespan)
    o.Bool("optimal", check->Optimal);
  else
    o.Null("optimal");
  o.OptionalNumber("first_departure", check->FirstDeparture
                                          ? std::optional<int64_t>(check->FirstDeparture)
                                          : std::nullopt);
  o.Close();
}

}  // namespace

namespace {

void WriteReport(ReportSink& sink, const TraceAnalysis& analysis, const ReportOptions& options) {
  JsonObject o(sink.Text());
  o.String("input", ValidUtf8(options.InputName));
  o.Number("count", analysis.Elements.Count());
  o.Key("elements");
  AppendElements(sink, analysis.Elements);
  o.Key("passes");
  AppendPlacements(sink, analysis);
  o.Key("sequence");
  AppendSequence(sink, analysis.Elements, analysis.SequenceRows);
  o.Key("schedule");
  AppendSchedule(sink, analysis);
  o.OptionalString("schedule_error", analysis.TimeLine ? "" : kNegativeTimeMessage);
  const auto ifTimeLine = [&analysis](int64_t Schedule::*member) {
    return analysis.TimeLine ? std::optional<int64_t>((*analysis.TimeLine).*member) : std::nullopt;
  };
  o.OptionalNumber("makespan", ifTimeLine(&Schedule::Makespan));
  o.OptionalNumber("idle_b", ifTimeLine(&Schedule::IdleB));
  o.Number("window_idle_b", analysis.WindowIdleB);
  o.OptionalString("idle_note", IdleNote(analysis));
  o.Key("check");
  AppendCheck(sink, analysis, options.Check);
  o.OptionalString("svg", ValidUtf8(options.SvgPath));
  o.Close();
  sink.Text() += '\n';
}

}  // namespace

void WriteJsonReport(std::ostream& stream, const TraceAnalysis& analysis,
                     const ReportOptions& options) {
  ReportSink sink(stream);
  WriteReport(sink, analysis, options);
}

void AppendJsonReport(std::string& out, const TraceAnalysis& analysis,
                      const ReportOptions& options) {
  ReportSink sink(out);
  WriteReport(sink, analysis, options);
}
