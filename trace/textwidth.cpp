#include "trace/textwidth.h"

#include <cstdint>

#include "core/utf8.h"

int CodePointColumns(char32_t cp) {
  const auto in = [cp](char32_t first, char32_t last) { return cp >= first && cp <= last; };
  // Latin, Greek and Cyrillic letters first: the common case.
  if (cp < 0x0300 || (in(0x0370, 0x10FF) && !in(0x0483, 0x0489))) return 1;
  if (in(0x0483, 0x0489) || in(0x0300, 0x036F) || in(0x1AB0, 0x1AFF) || in(0x1DC0, 0x1DFF) ||
      in(0x20D0, 0x20FF) || in(0xFE20, 0xFE2F) || cp == 0x200B || cp == 0x200D)
    return 0;
  // Punctuation, signs and arrows ("№", "—", "→"): below the wide ranges but for Hangul's.
  if (cp < 0x2E80 && !in(0x1100, 0x115F)) return 1;
  if (in(0x1100, 0x115F) || in(0x2E80, 0x303E) || in(0x3041, 0x33FF) || in(0x3400, 0x4DBF) ||
      in(0x4E00, 0x9FFF) || in(0xA000, 0xA4CF) || in(0xAC00, 0xD7A3) || in(0xF900, 0xFAFF) ||
      in(0xFE30, 0xFE4F) || in(0xFF00, 0xFF60) || in(0xFFE0, 0xFFE6) || in(0x1F300, 0x1F64F) ||
      in(0x1F900, 0x1F9FF) || in(0x20000, 0x3FFFD))
    return 2;
  return 1;
}

namespace {

constexpr std::string_view kEllipsis = "…";

}  // namespace

size_t DisplayWidth(std::string_view text) {
  size_t width = 0;
  for (size_t pos = 0, size = 0; pos < text.size(); pos += size) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {  // the common cases first, without a full decoding
      size = 1;
      ++width;
      continue;
    }
    if (byte >= 0xC2 && byte <= 0xDF && pos + 1 < text.size() &&
        IsUtf8Continuation(text[pos + 1])) {
      // Two bytes: below U+0800, where only the combining marks take no column.
      const char32_t cp = (char32_t{byte} & 0x1F) << 6 | (text[pos + 1] & 0x3F);
      size = 2;
      width += (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0483 && cp <= 0x0489) ? 0 : 1;
      continue;
    }
    if (byte >= 0xE1 && byte <= 0xEF && byte != 0xED && pos + 2 < text.size() &&
        IsUtf8Continuation(text[pos + 1]) && IsUtf8Continuation(text[pos + 2])) {
      // Three bytes with no overlong or surrogate form possible ("№", "—", "→").
      const char32_t cp =
          (char32_t{byte} & 0x0F) << 12 | (text[pos + 1] & 0x3F) << 6 | (text[pos + 2] & 0x3F);
      size = 3;
      width += static_cast<size_t>(CodePointColumns(cp));
      continue;
    }
    char32_t cp = 0;
    size = DecodeAt(text, pos, cp);
    width += static_cast<size_t>(CodePointColumns(cp));
  }
  return width;
}

std::string FitToWidth(std::string_view text, size_t width) {
  if (DisplayWidth(text) <= width) return std::string(text);
  if (width == 0) return {};
  size_t used = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = 0;
    const size_t size = DecodeAt(text, pos, cp);
    const int columns = CodePointColumns(cp);
    if (used + static_cast<size_t>(columns) > width - 1) break;
    used += static_cast<size_t>(columns);
    pos += size;
  }
  std::string out(text.substr(0, pos));
  out += kEllipsis;
  return out;
}

void AppendPaddedRight(std::string& out, std::string_view text, size_t width) {
  out += text;
  const size_t shown = DisplayWidth(text);
  if (shown < width) out.append(width - shown, ' ');
}

void AppendPaddedLeft(std::string& out, std::string_view text, size_t width) {
  const size_t shown = DisplayWidth(text);
  if (shown < width) out.append(width - shown, ' ');
  out += text;
}
