#include "trace/jsonstring.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "trace/decimal.h"

namespace {

// The bytes that may start an escape: controls, the quote, the backslash, DEL, and E2, the lead
// byte of U+2028 and U+2029. Every other byte stands as it is.
constexpr auto kMayEscape = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = table['\\'] = table[0x7F] = table[0xE2] = true;
  return table;
}();

// The escape of the byte at i (which kMayEscape marks) written at at, or nothing when the byte
// stands as it is (an E2 that does not start U+2028 or U+2029). Returns the end; consumed is the
// count of the text's bytes it replaces.
char* PutEscape(char* at, std::string_view text, size_t i, size_t& consumed) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto c = static_cast<unsigned char>(text[i]);
  consumed = 1;
  const auto put = [&at](std::string_view escape) {
    std::memcpy(at, escape.data(), escape.size());
    return at + escape.size();
  };
  switch (c) {
    case '"':
      return put("\\\"");
    case '\\':
      return put("\\\\");
    case '\n':
      return put("\\n");
    case '\r':
      return put("\\r");
    case '\t':
      return put("\\t");
    case '\b':
      return put("\\b");
    case '\f':
      return put("\\f");
    case 0xE2:
      if (i + 2 < text.size() && text[i + 1] == '\x80' &&
          (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
        consumed = 3;
        return put(text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029");
      }
      consumed = 0;
      return at;
    default:
      at = put("\\u00");
      *at++ = kHex[c >> 4];
      *at++ = kHex[c & 0xF];
      return at;
  }
}

// Whether any byte of the word is one that kMayEscape marks (names are mostly letters: they are
// looked at eight bytes at a time).
bool WordMayEscape(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHigh = kOnes * 0x80;
  const auto hasZeroByte = [](uint64_t w) { return (w - kOnes) & ~w & kHigh; };
  const uint64_t control = (word - kOnes * 0x20) & ~word & kHigh;  // a byte below 0x20
  return (control | hasZeroByte(word ^ (kOnes * '"')) | hasZeroByte(word ^ (kOnes * '\\')) |
          hasZeroByte(word ^ (kOnes * 0x7F)) | hasZeroByte(word ^ (kOnes * 0xE2))) != 0;
}

// The position of the first byte from i on that kMayEscape marks, or the text's size.
size_t NextMayEscape(std::string_view text, size_t i) {
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (WordMayEscape(word)) break;
  }
  while (i < text.size() && !kMayEscape[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

}  // namespace

char* PutJsonString(char* at, std::string_view text) {
  *at++ = '"';
  size_t plain = 0;  // the start of the run of bytes that need no escape
  for (size_t i = NextMayEscape(text, 0); i < text.size();) {
    char escape[6];
    size_t consumed = 0;
    const char* const escapeEnd = PutEscape(escape, text, i, consumed);
    if (consumed == 0) {
      i = NextMayEscape(text, i + 1);
      continue;
    }
    at = CopyChars(at, text.data() + plain, i - plain);
    at = CopyChars(at, escape, static_cast<size_t>(escapeEnd - escape));
    plain = i + consumed;
    i = NextMayEscape(text, plain);
  }
  at = CopyChars(at, text.data() + plain, text.size() - plain);
  *at++ = '"';
  return at;
}

void AppendJsonString(std::string& out, std::string_view text) {
  size_t size = text.size() + 2;
  for (size_t i = NextMayEscape(text, 0); i < text.size();) {
    char escape[6];
    size_t consumed = 0;
    const char* const escapeEnd = PutEscape(escape, text, i, consumed);
    size += static_cast<size_t>(escapeEnd - escape) - consumed;
    i = NextMayEscape(text, i + (consumed == 0 ? 1 : consumed));
  }
  const size_t start = out.size();
  out.resize(start + size);
  PutJsonString(out.data() + start, text);
}
