#include "core/schedule.h"

#include <algorithm>

int32_t FirstNegativeTimePosition(int32_t n, const JohnsonTables& tables) {
  if (n > MaxElements) RaiseCapacityError();
  for (int32_t pos = 1; pos <= n; ++pos) {
    if (tables.SeqA[pos] < 0 || tables.SeqB[pos] < 0) return pos;
  }
  return 0;
}

namespace {

// Positions 1..n on the time line, each handed to place as it is scheduled; the totals returned.
template <class Place>
ScheduleTotals WalkTimeLine(int32_t n, const JohnsonTables& tables, Place&& place) {
  if (FirstNegativeTimePosition(n, tables) != 0) throw Exception(kNegativeTimeMessage);

  ScheduleTotals totals;
  int64_t freeA = 0;  // when A can take the next element
  int64_t freeB = 0;  // when B can take the next element
  for (int32_t pos = 1; pos <= n; ++pos) {
    ScheduledElement e;
    e.TimeA = tables.SeqA[pos];
    e.TimeB = tables.SeqB[pos];
    e.StartA = freeA;
    e.FinishA = e.StartA + e.TimeA;
    e.StartB = std::max(e.FinishA, freeB);
    e.FinishB = e.StartB + e.TimeB;
    e.WaitB = e.StartB - freeB;
    freeA = e.FinishA;
    freeB = e.FinishB;
    totals.IdleB += e.WaitB;
    place(e);
  }
  totals.Makespan = freeB;
  return totals;
}

}  // namespace

Schedule ScheduleSequence(int32_t n, const JohnsonTables& tables) {
  Schedule schedule;
  if (n >= 1 && n <= MaxElements) schedule.Positions.reserve(static_cast<size_t>(n));
  const ScheduleTotals totals =
      WalkTimeLine(n, tables, [&](const ScheduledElement& e) { schedule.Positions.push_back(e); });
  schedule.Makespan = totals.Makespan;
  schedule.IdleB = totals.IdleB;
  return schedule;
}

ScheduleTotals TotalsOfSequence(int32_t n, const JohnsonTables& tables) {
  return WalkTimeLine(n, tables, [](const ScheduledElement&) {});
}
