// The rule's record, the time line and the two idle figures on the worked examples, and Johnson's
// optimality as a property of random small tables.

#include "trace/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "element_table.h"
#include "trace/check.h"

namespace {

std::vector<std::string> SequenceNames(const TraceAnalysis& analysis) {
  std::vector<std::string> names;
  for (const int32_t row : analysis.SequenceRows)
    names.push_back(analysis.Elements.Names[static_cast<size_t>(row - 1)]);
  return names;
}

struct PlacementRow {
  int32_t row;
  Process process;
  int32_t time, position, equalA, equalB;
};

std::vector<PlacementRow> Rows(const std::vector<Placement>& placements) {
  std::vector<PlacementRow> rows;
  for (const Placement& p : placements)
    rows.push_back({p.Row, p.Process, p.Time, p.Position, p.EqualFreeA, p.EqualFreeB});
  return rows;
}

bool operator==(const PlacementRow& x, const PlacementRow& y) {
  return std::tie(x.row, x.process, x.time, x.position, x.equalA, x.equalB) ==
         std::tie(y.row, y.process, y.time, y.position, y.equalA, y.equalB);
}

void PrintTo(const PlacementRow& p, std::ostream* os) {
  *os << "{row " << p.row << (p.process == Process::A ? " A " : " B ") << p.time << " pos "
      << p.position << " =A " << p.equalA << " =B " << p.equalB << "}";
}

struct ExampleCase {
  const char* label;
  ElementTable table;
  std::vector<std::string> sequence;
  std::vector<PlacementRow> placements;
  int64_t makespan, idleB, windowIdleB;
  int32_t gapStep;  // 0: the figures agree
};

class WorkedExample : public testing::TestWithParam<ExampleCase> {};

TEST_P(WorkedExample, RecordTimeLineAndBothFigures) {
  const ExampleCase& c = GetParam();
  const TraceAnalysis analysis = Analyse(c.table);
  EXPECT_EQ(SequenceNames(analysis), c.sequence);
  EXPECT_EQ(Rows(analysis.Placements), c.placements);
  ASSERT_TRUE(analysis.TimeLine);
  EXPECT_EQ(analysis.TimeLine->Makespan, c.makespan);
  EXPECT_EQ(analysis.TimeLine->IdleB, c.idleB);
  EXPECT_EQ(analysis.WindowIdleB, c.windowIdleB);
  EXPECT_EQ(analysis.Gap.has_value(), c.gapStep != 0);
  if (analysis.Gap) {
    EXPECT_EQ(analysis.Gap->FirstStep, c.gapStep);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Trace, WorkedExample,
    testing::Values(
        // The ordering's example: the B time 2 of c no longer counts in pass 2.
        ExampleCase{"FourElements",
                    Table({{"a", 3, 6}, {"b", 5, 2}, {"c", 1, 2}, {"d", 7, 5}}),
                    {"c", "a", "d", "b"},
                    {{3, Process::A, 1, 1, 0, 0},
                     {2, Process::B, 2, 4, 0, 0},
                     {1, Process::A, 3, 2, 0, 0},
                     {4, Process::B, 5, 3, 0, 0}},
                    18,
                    3,
                    3,
                    0},
        // The window carries B's surplus one step only: it shows 3, the time line has 1.
        ExampleCase{"CarryOneStepOnly",
                    Table({{"a", 1, 3}, {"b", 1, 3}, {"c", 1, 1}, {"d", 5, 1}}),
                    {"a", "b", "c", "d"},
                    {{1, Process::A, 1, 1, 2, 2},
                     {2, Process::A, 1, 2, 1, 2},
                     {3, Process::A, 1, 3, 0, 2},
                     {4, Process::B, 1, 4, 0, 0}},
                    9,
                    1,
                    3,
                    3},
        // The window's final raise to the first time of A: both give 1.
        ExampleCase{
            "FinalRaise",
            Table({{"a", 1, 5}, {"b", 2, 3}, {"c", 5, 1}}),
            {"a", "b", "c"},
            {{1, Process::A, 1, 1, 0, 1}, {3, Process::B, 1, 3, 0, 0}, {2, Process::A, 2, 2, 0, 0}},
            10,
            1,
            1,
            0},
        // A time of A beats an equal time of B of an earlier row.
        ExampleCase{"ProcessTie",
                    Table({{"a", 7, 4}, {"b", 4, 9}}),
                    {"b", "a"},
                    {{2, Process::A, 4, 1, 0, 1}, {1, Process::B, 4, 2, 0, 0}},
                    17,
                    4,
                    4,
                    0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Analyse, NegativeTimeKeepsSequenceAndWindowFigureButNoTimeLine) {
  const TraceAnalysis analysis = Analyse(Table({{"a", 2, 5}, {"b", -3, 4}}));
  EXPECT_EQ(SequenceNames(analysis), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(analysis.WindowIdleB, -3 + 0);  // SeqA[1] = -3; 2 <= 4, so nothing is added
  EXPECT_EQ(analysis.FirstNegativePosition, 1);
  EXPECT_FALSE(analysis.TimeLine);
  EXPECT_FALSE(analysis.Gap);
}

// The pass-by-pass rule, written out: each pass takes the smallest free (time, process, row) and
// counts the other free times equal to it.
std::vector<PlacementRow> PlacementsByScan(const ElementTable& t) {
  const int32_t n = t.Count();
  std::vector<char> placed(static_cast<size_t>(n), 0);
  int32_t front = 1, back = n;
  std::vector<PlacementRow> out;
  for (int32_t pass = 0; pass < n; ++pass) {
    std::tuple<int32_t, int, int32_t> best{INT32_MAX, 2, 0};
    for (int32_t r = 0; r < n; ++r) {
      if (placed[r]) continue;
      best = std::min({best, std::tuple{t.TimeA[r], 0, r}, std::tuple{t.TimeB[r], 1, r}});
    }
    const auto [time, process, row] = best;
    PlacementRow p{row + 1, process == 0 ? Process::A : Process::B,
                   time,    process == 0 ? front++ : back--,
                   0,       0};
    for (int32_t r = 0; r < n; ++r) {
      if (placed[r]) continue;
      if (t.TimeA[r] == time && !(r == row && process == 0)) ++p.equalA;
      if (t.TimeB[r] == time && !(r == row && process == 1)) ++p.equalB;
    }
    placed[row] = 1;
    out.push_back(p);
  }
  return out;
}

ElementTable RandomTable(std::mt19937& engine, int32_t n, int32_t low, int32_t high) {
  std::uniform_int_distribution<int32_t> time(low, high);
  ElementTable t;
  for (int32_t r = 1; r <= n; ++r) {
    t.Names.push_back("e" + std::to_string(r));
    t.TimeA.push_back(time(engine));
    t.TimeB.push_back(time(engine));
  }
  return t;
}

TEST(Analyse, RecordMatchesPassByPassRuleWithManyTies) {
  std::mt19937 engine(7);
  for (int round = 0; round < 300; ++round) {
    const ElementTable table = RandomTable(engine, 1 + round % 12, -2, 3);
    EXPECT_EQ(Rows(Analyse(table).Placements), PlacementsByScan(table)) << "round " << round;
  }
}

int64_t Makespan(const ElementTable& t, const std::vector<int32_t>& rows) {
  int64_t finishA = 0, finishB = 0;
  for (const int32_t row : rows) {
    finishA += t.TimeA[static_cast<size_t>(row - 1)];
    finishB = std::max(finishA, finishB) + t.TimeB[static_cast<size_t>(row - 1)];
  }
  return finishB;
}

// Johnson's rule is optimal for times of 0 or more, and --check agrees with the brute force.
TEST(Analyse, NoPermutationBeatsTheRuleAndCheckAgreesWithBruteForce) {
  std::mt19937 engine(2024);
  for (int round = 0; round < 150; ++round) {
    const int32_t n = 1 + round % 7;
    const ElementTable table = RandomTable(engine, n, 0, round % 2 ? 4 : 30);
    const TraceAnalysis analysis = Analyse(table);
    ASSERT_TRUE(analysis.TimeLine);
    const int64_t rule = analysis.TimeLine->Makespan;
    ASSERT_EQ(rule, Makespan(table, analysis.SequenceRows));

    std::vector<int32_t> rows(static_cast<size_t>(n));
    std::iota(rows.begin(), rows.end(), 1);
    int64_t best = INT64_MAX;
    std::vector<std::vector<int32_t>> permutations;
    do {
      best = std::min(best, Makespan(table, rows));
      permutations.push_back(rows);
    } while (std::next_permutation(rows.begin(), rows.end()));
    EXPECT_EQ(rule, best) << "round " << round;

    // A few permutations checked as hand-made sequences.
    for (int k = 0; k < 3; ++k) {
      const auto& hand = permutations[engine() % permutations.size()];
      const HandCheck check = CheckSequence(analysis, hand);
      ASSERT_TRUE(check.Makespan && check.Optimum);
      EXPECT_EQ(*check.Makespan, Makespan(table, hand));
      EXPECT_EQ(*check.Optimum, best);
      EXPECT_EQ(check.Optimal, Makespan(table, hand) == best);
      // Names are distinct here, so the first departure is the first differing row.
      const auto departure = std::mismatch(hand.begin(), hand.end(), analysis.SequenceRows.begin());
      EXPECT_EQ(check.FirstDeparture,
                departure.first == hand.end() ? 0 : departure.first - hand.begin() + 1);
    }
  }
}

}  // namespace
