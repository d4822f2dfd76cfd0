#pragma once
// The report for a terminal: UTF-8, Russian, aligned columns.

#include <ostream>
#include <string>

#include "trace/analysis.h"
#include "trace/check.h"

struct ReportOptions {
  std::string InputName;             // as the user gave it
  const HandCheck* Check = nullptr;  // --check, when given
  std::string SvgPath;               // --svg, when given (the chart is written)
};

void WriteTextReport(std::ostream& out, const TraceAnalysis& analysis,
                     const ReportOptions& options);
