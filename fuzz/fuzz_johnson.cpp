// The ordering and the idle figure over any table. OrderElements must give exactly what the
// pass-by-pass OrderElementsByScan gives (SeqName, SeqA, SeqB and the order in which row names are
// asked for), place every row once, and write nothing past position N. ComputeIdleB must equal
// the documented steps, written out here in 64 bits.
//
// Input: the first byte gives N: 1 to 64 (the byte modulo 64, plus 1), except that 252 gives a
// long table of 300 rows and 253, 254 and 255 give -1, 0 and MaxElements + 1. Then each row's time
// of A and time of B. A time is one byte that picks its kind, so that ties and the values around
// 9999 come often: a small time 0..15, a time 9990..10009, a small negative time, or any 32-bit
// time from the next four bytes. Missing bytes read as 0.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/johnson.h"
#include "fuzz/fuzz_check.h"

namespace {

class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  int32_t Time() {
    const uint8_t kind = Byte();
    if (kind < 0x80) return kind % 16;
    if (kind < 0xC0) return 9990 + kind % 20;
    if (kind < 0xE0) return -1 - kind % 16;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
    return static_cast<int32_t>(bits);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

int32_t CountFrom(uint8_t byte) {
  switch (byte) {
    case 252:
      return 300;
    case 253:
      return -1;
    case 254:
      return 0;
    case 255:
      return MaxElements + 1;
    default:
      return 1 + byte % 64;
  }
}

std::string RowName(int32_t row) {
  return "row " + std::to_string(row);
}

constexpr int32_t kUntouched = -7;

struct Outcome {
  std::vector<std::string> names;
  std::vector<int32_t> a, b;
  std::vector<int32_t> asked;  // rows whose names were asked for, in that order
  bool raisedCapacity = false;
  bool operator==(const Outcome&) const = default;
};

using OrderFunc = void (*)(int32_t, JohnsonTables&, const RowNameFunc&);

// Wrappers, so that either ordering may gain parameters with defaults.
void OrderFast(int32_t n, JohnsonTables& tables, const RowNameFunc& rowName) {
  OrderElements(n, tables, rowName);
}
void OrderByScan(int32_t n, JohnsonTables& tables, const RowNameFunc& rowName) {
  OrderElementsByScan(n, tables, rowName);
}

// Runs one ordering on reused tables (as the program reuses them), with position N + 1 poisoned
// to see that nothing is written past N.
Outcome Run(OrderFunc order, int32_t n, const std::vector<int32_t>& timeA,
            const std::vector<int32_t>& timeB, JohnsonTables& tables) {
  const int32_t rows = std::max(0, std::min(n, MaxElements));
  for (int32_t pos = 1; pos <= std::min(rows + 1, MaxElements); ++pos) {
    tables.SeqName[pos] = "untouched";
    tables.SeqA[pos] = tables.SeqB[pos] = kUntouched;
  }
  for (int32_t row = 1; row <= rows; ++row) {
    tables.TimeA[row] = timeA[row - 1];
    tables.TimeB[row] = timeB[row - 1];
  }
  Outcome outcome;
  outcome.asked.reserve(rows);
  outcome.names.reserve(rows + 1);
  outcome.a.reserve(rows + 1);
  outcome.b.reserve(rows + 1);
  try {
    order(n, tables, [&](int32_t row) {
      outcome.asked.push_back(row);
      return RowName(row);
    });
  } catch (const Exception& error) {
    FUZZ_CHECK(error.Message() == kCapacityMessage, "only the capacity error is raised");
    outcome.raisedCapacity = true;
  }
  for (int32_t pos = 1; pos <= std::min(rows + 1, MaxElements); ++pos) {
    outcome.names.push_back(tables.SeqName[pos]);
    outcome.a.push_back(tables.SeqA[pos]);
    outcome.b.push_back(tables.SeqB[pos]);
  }
  return outcome;
}

// The documented steps of the idle figure, in 64 bits.
int64_t IdleBByTheSteps(int32_t n, const JohnsonTables& tables) {
  int64_t idleB = tables.SeqA[1];
  int64_t slack = 0;
  for (int32_t k = 1; k <= n - 1; ++k) {
    if (int64_t{tables.SeqA[k + 1]} > tables.SeqB[k]) {
      idleB = idleB + tables.SeqA[k + 1] - tables.SeqB[k] - slack;
      slack = 0;
    } else {
      slack = int64_t{tables.SeqB[k]} - tables.SeqA[k + 1];
    }
  }
  if (tables.SeqA[1] > idleB) idleB = tables.SeqA[1];
  return idleB;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto fast = std::make_unique<JohnsonTables>();
  static const auto scan = std::make_unique<JohnsonTables>();

  InputReader input(data, size);
  const int32_t n = CountFrom(input.Byte());
  const int32_t rows = std::max(0, std::min(n, MaxElements));
  std::vector<int32_t> timeA(rows), timeB(rows);
  for (int32_t row = 0; row < rows; ++row) {
    timeA[row] = input.Time();
    timeB[row] = input.Time();
  }

  const Outcome byScan = Run(OrderByScan, n, timeA, timeB, *scan);
  const Outcome sorted = Run(OrderFast, n, timeA, timeB, *fast);
  FUZZ_CHECK(sorted == byScan, "OrderElements gives exactly what OrderElementsByScan gives");

  if (n > MaxElements) {
    FUZZ_CHECK(sorted.raisedCapacity && sorted.asked.empty(), "too many rows: raised, none read");
    return 0;
  }
  FUZZ_CHECK(!sorted.raisedCapacity, "no error within the capacity");
  if (n < 1) {
    FUZZ_CHECK(sorted.asked.empty() && ComputeIdleB(n, *fast) == 0, "no rows: nothing done");
    return 0;
  }

  std::vector<int> seen(n + 1, 0);
  for (int32_t row : sorted.asked) {
    FUZZ_CHECK(row >= 1 && row <= n && ++seen[row] == 1, "every row is asked for at most once");
  }
  FUZZ_CHECK(sorted.asked.size() == static_cast<size_t>(n), "every row is placed");
  for (int32_t pos = 1; pos <= n; ++pos)
    FUZZ_CHECK(fast->SeqName[pos] != "untouched", "every position is filled");
  if (n < MaxElements)
    FUZZ_CHECK(fast->SeqName[n + 1] == "untouched" && fast->SeqA[n + 1] == kUntouched &&
                   fast->SeqB[n + 1] == kUntouched,
               "nothing is written past position N");

  FUZZ_CHECK(ComputeIdleB(n, *fast) == IdleBByTheSteps(n, *fast),
             "ComputeIdleB follows the documented steps");
  return 0;
}
