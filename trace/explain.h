#pragma once
// The plain-Russian sentences that explain the rule's ties and the window's idle figure; the text
// and the JSON report use the same ones.

#include <cstddef>
#include <string>

#include "trace/analysis.h"

// For placement index (0-based) with other free times equal to its own: which ones, and why this
// one won. Empty when no other free time was equal.
std::string TieNote(const TraceAnalysis& analysis, size_t index);
void AppendTieNote(std::string& out, const TraceAnalysis& analysis, size_t index);

// One line on the window's figure against the time line's idle time of B. Empty without a time
// line.
std::string IdleNote(const TraceAnalysis& analysis);

// "№R «name»", the name shortened to max_chars characters.
std::string RowLabel(const ElementTable& table, int32_t row, size_t max_chars = 24);

// "А" or "В" (Cyrillic, as in the window).
const char* ProcessLetter(Process process);
