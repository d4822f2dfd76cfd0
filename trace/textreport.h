#pragma once
// The report for a terminal: UTF-8, Russian, aligned columns; its prose (the rule's explanation,
// the notes, the totals, the check's verdict) and the sequence wrapped to a width.

#include <ostream>
#include <string>
#include <vector>

#include "trace/analysis.h"
#include "trace/check.h"

struct ReportOptions {
  std::string InputName;             // as the user gave it
  const HandCheck* Check = nullptr;  // --check, when given
  std::string SvgPath;               // --svg, when given (the chart is written)
  size_t Width = 80;                 // of the lines, in terminal columns (tables may be wider)
};

void WriteTextReport(std::ostream& out, const TraceAnalysis& analysis,
                     const ReportOptions& options);

// The same report appended to out in one piece (for a caller that keeps it in memory).
void AppendTextReport(std::string& out, const TraceAnalysis& analysis,
                      const ReportOptions& options);

// The check's verdict, the lines that follow the checked sequence in the report (without their
// indent): the total time against the rule's, and where the sequence first leaves the rule's.
std::vector<std::string> CheckVerdict(const TraceAnalysis& analysis, const HandCheck& check);
