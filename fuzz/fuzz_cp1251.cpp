// The Windows-1251 codec both ways over any bytes, against what cp1251.h promises:
// - decoding gives well-formed UTF-8, one character per byte, each the byte's own character, and
//   encoding that back gives the bytes again (0x98, the unassigned byte, comes back as "?");
// - encoding never grows the text, never makes 0x98, and keeps every ASCII byte in place (a
//   malformed sequence never swallows a line end or a 1A); each well-formed character gives its
//   byte when the code page has it and "?" otherwise, each maximal ill-formed subsequence one "?";
// - a multi-byte character cut short costs one "?" and the next character survives;
// - the Append forms append.
// Well-formed characters and maximal ill-formed subsequences are told apart here by a decoder of
// its own, independent of the codec.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1251.h"
#include "fuzz/fuzz_check.h"

namespace {

struct Utf8Char {
  char32_t code_point;
  size_t offset;  // of its first byte
  size_t length;  // in bytes
};

// The characters of well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF),
// or nothing when the text is not well-formed.
std::optional<std::vector<Utf8Char>> DecodeStrict(std::string_view text) {
  std::vector<Utf8Char> chars;
  for (size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const size_t length = lead < 0x80         ? 1
                          : lead >> 5 == 0x6  ? 2
                          : lead >> 4 == 0xE  ? 3
                          : lead >> 3 == 0x1E ? 4
                                              : 0;
    if (length == 0 || pos + length > text.size()) return std::nullopt;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[pos + i]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return std::nullopt;
    chars.push_back({cp, pos, length});
    pos += length;
  }
  return chars;
}

// The byte of a character in the code page (by the codec's decoding table), or "?".
char PageByte(char32_t cp) {
  static const std::map<char32_t, char> bytes = [] {
    std::map<char32_t, char> page;
    for (int byte = 0; byte < 256; ++byte)
      page[CodePointFromCp1251(static_cast<unsigned char>(byte))] = static_cast<char>(byte);
    page.erase(0xFFFD);  // the stand-in for 0x98, no character of the page
    return page;
  }();
  const auto found = bytes.find(cp);
  return found == bytes.end() ? '?' : found->second;
}

// Is prefix the start of some well-formed character, cut short? Tried by completing it.
bool IsCutCharacter(std::string_view prefix) {
  for (size_t length = prefix.size() + 1; length <= 4; ++length) {
    for (const char second : {'\x80', '\x90', '\xA0', '\xBF'}) {
      std::string whole(prefix);
      while (whole.size() < length) whole += whole.size() == 1 ? second : '\x80';
      const auto chars = DecodeStrict(whole);
      if (chars && chars->size() == 1) return true;
    }
  }
  return false;
}

// What encoding promises for any text: each well-formed character its byte or "?", and one "?"
// for each maximal ill-formed subsequence (the longest cut-short start of a character, or else
// the one byte that starts none).
std::string ExpectedEncoding(std::string_view text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {  // ASCII, the common case, as it is
      out += text[pos++];
      continue;
    }
    size_t length = 1;
    char byte = '?';
    for (size_t n = 1; n <= 4 && pos + n <= text.size(); ++n) {
      const std::string_view start = text.substr(pos, n);
      const auto chars = DecodeStrict(start);
      if (chars && chars->size() == 1) {
        byte = PageByte((*chars)[0].code_point);
        length = n;
        break;
      }
      if (!IsCutCharacter(start)) break;
      length = n;
    }
    out += byte;
    pos += length;
  }
  return out;
}

std::string AsciiExceptQuestionMarks(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x80 && c != '?') kept += c;
  return kept;
}

void CheckDecoding(std::string_view bytes) {
  const std::string utf8 = Cp1251ToUtf8(bytes);
  const auto chars = DecodeStrict(utf8);
  FUZZ_CHECK(chars.has_value(), "decoding gives well-formed UTF-8");
  FUZZ_CHECK(chars->size() == bytes.size(), "decoding gives one character per byte");
  std::string expected_back(bytes);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    FUZZ_CHECK((*chars)[i].code_point == CodePointFromCp1251(byte), "each byte its own character");
    if (byte == 0x98) expected_back[i] = '?';
  }
  FUZZ_CHECK(Utf8ToCp1251(utf8) == expected_back, "decoding then encoding gives the bytes again");
}

void CheckEncoding(std::string_view text) {
  const std::string bytes = Utf8ToCp1251(text);
  FUZZ_CHECK(bytes.size() <= text.size(), "encoding never grows the text");
  FUZZ_CHECK(bytes.find('\x98') == std::string::npos, "encoding never makes the unassigned byte");
  FUZZ_CHECK(AsciiExceptQuestionMarks(bytes) == AsciiExceptQuestionMarks(text),
             "encoding keeps every ASCII byte, in order");
  FUZZ_CHECK(bytes == ExpectedEncoding(text),
             "a byte per character, a \"?\" per maximal ill-formed subsequence");
  std::string appended = "prefix";
  AppendUtf8AsCp1251(text, appended);
  FUZZ_CHECK(appended == "prefix" + bytes, "AppendUtf8AsCp1251 appends");
  appended = "prefix";
  AppendCp1251AsUtf8(text, appended);
  FUZZ_CHECK(appended == "prefix" + Cp1251ToUtf8(text), "AppendCp1251AsUtf8 appends");
}

// Cuts one multi-byte character of well-formed text short; selector picks which and where.
void CheckCutCharacter(std::string_view text, unsigned selector) {
  const auto chars = DecodeStrict(text);
  if (!chars) return;
  std::vector<Utf8Char> multi;
  for (const Utf8Char& c : *chars)
    if (c.length > 1) multi.push_back(c);
  if (multi.empty()) return;
  const Utf8Char& cut = multi[selector % multi.size()];
  const size_t kept = 1 + (selector / multi.size()) % (cut.length - 1);
  const std::string_view before = text.substr(0, cut.offset);
  const std::string_view after = text.substr(cut.offset + cut.length);
  const std::string damaged =
      std::string(before) + std::string(text.substr(cut.offset, kept)) + std::string(after);
  FUZZ_CHECK(Utf8ToCp1251(damaged) == Utf8ToCp1251(before) + "?" + Utf8ToCp1251(after),
             "a cut character costs one \"?\" and the next character survives");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckDecoding(input);
  CheckEncoding(input);
  if (size > 0) CheckCutCharacter(input.substr(1), data[0]);
  return 0;
}
