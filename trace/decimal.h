#pragma once
// Integers in decimal, written straight into the caller's buffer. A report of 9999 elements
// writes some 200,000 numbers, nearly all of them short; this is the one routine for all of them.

#include <cstddef>
#include <cstdint>
#include <string>

// "-9223372036854775808" is the longest.
inline constexpr size_t kMaxDecimalChars = 20;

// Writes value at out, which has room for kMaxDecimalChars characters; returns the end.
inline char* WriteDecimal(char* out, int64_t value) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  uint64_t rest = static_cast<uint64_t>(value);
  if (value < 0) {
    *out++ = '-';
    rest = 0 - rest;  // the magnitude, also of the smallest int64
  }
  size_t digits = 1;
  for (uint64_t power = 10; digits < 20 && rest >= power; power *= 10) ++digits;
  char* const end = out + digits;
  char* at = end;
  while (rest >= 100) {
    const size_t pair = static_cast<size_t>(rest % 100) * 2;
    rest /= 100;
    *--at = kPairs[pair + 1];
    *--at = kPairs[pair];
  }
  if (rest >= 10) {
    *--at = kPairs[rest * 2 + 1];
    *--at = kPairs[rest * 2];
  } else {
    *--at = static_cast<char>('0' + rest);
  }
  return end;
}

inline void AppendDecimal(std::string& out, int64_t value) {
  char digits[kMaxDecimalChars];
  out.append(digits, WriteDecimal(digits, value));
}
