#include "core/johnson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace {

using OrderFunc = void (*)(int32_t, JohnsonTables&, const RowNameFunc&);

struct Element {
  std::string name;
  int32_t a;
  int32_t b;
};

// The sequence produced for a table, and the rows whose names were read, in reading order.
struct Sequence {
  std::vector<std::string> names;
  std::vector<int32_t> a;
  std::vector<int32_t> b;
  std::vector<int32_t> readRows;
  bool operator==(const Sequence&) const = default;
};

void PrintTo(const Sequence& s, std::ostream* os) {
  for (size_t i = 0; i < s.names.size(); ++i)
    *os << s.names[i] << '(' << s.a[i] << ',' << s.b[i] << ") ";
}

// Runs an ordering on the table and checks that nothing beyond position N was written. The arrays
// are reused from run to run, as the program reuses them; the sequence is cleared before each run.
Sequence Order(OrderFunc order, const std::vector<Element>& elements) {
  static const auto tables = std::make_unique<JohnsonTables>();
  const auto n = static_cast<int32_t>(elements.size());
  for (int32_t pos = 1; pos <= std::min(n + 1, MaxElements); ++pos) {
    tables->SeqName[pos].clear();
    tables->SeqA[pos] = 0;
    tables->SeqB[pos] = 0;
  }
  for (int32_t row = 1; row <= n; ++row) {
    tables->TimeA[row] = elements[row - 1].a;
    tables->TimeB[row] = elements[row - 1].b;
  }
  Sequence s;
  order(n, *tables, [&](int32_t row) {
    s.readRows.push_back(row);
    return elements.at(row - 1).name;
  });
  for (int32_t pos = 1; pos <= n; ++pos) {
    s.names.push_back(tables->SeqName[pos]);
    s.a.push_back(tables->SeqA[pos]);
    s.b.push_back(tables->SeqB[pos]);
  }
  if (n < MaxElements) {
    EXPECT_EQ(tables->SeqName[n + 1], "");
    EXPECT_EQ(tables->SeqA[n + 1], 0);
    EXPECT_EQ(tables->SeqB[n + 1], 0);
  }
  return s;
}

int64_t IdleB(const std::vector<int32_t>& seqA, const std::vector<int32_t>& seqB) {
  auto tables = std::make_unique<JohnsonTables>();
  for (size_t k = 0; k < seqA.size(); ++k) {
    tables->SeqA[static_cast<int32_t>(k + 1)] = seqA[k];
    tables->SeqB[static_cast<int32_t>(k + 1)] = seqB[k];
  }
  return ComputeIdleB(static_cast<int32_t>(seqA.size()), *tables);
}

template <class F>
void ExpectCapacityError(F&& f) {
  try {
    f();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(typeid(e), typeid(Exception));
    EXPECT_EQ(e.Message(), "Количество элементов не должно превышать 9999");
  }
}

// Both implementations, for the hand-made cases.
class OrderTest : public testing::TestWithParam<OrderFunc> {
 protected:
  Sequence Run(const std::vector<Element>& elements) { return Order(GetParam(), elements); }
};

// OrderElements is overloaded (a form with a record of placements): the type picks the form.
INSTANTIATE_TEST_SUITE_P(Both, OrderTest,
                         testing::Values<OrderFunc>(&OrderElements, &OrderElementsByScan),
                         [](const testing::TestParamInfo<OrderFunc>& info) {
                           return info.param == OrderFunc(&OrderElements) ? "Fast" : "Scan";
                         });

TEST_P(OrderTest, WorkedExample) {
  const Sequence s = Run({{"a", 3, 6}, {"b", 5, 2}, {"c", 1, 2}, {"d", 7, 5}});
  EXPECT_EQ(s.names, (std::vector<std::string>{"c", "a", "d", "b"}));
  EXPECT_EQ(s.a, (std::vector<int32_t>{1, 3, 7, 5}));
  EXPECT_EQ(s.b, (std::vector<int32_t>{2, 6, 5, 2}));
  // Names are read when placed: c (pass 1, front), b (pass 2, back), a, d.
  EXPECT_EQ(s.readRows, (std::vector<int32_t>{3, 2, 1, 4}));
  EXPECT_EQ(IdleB(s.a, s.b), 3);
}

TEST_P(OrderTest, SingleElementByATimeOrByBTime) {
  EXPECT_EQ(Run({{"a", 2, 5}}), (Sequence{{"a"}, {2}, {5}, {1}}));
  EXPECT_EQ(Run({{"a", 5, 2}}), (Sequence{{"a"}, {5}, {2}, {1}}));
}

TEST_P(OrderTest, ATimeBeatsEqualBTimeWhateverTheRows) {
  const Sequence s = Run({{"a", 7, 4}, {"b", 4, 9}});
  EXPECT_EQ(s.names, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(s.readRows, (std::vector<int32_t>{2, 1}));
}

TEST_P(OrderTest, AllTimesEqualKeepInputOrder) {
  const Sequence s = Run({{"a", 5, 5}, {"b", 5, 5}, {"c", 5, 5}, {"d", 5, 5}});
  EXPECT_EQ(s.names, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(s.readRows, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_P(OrderTest, SameProcessTieGoesToLowestRow) {
  // b and c tie on B time 2: b (row 2) is placed first, at the back.
  const Sequence s = Run({{"a", 9, 9}, {"b", 8, 2}, {"c", 6, 2}});
  EXPECT_EQ(s.names, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(s.readRows, (std::vector<int32_t>{2, 3, 1}));
}

TEST_P(OrderTest, NegativeTimes) {
  const Sequence s = Run({{"a", -1, 5}, {"b", 3, -7}, {"c", 0, 0}});
  EXPECT_EQ(s.names, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(s.a, (std::vector<int32_t>{-1, 0, 3}));
  EXPECT_EQ(s.b, (std::vector<int32_t>{5, 0, -7}));
}

TEST_P(OrderTest, ExtremeTimes) {
  const Sequence s =
      Run({{"a", INT32_MAX, INT32_MAX}, {"b", INT32_MIN, INT32_MAX}, {"c", INT32_MAX, INT32_MIN}});
  EXPECT_EQ(s.names, (std::vector<std::string>{"b", "a", "c"}));
}

// The mended fault: times of 9999 and more are ordinary values, every row is placed once.
TEST_P(OrderTest, TimesOf9999AndMore) {
  const Sequence s = Run({{"a", 5, 3}, {"b", 10000, 10000}});
  EXPECT_EQ(s.names, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(s.a, (std::vector<int32_t>{10000, 5}));
  EXPECT_EQ(s.b, (std::vector<int32_t>{10000, 3}));
  EXPECT_EQ(s.readRows, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(IdleB(s.a, s.b), 10000);

  EXPECT_EQ(Run({{"a", 9999, 9999}, {"b", 9999, 9999}}).names,
            (std::vector<std::string>{"a", "b"}));
}

TEST_P(OrderTest, CapacityError) {
  auto tables = std::make_unique<JohnsonTables>();
  int reads = 0;
  ExpectCapacityError([&] {
    GetParam()(MaxElements + 1, *tables, [&](int32_t) {
      ++reads;
      return "x";
    });
  });
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(tables->SeqName[1], "");
}

TEST_P(OrderTest, NoElementsDoesNothing) {
  EXPECT_EQ(Run({}), Sequence{});
}

TEST(ComputeIdleB, WorkedExamples) {
  EXPECT_EQ(IdleB({1, 3, 7, 5}, {2, 6, 5, 2}), 3);
  EXPECT_EQ(IdleB({1, 1, 1, 5}, {3, 3, 1, 1}), 3);  // Slack replaced (2), not added (4)
  EXPECT_EQ(IdleB({1, 2, 5}, {5, 3, 1}), 1);        // running value falls to 0, raised to SeqA[1]
}

TEST(ComputeIdleB, SingleElement) {
  EXPECT_EQ(IdleB({4}, {9}), 4);
  EXPECT_EQ(IdleB({-3}, {1}), -3);
}

TEST(ComputeIdleB, EqualityWipesCarriedSlack) {
  // k=1 carries Slack 2; k=2 has SeqA[3] = SeqB[2], Slack := 0; k=3 adds 8 - 6 in full.
  EXPECT_EQ(IdleB({1, 1, 5, 8}, {3, 5, 6, 0}), 3);
}

TEST(ComputeIdleB, CarryIsSubtractedOnlyOnce) {
  // k=1 carries Slack 2; k=2 subtracts it: 1 + 5 - 1 - 2 = 3; k=3 adds 8 - 6 in full.
  EXPECT_EQ(IdleB({1, 1, 5, 8}, {3, 1, 6, 0}), 5);
}

TEST(ComputeIdleB, LargeTimesDoNotWrap) {
  EXPECT_EQ(IdleB({INT32_MIN}, {0}), INT32_MIN);
  EXPECT_EQ(IdleB({INT32_MAX, INT32_MAX}, {INT32_MIN, 0}), int64_t{INT32_MAX} + 4294967295LL);
  // IdleB rises to 2^32-1, then a Slack of 2^32-1 is carried and subtracted.
  EXPECT_EQ(IdleB({0, INT32_MAX, INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX, 0, 0}), INT32_MAX);
  std::vector<int32_t> seqA(MaxElements, INT32_MAX);
  std::vector<int32_t> seqB(MaxElements, INT32_MIN);
  EXPECT_EQ(IdleB(seqA, seqB), int64_t{INT32_MAX} + int64_t{MaxElements - 1} * 4294967295LL);
}

TEST(ComputeIdleB, CapacityAndEmpty) {
  auto tables = std::make_unique<JohnsonTables>();
  ExpectCapacityError([&] { ComputeIdleB(MaxElements + 1, *tables); });
  EXPECT_EQ(ComputeIdleB(0, *tables), 0);
}

TEST(ElementArray, CapacityIs9999) {
  auto times = std::make_unique<ElementArray<int32_t>>();
  // As the calculation run fills rows 1..N: row 10000 raises, rows up to 9999 are kept.
  ExpectCapacityError([&] {
    for (int32_t row = 1; row <= MaxElements + 1; ++row) (*times)[row] = StrToInt(IntToStr(row));
  });
  EXPECT_EQ((*times)[1], 1);
  EXPECT_EQ((*times)[MaxElements], 9999);
  const ElementArray<int32_t>& constTimes = *times;
  ExpectCapacityError([&] { (void)constTimes[MaxElements + 1]; });
  ExpectCapacityError([&] { (*times)[INT32_MAX] = 1; });
  EXPECT_THROW((*times)[0] = 1, std::out_of_range);
  EXPECT_THROW((*times)[INT32_MIN] = 1, std::out_of_range);
}

// --- Random tables: the fast ordering equals the reference scan --------------------------------

// The result by Johnson's rule stated independently of both implementations: a row goes by its
// smaller time (A on a tie); front rows by (A time, row) from position 1 on, back rows by
// (B time, row) from position N down; names are read in the order of the rows' (time, process,
// row).
Sequence ExpectedByRule(const std::vector<Element>& elements) {
  const auto n = static_cast<int32_t>(elements.size());
  std::vector<std::tuple<int32_t, int, int32_t>> keys;  // (time, process, row)
  for (int32_t row = 1; row <= n; ++row) {
    const Element& e = elements[row - 1];
    keys.emplace_back(std::min(e.a, e.b), e.a <= e.b ? 0 : 1, row);
  }
  std::sort(keys.begin(), keys.end());
  Sequence s{std::vector<std::string>(n), std::vector<int32_t>(n), std::vector<int32_t>(n), {}};
  int32_t front = 0;
  int32_t back = n - 1;
  for (const auto& [time, process, row] : keys) {
    const int32_t pos = process == 0 ? front++ : back--;
    s.names[pos] = elements[row - 1].name;
    s.a[pos] = elements[row - 1].a;
    s.b[pos] = elements[row - 1].b;
    s.readRows.push_back(row);
  }
  return s;
}

class RandomTables {
 public:
  explicit RandomTables(uint32_t seed) : engine_(seed) {}

  // Mode 0: 0..3 (many ties); 1: -5..5; 2: extremes and values around 9999; 3: any 32-bit value;
  // 4: 1..10050; 5: a mix of these per time. Every fourth table has A = B in every row.
  std::vector<Element> Make(int32_t n, int mode) {
    const bool equalTimes = Next(4) == 0;
    std::vector<Element> elements;
    for (int32_t row = 1; row <= n; ++row) {
      const int32_t a = Time(mode);
      elements.push_back({"r" + std::to_string(row), a, equalTimes ? a : Time(mode)});
    }
    return elements;
  }

 private:
  uint32_t Next(uint32_t bound) { return engine_() % bound; }

  int32_t Time(int mode) {
    static constexpr int32_t kSpecial[] = {INT32_MIN, INT32_MIN + 1, -1,       0, 1, 9998, 9999,
                                           10000,     INT32_MAX - 1, INT32_MAX};
    switch (mode == 5 ? static_cast<int>(Next(5)) : mode) {
      case 0:
        return static_cast<int32_t>(Next(4));
      case 1:
        return static_cast<int32_t>(Next(11)) - 5;
      case 2:
        return kSpecial[Next(std::size(kSpecial))];
      case 3:
        return static_cast<int32_t>(engine_());
      default:
        return static_cast<int32_t>(Next(10050)) + 1;
    }
  }

  std::mt19937 engine_;
};

void ExpectSameAsScan(const std::vector<Element>& elements) {
  const Sequence fast = Order(&OrderElements, elements);
  const Sequence scan = Order(&OrderElementsByScan, elements);
  ASSERT_EQ(fast, scan);
  ASSERT_EQ(fast, ExpectedByRule(elements));

  // Each element placed exactly once: every row read once, every name at one position, with its
  // own times.
  std::vector<int32_t> rows = fast.readRows;
  std::sort(rows.begin(), rows.end());
  for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i], static_cast<int32_t>(i + 1));
  for (size_t pos = 0; pos < fast.names.size(); ++pos) {
    const Element& e = elements[std::stoi(fast.names[pos].substr(1)) - 1];
    ASSERT_EQ(fast.a[pos], e.a);
    ASSERT_EQ(fast.b[pos], e.b);
  }
}

// The original rule, fault included (placed rows marked by writing 9999 into both times, each pass
// starting at minimum 9999), on names only: the mended rule must give the same for times below
// 9999.
std::vector<std::string> OriginalRuleWithMarks(std::vector<Element> elements) {
  const auto n = static_cast<int32_t>(elements.size());
  std::vector<std::string> names(n);
  int32_t frontPos = 0;
  int32_t backPos = n - 1;
  for (int32_t pass = 0; pass < n; ++pass) {
    int32_t minimum = TimeSentinel;
    int32_t row = 0;
    bool byA = true;
    for (int32_t r = 0; r < n; ++r)
      if (elements[r].a < minimum) minimum = elements[r].a, row = r, byA = true;
    for (int32_t r = 0; r < n; ++r)
      if (elements[r].b < minimum) minimum = elements[r].b, row = r, byA = false;
    names[byA ? frontPos++ : backPos--] = elements[row].name;
    elements[row].a = elements[row].b = TimeSentinel;
  }
  return names;
}

TEST(OrderElementsRandom, EqualsOriginalRuleForTimesBelow9999) {
  std::mt19937 engine(777);
  for (int round = 0; round < 400; ++round) {
    const int32_t n = 1 + static_cast<int32_t>(engine() % 40);
    const uint32_t range = round % 2 == 0 ? 4 : 10019;  // 0..3 or -20..9998
    const int32_t low = round % 2 == 0 ? 0 : -20;
    std::vector<Element> elements;
    for (int32_t row = 1; row <= n; ++row)
      elements.push_back({"r" + std::to_string(row), low + static_cast<int32_t>(engine() % range),
                          low + static_cast<int32_t>(engine() % range)});
    ASSERT_EQ(Order(&OrderElements, elements).names, OriginalRuleWithMarks(elements))
        << "round " << round;
  }
}

TEST(OrderElementsRandom, EqualsReferenceScanSmallTables) {
  RandomTables random(20261215);
  for (int32_t n = 1; n <= 50; ++n) {
    for (int round = 0; round < 24; ++round) {
      const std::vector<Element> elements = random.Make(n, round % 6);
      SCOPED_TRACE("n=" + std::to_string(n) + " round=" + std::to_string(round));
      ExpectSameAsScan(elements);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(OrderElementsRandom, EqualsReferenceScanLargeTables) {
  RandomTables random(4242);
  for (const int32_t n : {100, 777, 2000}) {
    for (int mode = 0; mode < 6; ++mode) {
      SCOPED_TRACE("n=" + std::to_string(n) + " mode=" + std::to_string(mode));
      ExpectSameAsScan(random.Make(n, mode));
      if (HasFatalFailure()) return;
    }
  }
  SCOPED_TRACE("n=9999");
  ExpectSameAsScan(random.Make(MaxElements, 5));
}

}  // namespace
