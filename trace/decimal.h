#pragma once
// Integers in decimal, written straight into the caller's buffer. A report of 9999 elements
// writes some 200,000 numbers, nearly all of them short; this is the one routine for all of them.
// And Put, for lines built piece by piece in a buffer.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// "-9223372036854775808" is the longest.
inline constexpr size_t kMaxDecimalChars = 20;

namespace decimal_detail {

inline uint64_t Magnitude(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  return value < 0 ? 0 - bits : bits;  // also of the smallest int64
}

// From the bit width: 1233 / 4096 is just above log10(2), so the estimate is the count or one more.
inline size_t DigitCount(uint64_t magnitude) {
  static constexpr std::array<uint64_t, 20> kPowers = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (uint64_t& p : powers) {
      p = power;
      power *= 10;  // unsigned: the step past 10^19 wraps harmlessly and is never used
    }
    return powers;
  }();
  const uint64_t value = magnitude | 1;  // 0 has one digit, as 1 has
  const auto estimate = static_cast<size_t>(std::bit_width(value) * 1233) >> 12;
  return estimate + (value >= kPowers[estimate] ? 1 : 0);
}

}  // namespace decimal_detail

// The characters that value takes, its sign included.
inline size_t DecimalLength(int64_t value) {
  return decimal_detail::DigitCount(decimal_detail::Magnitude(value)) + (value < 0 ? 1 : 0);
}

// Writes value, which takes length characters (DecimalLength), at out; returns the end.
inline char* WriteDecimal(char* out, int64_t value, size_t length) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  uint64_t wide = decimal_detail::Magnitude(value);
  if (value < 0) *out = '-';
  char* const end = out + length;
  char* at = end;
  // Nearly every number fits in 32 bits, whose division by 100 is a multiplication; WebAssembly
  // has no 64-bit multiplication's high half and divides 64-bit values outright.
  while (wide > UINT32_MAX) {
    const size_t pair = static_cast<size_t>(wide % 100) * 2;
    wide /= 100;
    *--at = kPairs[pair + 1];
    *--at = kPairs[pair];
  }
  auto rest = static_cast<uint32_t>(wide);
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

// Writes value at out, which has room for kMaxDecimalChars characters; returns the end.
inline char* WriteDecimal(char* out, int64_t value) {
  return WriteDecimal(out, value, DecimalLength(value));
}

// Copies size characters from from to at; returns the end. Short copies (names, keys, notes) go
// in words here: in WebAssembly a call of memcpy copies byte by byte unless both addresses are
// aligned alike. Longer ones are memcpy's.
inline char* CopyChars(char* at, const char* from, size_t size) {
  char* const end = at + size;
  if (size > 256) {
    std::memcpy(at, from, size);
    return end;
  }
  for (; size >= 8; size -= 8, at += 8, from += 8) {
    uint64_t word;
    std::memcpy(&word, from, 8);
    std::memcpy(at, &word, 8);
  }
  for (; size > 0; --size) *at++ = *from++;
  return end;
}

// For building a line in a local buffer: each call copies its piece to at and returns the end,
// so that the position stays a local value the compiler can keep in a register.
inline char* Put(char* at, std::string_view text) {
  return CopyChars(at, text.data(), text.size());
}
inline char* Put(char* at, int64_t value) {
  return WriteDecimal(at, value);
}

inline void AppendDecimal(std::string& out, int64_t value) {
  char digits[kMaxDecimalChars];
  out.append(digits, WriteDecimal(digits, value));
}
