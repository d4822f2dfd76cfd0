#pragma once
// The report as one JSON object with stable keys (listed in the README): every key is always
// present, null where it does not apply.

#include <string>

#include "trace/textreport.h"

void WriteJsonReport(std::ostream& out, const TraceAnalysis& analysis,
                     const ReportOptions& options);

// Appends the text as a JSON string: quotes, backslashes and every control character escaped,
// and U+2028 and U+2029 too, so the output is also valid JavaScript.
void AppendJsonString(std::string& out, std::string_view text);
