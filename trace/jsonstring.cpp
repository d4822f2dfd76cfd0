#include "trace/jsonstring.h"

#include <array>
#include <cstring>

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

// memcpy that takes an empty run from anywhere (an empty view's data may be null).
char* PutRun(char* at, const char* from, size_t size) {
  if (size > 0) std::memcpy(at, from, size);
  return at + size;
}

}  // namespace

char* PutJsonString(char* at, std::string_view text) {
  *at++ = '"';
  size_t plain = 0;  // the start of the run of bytes that need no escape
  for (size_t i = 0; i < text.size(); ++i) {
    if (!kMayEscape[static_cast<unsigned char>(text[i])]) continue;
    char escape[6];
    size_t consumed = 0;
    const char* const escapeEnd = PutEscape(escape, text, i, consumed);
    if (consumed == 0) continue;
    at = PutRun(at, text.data() + plain, i - plain);
    at = PutRun(at, escape, static_cast<size_t>(escapeEnd - escape));
    i += consumed - 1;
    plain = i + 1;
  }
  at = PutRun(at, text.data() + plain, text.size() - plain);
  *at++ = '"';
  return at;
}

void AppendJsonString(std::string& out, std::string_view text) {
  size_t size = text.size() + 2;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!kMayEscape[static_cast<unsigned char>(text[i])]) continue;
    char escape[6];
    size_t consumed = 0;
    const char* const escapeEnd = PutEscape(escape, text, i, consumed);
    if (consumed == 0) continue;
    size += static_cast<size_t>(escapeEnd - escape) - consumed;
    i += consumed - 1;
  }
  const size_t start = out.size();
  out.resize(start + size);
  PutJsonString(out.data() + start, text);
}
