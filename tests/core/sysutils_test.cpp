/*
 * Pins down the text and number conversions and the I/O error texts with exact expected results.
 * One table drives the StrToInt checks: an entry with a value must convert to it, and an entry
 * without one must raise EConvertError quoting the input. The remaining tests compare IntToStr at
 * the edges of 32 and 64 bits, and check that EInOutError carries its code together with the text
 * IoErrorMessage gives for the same code.
 */
#include "core/sysutils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// One case of StrToInt: the text and the value, or no value when EConvertError is expected.
struct StrToIntCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // A std::string rather than a C string, so that the EmbeddedNul case keeps both of its bytes.
  std::string text;
  std::optional<int32_t> value;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the struct's bytes.
void PrintTo(const StrToIntCase& c, std::ostream* os) {
  *os << c.name;
}

// Hexadecimal digits fill a 32-bit pattern before the sign applies: "-$FFFFFFFF" is -1 negated, so
// 1, while "-$80000000" negates INT32_MIN and wraps back to it. In decimal, 2147483648 is accepted
// only after a minus.
const StrToIntCase kStrToIntCases[] = {
    // Decimal forms.
    {"Zero", "0", 0},
    {"Digit", "7", 7},
    {"Plus", "+7", 7},
    {"Minus", "-7", -7},
    {"MinusZero", "-0", 0},
    {"LeadingZeros", "007", 7},
    {"LeadingBlanks", "   42", 42},
    {"LeadingBlanksMinus", "  -42", -42},
    {"LeadingBlanksPlus", " +42", 42},
    {"ManyLeadingZerosAtMax", "000002147483647", INT32_MAX},
    // Decimal limits on both sides.
    {"MaxInt", "2147483647", INT32_MAX},
    {"MaxIntPlusOne", "2147483648", std::nullopt},
    {"PlusMaxIntPlusOne", "+2147483648", std::nullopt},
    {"MinInt", "-2147483648", INT32_MIN},
    {"MinIntMinusOne", "-2147483649", std::nullopt},
    {"HugeDecimal", "99999999999999999999999", std::nullopt},
    // Hexadecimal forms.
    {"DollarUpper", "$FF", 255},
    {"DollarLower", "$ff", 255},
    {"SmallX", "x1A", 26},
    {"CapitalX", "X1a", 26},
    {"ZeroSmallX", "0x10", 16},
    {"ZeroCapitalX", "0X10", 16},
    {"BlanksDollar", "  $10", 16},
    {"PlusDollar", "+$10", 16},
    {"MinusZeroX", "-0x10", -16},
    {"HexLeadingZeros", "$0000000000FF", 255},
    // Hexadecimal limits: 32-bit two's complement, negated after "-".
    {"HexMaxPositive", "$7FFFFFFF", INT32_MAX},
    {"HexSignBit", "$80000000", INT32_MIN},
    {"HexAllOnes", "$FFFFFFFF", -1},
    {"HexAllOnesZeroX", "0xffffffff", -1},
    {"HexTooBig", "$100000000", std::nullopt},
    {"HexTooBigZeroX", "0x100000000", std::nullopt},
    {"MinusHexOne", "-$1", -1},
    {"MinusHexAllOnes", "-$FFFFFFFF", 1},
    {"MinusHexSignBit", "-$80000000", INT32_MIN},
    // Rejected forms.
    {"Empty", "", std::nullopt},
    {"ThreeBlanks", "   ", std::nullopt},  // message: "'   ' is not a valid integer value"
    {"TrailingBlank", "7 ", std::nullopt},
    {"PlusOnly", "+", std::nullopt},
    {"MinusOnly", "-", std::nullopt},
    {"DollarOnly", "$", std::nullopt},
    {"ZeroXOnly", "0x", std::nullopt},
    {"XOnly", "x", std::nullopt},
    {"MinusDollarOnly", "-$", std::nullopt},
    {"InnerBlank", "1 2", std::nullopt},
    {"BlankAfterSign", "- 1", std::nullopt},
    {"BlankAfterDollar", "$ 1", std::nullopt},
    {"FullWidthDigit", "\xEF\xBC\x91", std::nullopt},  // "１"
    {"TabBeforeDigits", "\t7", std::nullopt},
    {"TrailingNewline", "7\n", std::nullopt},
    {"TwoSigns", "+-1", std::nullopt},
    {"DoubleMinus", "--1", std::nullopt},
    {"SignAfterDollar", "$-1", std::nullopt},
    {"HexDigitInDecimal", "12a", std::nullopt},
    {"NotHexDigit", "$G", std::nullopt},
    {"DoublePrefix", "0x$1", std::nullopt},
    {"BinaryPrefix", "0b1", std::nullopt},
    {"DecimalPoint", "1.0", std::nullopt},
    {"Exponent", "1e3", std::nullopt},
    {"EmbeddedNul", std::string("1\0", 2), std::nullopt},
};

class StrToIntTest : public testing::TestWithParam<StrToIntCase> {};

TEST_P(StrToIntTest, ConvertsOrRaises) {
  const StrToIntCase& c = GetParam();
  // Tests whether a value is present, not whether it is nonzero, so the cases expecting 0 take
  // this branch too.
  if (c.value) {
    EXPECT_EQ(StrToInt(c.text), *c.value);
    return;
  }
  try {
    const int32_t value = StrToInt(c.text);
    // Reached only when nothing was thrown; an exception of another type passes the handler below
    // and GoogleTest reports it as a failure.
    FAIL() << "no EConvertError, got " << value;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + c.text + "' is not a valid integer value");
    // Compares only up to the first NUL, so for EmbeddedNul the check above is the one that covers
    // the whole message.
    EXPECT_STREQ(e.what(), e.Message().c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StrToIntTest, testing::ValuesIn(kStrToIntCases),
                         [](const testing::TestParamInfo<StrToIntCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(IntToStr, Values) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(7), "7");
  EXPECT_EQ(IntToStr(-7), "-7");
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
  // 2 to the 32nd power, which would print as "0" if the argument were narrowed to 32 bits.
  EXPECT_EQ(IntToStr(4294967296LL), "4294967296");
  EXPECT_EQ(IntToStr(INT64_MAX), "9223372036854775807");
  // The magnitude is one more than INT64_MAX, so negating the value first would overflow.
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}

TEST(IoErrorMessage, KnownAndOtherCodes) {
  EXPECT_EQ(IoErrorMessage(2), "File not found");
  EXPECT_EQ(IoErrorMessage(3), "Invalid filename");
  EXPECT_EQ(IoErrorMessage(4), "Too many open files");
  EXPECT_EQ(IoErrorMessage(5), "File access denied");
  EXPECT_EQ(IoErrorMessage(100), "Read beyond end of file");
  EXPECT_EQ(IoErrorMessage(101), "Disk full");
  EXPECT_EQ(IoErrorMessage(106), "Invalid numeric input");
  // 104 lies between codes that have their own text, yet gets the numbered form.
  EXPECT_EQ(IoErrorMessage(104), "I/O error 104");
  EXPECT_EQ(IoErrorMessage(0), "I/O error 0");
  EXPECT_EQ(IoErrorMessage(1), "I/O error 1");
}

TEST(EInOutError, CarriesCodeAndMessage) {
  const EInOutError e(2);
  EXPECT_EQ(e.ErrorCode(), 2);
  EXPECT_EQ(e.Message(), "File not found");
  EXPECT_EQ(EInOutError(104).Message(), "I/O error 104");
}

}  // namespace
