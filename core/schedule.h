#pragma once
// A sequence of elements on the time line: every element passes process A, then process B; each
// process handles one element at a time, in sequence order, and starts the next one as soon as it
// can. Pure C++20, no Qt. johnson-trace draws the whole time line; the window program shows its
// totals only.

#include <cstdint>
#include <vector>

#include "core/johnson.h"

// The message raised when a sequence with a negative time is put on the time line.
inline constexpr const char* kNegativeTimeMessage =
    "Временная диаграмма требует времён не меньше 0";

// One position of the sequence on the time line. Its element's name stays in the tables
// (SeqName): a schedule of 9999 positions copies no names.
struct ScheduledElement {
  int32_t TimeA = 0;
  int32_t TimeB = 0;
  int64_t StartA = 0;   // the finish on A of the position before (0 for the first)
  int64_t FinishA = 0;  // StartA + TimeA
  int64_t StartB = 0;   // the later of FinishA and the finish on B of the position before
  int64_t FinishB = 0;  // StartB + TimeB
  int64_t WaitB = 0;    // how long B stands idle right before this element (from 0 for the first)
};

struct Schedule {
  std::vector<ScheduledElement> Positions;  // position i of the sequence at index i - 1
  int64_t Makespan = 0;                     // the finish on B of the last position
  int64_t IdleB = 0;  // every moment from 0 to Makespan that B waits: the sum of WaitB
};

// The first position 1..n whose time of A or B is negative, or 0 when there is none.
int32_t FirstNegativeTimePosition(int32_t n, const JohnsonTables& tables);

// Puts positions 1..n of tables.SeqA/SeqB on the time line, in O(n) and 64 bits (no
// overflow for any 32-bit times and n up to MaxElements). n > MaxElements raises the capacity
// error; a negative time raises Exception(kNegativeTimeMessage); n < 1 gives an empty schedule.
Schedule ScheduleSequence(int32_t n, const JohnsonTables& tables);

// The totals of the same time line without its positions: ScheduleSequence's Makespan and IdleB
// for the same input, with the same errors, in O(n) and without allocating.
struct ScheduleTotals {
  int64_t Makespan = 0;
  int64_t IdleB = 0;
};
ScheduleTotals TotalsOfSequence(int32_t n, const JohnsonTables& tables);
