#pragma once
// The page's table as the bridge receives it, written out in a test, and the pieces of the
// bridge's JSON answers that a test looks at.

#include <string>
#include <string_view>
#include <vector>

#include "trace/jsonreport.h"
#include "web/bridge/table.h"

// Rows of {name, time of A, time of B} as the page joins them.
inline std::string PageTable(const std::vector<std::vector<std::string>>& rows) {
  std::string table;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) table += kRecordSeparator;
    for (size_t f = 0; f < rows[r].size(); ++f) {
      if (f > 0) table += kFieldSeparator;
      table += rows[r][f];
    }
  }
  return table;
}

// The raw JSON value of a top-level key of the bridge's answer, which the next key follows. The
// report inside has keys of the same names before them ("svg"), so the last one is taken; keys
// cannot occur inside strings, whose quotes are escaped.
inline std::string JsonMember(const std::string& json, std::string_view key,
                              std::string_view next_key) {
  const std::string open = "\"" + std::string(key) + "\":";
  const std::string close = ",\"" + std::string(next_key) + "\":";
  const size_t start = json.rfind(open);
  if (start == std::string::npos) return "<missing " + std::string(key) + ">";
  const size_t end = json.find(close, start);
  if (end == std::string::npos) return "<missing " + std::string(next_key) + ">";
  return json.substr(start + open.size(), end - start - open.size());
}

// The text as a JSON string, as the bridge writes it.
inline std::string JsonText(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}
