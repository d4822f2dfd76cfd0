#pragma once
// The check of a hand-made sequence against the rule.
//
// The sequence is given as names separated by commas; blanks around each name are ignored, on
// both sides of the comparison. "#R" names row R of the table (for names holding a comma, or to
// say which of several rows with one name is meant). A name that several rows share stands for
// those rows in table order: its first mention is the earliest of them, the next mention the next.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "trace/analysis.h"

// The rows of the hand-made sequence, one per position. Raises InputError (line 0) naming every
// name that is unknown, repeated (mentioned more often than the table has it) or missing.
std::vector<int32_t> MatchSequence(const ElementTable& table, std::string_view sequence);

struct HandCheck {
  std::vector<int32_t> Rows;        // the hand-made sequence
  std::optional<int64_t> Makespan;  // absent with a negative time
  std::optional<int64_t> Optimum;   // the makespan of the rule's sequence
  bool Optimal = false;             // Makespan == Optimum
  // The first position whose element (name and both times) differs from the rule's, or 0 when
  // the sequence is the rule's.
  int32_t FirstDeparture = 0;
};

HandCheck CheckSequence(const TraceAnalysis& analysis, std::vector<int32_t> rows);

// The time line of the rows in this order (all times 0 or more); scratch takes their times.
Schedule ScheduleOf(const ElementTable& table, const std::vector<int32_t>& rows,
                    JohnsonTables& scratch);

// The makespan of the rows in this order on the time line (all times 0 or more).
int64_t MakespanOf(const ElementTable& table, const std::vector<int32_t>& rows,
                   JohnsonTables& scratch);
