// Numbers in the reports are written by hand-made digit pairs: every length, both ends of the
// 64-bit range and the edges of 32-bit magnitudes come out as the standard library writes them.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "trace/decimal.h"

TEST(Decimal, WritesAsToStringDoes) {
  // The edges of the 32-bit magnitudes too, where the writing changes its arithmetic.
  constexpr int64_t kMax32 = std::numeric_limits<uint32_t>::max();
  std::vector<int64_t> values = {0,
                                 std::numeric_limits<int64_t>::min(),
                                 std::numeric_limits<int64_t>::max(),
                                 std::numeric_limits<int32_t>::min(),
                                 kMax32,
                                 kMax32 + 1,
                                 -kMax32,
                                 -kMax32 - 1,
                                 kMax32 * 100 + 99};
  int64_t power = 1;  // 10^0 .. 10^18: each length's edges
  for (int exponent = 0; exponent <= 18; ++exponent) {
    for (const int64_t v : {power - 1, power, power + 1}) {
      values.push_back(v);
      values.push_back(-v);
    }
    if (exponent < 18) power *= 10;
  }
  for (const int64_t value : values) {
    std::string out = "x";
    AppendDecimal(out, value);
    EXPECT_EQ(out, "x" + std::to_string(value));
  }
}
