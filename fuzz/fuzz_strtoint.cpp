// StrToInt over any text, against an acceptor written here from the documented grammar: blanks
// (character 32 only), an optional sign, then decimal digits up to 2147483647 (2147483648 after
// "-") or "$", "x", "X", "0x", "0X" and hexadecimal digits up to FFFFFFFF, two's complement and
// negated after "-"; nothing after the digits. Accepted texts give the same value and survive the
// round trip through IntToStr; every other text raises EConvertError whose message holds the
// whole text. IntToStr gives the canonical decimal form of any 64-bit value.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/sysutils.h"
#include "fuzz/fuzz_check.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int32_t> ExpectedValue(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

  std::string_view rest = text.substr(pos);
  bool hex = false;
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.substr(0, prefix.size()) == prefix && rest.size() > prefix.size()) {
      hex = true;
      rest.remove_prefix(prefix.size());
      break;
    }
  }
  if (rest.empty()) return std::nullopt;

  const uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
  uint64_t value = 0;
  for (char c : rest) {
    const int digit = HexDigit(c);
    if (digit < 0 || (!hex && digit > 9)) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (value > limit) return std::nullopt;
  }
  const uint32_t bits = static_cast<uint32_t>(value);
  return static_cast<int32_t>(negative ? 0u - bits : bits);
}

// "-" for a negative value, then digits without leading zeros; "0" alone for zero.
bool IsCanonicalDecimal(const std::string& text) {
  const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::string_view digits = std::string_view(text).substr(start);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  if (digits.size() > 1 && digits[0] == '0') return false;
  return !(start == 1 && digits == "0");
}

void CheckIntToStr(int64_t value) {
  const std::string text = IntToStr(value);
  FUZZ_CHECK(IsCanonicalDecimal(text), "IntToStr gives the canonical decimal form");
  int64_t back = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
  FUZZ_CHECK(error == std::errc() && end == text.data() + text.size() && back == value,
             "IntToStr's text reads back as the value");
  if (value >= INT32_MIN && value <= INT32_MAX)
    FUZZ_CHECK(StrToInt(text) == value, "StrToInt(IntToStr(v)) == v");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> expected = ExpectedValue(text);
  try {
    const int32_t value = StrToInt(text);
    FUZZ_CHECK(expected.has_value(), "StrToInt accepts only what the grammar accepts");
    FUZZ_CHECK(value == *expected, "StrToInt gives the documented value");
    CheckIntToStr(value);
  } catch (const EConvertError& error) {
    FUZZ_CHECK(!expected.has_value(), "StrToInt rejects only what the grammar rejects");
    FUZZ_CHECK(error.Message() == "'" + text + "' is not a valid integer value",
               "the conversion error quotes the whole text");
  }

  int64_t raw = 0;
  std::memcpy(&raw, data, std::min(size, sizeof raw));
  CheckIntToStr(raw);
  return 0;
}
