#include "trace/svg_text.h"

#include <cstdint>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at text[i] and its code point, or 0 when the bytes there
// are no valid sequence (overlong forms and surrogates included).
size_t DecodeAt(std::string_view text, size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length;
  char32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[i + k]);
    if (!IsContinuation(byte)) return 0;
    cp = (cp << 6) | (byte & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

bool AllowedInXml(char32_t cp) {
  return cp >= 0x20 && cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

std::string XmlSafeText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const size_t length = DecodeAt(text, i, cp);
    if (length == 0) {
      safe += kReplacement;
      ++i;
      continue;
    }
    if (AllowedInXml(cp)) {
      safe.append(text.substr(i, length));
    } else {
      safe += kReplacement;
    }
    i += length;
  }
  return safe;
}

size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (const char c : utf8) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

std::string ShortenText(std::string_view utf8, size_t maxCharacters) {
  if (CharacterCount(utf8) <= maxCharacters) return std::string(utf8);
  if (maxCharacters == 0) return {};
  // Keep maxCharacters - 1 characters and the ellipsis.
  size_t kept = 0;
  size_t end = 0;
  while (end < utf8.size()) {
    if (!IsContinuation(static_cast<unsigned char>(utf8[end]))) {
      if (kept == maxCharacters - 1) break;
      ++kept;
    }
    ++end;
  }
  std::string shortened(utf8.substr(0, end));
  shortened += kEllipsis;
  return shortened;
}

void AppendXmlEscaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
}
