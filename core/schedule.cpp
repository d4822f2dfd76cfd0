#include "core/schedule.h"

#include <algorithm>

int32_t FirstNegativeTimePosition(int32_t n, const JohnsonTables& tables) {
  if (n > MaxElements) RaiseCapacityError();
  for (int32_t pos = 1; pos <= n; ++pos) {
    if (tables.SeqA[pos] < 0 || tables.SeqB[pos] < 0) return pos;
  }
  return 0;
}

Schedule ScheduleSequence(int32_t n, const JohnsonTables& tables) {
  if (FirstNegativeTimePosition(n, tables) != 0) throw Exception(kNegativeTimeMessage);

  Schedule schedule;
  if (n < 1) return schedule;
  schedule.Positions.reserve(static_cast<size_t>(n));
  int64_t freeA = 0;  // when A can take the next element
  int64_t freeB = 0;  // when B can take the next element
  for (int32_t pos = 1; pos <= n; ++pos) {
    ScheduledElement& e = schedule.Positions.emplace_back();
    e.TimeA = tables.SeqA[pos];
    e.TimeB = tables.SeqB[pos];
    e.StartA = freeA;
    e.FinishA = e.StartA + e.TimeA;
    e.StartB = std::max(e.FinishA, freeB);
    e.FinishB = e.StartB + e.TimeB;
    e.WaitB = e.StartB - freeB;
    freeA = e.FinishA;
    freeB = e.FinishB;
    schedule.IdleB += e.WaitB;
  }
  schedule.Makespan = freeB;
  return schedule;
}
