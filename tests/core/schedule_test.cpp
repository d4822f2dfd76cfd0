#include "core/schedule.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "tests/core/sequence_tables.h"

namespace {

using Element = SequenceElement;

struct TimeLineCase {
  const char* label;
  std::vector<Element> sequence;
  std::vector<int64_t> startB;
  std::vector<int64_t> waitB;
  int64_t makespan;
  int64_t idleB;
};

class ScheduleTest : public testing::TestWithParam<TimeLineCase> {};

TEST_P(ScheduleTest, PlacesEveryOperationAsEarlyAsItsProcessAllows) {
  const TimeLineCase& c = GetParam();
  const auto tables = SequenceTables(c.sequence);
  const Schedule s = ScheduleSequence(static_cast<int32_t>(c.sequence.size()), *tables);

  ASSERT_EQ(s.Positions.size(), c.sequence.size());
  int64_t finishA = 0;
  for (size_t i = 0; i < s.Positions.size(); ++i) {
    const ScheduledElement& e = s.Positions[i];
    EXPECT_EQ(e.StartA, finishA) << "A never waits";
    EXPECT_EQ(e.FinishA - e.StartA, c.sequence[i].a);
    EXPECT_EQ(e.StartB, c.startB[i]) << "position " << i + 1;
    EXPECT_EQ(e.FinishB - e.StartB, c.sequence[i].b);
    EXPECT_EQ(e.WaitB, c.waitB[i]) << "position " << i + 1;
    finishA = e.FinishA;
  }
  EXPECT_EQ(s.Makespan, c.makespan);
  EXPECT_EQ(s.IdleB, c.idleB);

  // The totals alone, as the input window shows them.
  const ScheduleTotals totals = TotalsOfSequence(static_cast<int32_t>(c.sequence.size()), *tables);
  EXPECT_EQ(totals.Makespan, c.makespan);
  EXPECT_EQ(totals.IdleB, c.idleB);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleTest,
    testing::Values(
        // The worked ordering c, a, d, b: B waits one unit before c, a and d.
        TimeLineCase{"ExampleSequence",
                     {{"c", 1, 2}, {"a", 3, 6}, {"d", 7, 5}, {"b", 5, 2}},
                     {1, 4, 11, 16},
                     {1, 1, 1, 0},
                     18,
                     3},
        // The window's figure for this sequence is 3; on the time line B waits only at the start.
        TimeLineCase{"WindowFigureDiffers",
                     {{"a", 1, 3}, {"b", 1, 3}, {"c", 1, 1}, {"d", 5, 1}},
                     {1, 4, 7, 8},
                     {1, 0, 0, 0},
                     9,
                     1},
        TimeLineCase{"SingleElement", {{"x", 4, 2}}, {4}, {4}, 6, 4},
        TimeLineCase{"ZeroTimes", {{"x", 0, 0}, {"y", 0, 5}}, {0, 0}, {0, 0}, 5, 0},
        // The largest times: the sums need 64 bits.
        TimeLineCase{"LargestTimes",
                     {{"p", INT32_MAX, INT32_MAX}, {"q", INT32_MAX, INT32_MAX}},
                     {INT32_MAX, int64_t{2} * INT32_MAX},
                     {INT32_MAX, 0},
                     int64_t{3} * INT32_MAX,
                     INT32_MAX}),
    [](const testing::TestParamInfo<TimeLineCase>& info) { return info.param.label; });

TEST(ScheduleErrors, NegativeTimeIsRefusedAndLocated) {
  const auto tables = SequenceTables({{"a", 1, 2}, {"b", 3, -1}, {"c", -5, 0}});
  EXPECT_EQ(FirstNegativeTimePosition(3, *tables), 2);
  EXPECT_EQ(FirstNegativeTimePosition(1, *tables), 0);
  try {
    ScheduleSequence(3, *tables);
    FAIL() << "a negative time must be refused";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), kNegativeTimeMessage);
  }
  try {
    TotalsOfSequence(3, *tables);
    FAIL() << "a negative time must be refused by the totals too";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), kNegativeTimeMessage);
  }
}

TEST(ScheduleErrors, CountBeyondCapacityAndEmptySequence) {
  const auto tables = SequenceTables({});
  EXPECT_THROW(ScheduleSequence(MaxElements + 1, *tables), Exception);
  EXPECT_THROW(TotalsOfSequence(MaxElements + 1, *tables), Exception);
  const Schedule empty = ScheduleSequence(0, *tables);
  EXPECT_TRUE(empty.Positions.empty());
  EXPECT_EQ(empty.Makespan, 0);
  EXPECT_EQ(TotalsOfSequence(0, *tables).Makespan, 0);
}

}  // namespace
