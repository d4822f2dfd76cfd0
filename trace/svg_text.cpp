#include "trace/svg_text.h"

#include <cstdint>

#include "core/utf8.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

// Advance widths in thousandths of an em. Bold is the wider face, so they bound the regular
// texts too. Other characters count as kOtherWidth, wider than any of the tables' glyphs.
// U+0020-U+007E, from DejaVuSans-Bold.ttf (scripts/glyph-widths.py).
constexpr uint16_t kBasicLatinWidths[] = {
    348,  456, 521, 838, 696, 1002, 872, 306,  457, 457, 523, 838, 380, 415,  380, 365,
    696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 580,
    1000, 774, 762, 734, 830, 683,  683, 821,  837, 372, 372, 775, 637, 995,  837, 850,
    733,  850, 770, 720, 682, 812,  774, 1103, 771, 724, 725, 457, 365, 457,  838, 500,
    500,  675, 716, 593, 716, 678,  435, 716,  712, 343, 343, 665, 343, 1042, 712, 687,
    716,  716, 493, 595, 478, 712,  652, 924,  645, 652, 582, 712, 365, 712,  838,
};
// U+0400-U+045F, from DejaVuSans-Bold.ttf (scripts/glyph-widths.py).
constexpr uint16_t kCyrillicWidths[] = {
    683, 683, 878, 637, 734, 720, 372,  372, 372,  1154, 1130, 878,  817, 837, 771,  837,
    774, 762, 762, 637, 891, 683, 1224, 710, 837,  837,  817,  831,  995, 837, 850,  837,
    733, 734, 682, 771, 992, 771, 928,  808, 1235, 1326, 939,  1036, 762, 734, 1174, 770,
    675, 698, 633, 522, 808, 678, 995,  581, 701,  701,  679,  732,  817, 691, 687,  691,
    716, 593, 580, 652, 992, 645, 741,  687, 1062, 1105, 751,  904,  632, 593, 972,  642,
    678, 678, 714, 522, 593, 595, 343,  343, 343,  991,  956,  734,  679, 701, 652,  691,
};
// The punctuation that the chart itself writes or Russian names often hold: « » – — … №, from
// DejaVuSans-Bold.ttf (scripts/glyph-widths.py).
struct CharacterWidth {
  char32_t cp;
  uint16_t width;
};
constexpr CharacterWidth kPunctuationWidths[] = {
    {0x00AB, 646}, {0x00BB, 646}, {0x2013, 500}, {0x2014, 1000}, {0x2026, 1000}, {0x2116, 1203},
};
constexpr double kOtherWidth = 1.35;

double EmWidth(char32_t cp) {
  if (cp >= 0x20 && cp <= 0x7E) return kBasicLatinWidths[cp - 0x20] / 1000.0;
  if (cp >= 0x400 && cp <= 0x45F) return kCyrillicWidths[cp - 0x400] / 1000.0;
  for (const CharacterWidth& c : kPunctuationWidths) {
    if (c.cp == cp) return c.width / 1000.0;
  }
  return kOtherWidth;
}

// XML 1.0 allows DEL and the C1 controls, but they draw as empty boxes, so they go too.
bool AllowedInXml(char32_t cp) {
  return cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F) && cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

std::string XmlSafeText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // Printable ASCII, the bulk of most names, needs no decoding.
    size_t plain = i;
    while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F) ++plain;
    if (plain > i) {
      safe.append(text.substr(i, plain - i));
      i = plain;
      continue;
    }
    char32_t cp = 0;
    const size_t length = DecodeAt(text, i, cp);
    if (cp != kReplacementCharacter && AllowedInXml(cp)) {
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
  for (const char c : utf8) count += IsUtf8Continuation(c) ? 0 : 1;
  return count;
}

std::string ShortenText(std::string_view utf8, size_t maxCharacters) {
  if (CharacterCount(utf8) <= maxCharacters) return std::string(utf8);
  if (maxCharacters == 0) return {};
  // Keep maxCharacters - 1 characters and the ellipsis.
  size_t kept = 0;
  size_t end = 0;
  while (end < utf8.size()) {
    if (!IsUtf8Continuation(utf8[end])) {
      if (kept == maxCharacters - 1) break;
      ++kept;
    }
    ++end;
  }
  std::string shortened(utf8.substr(0, end));
  shortened += kEllipsis;
  return shortened;
}

double EstimatedTextWidth(std::string_view utf8, double fontSize) {
  double em = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    i += DecodeAt(utf8, i, cp);
    em += EmWidth(cp);
  }
  return em * fontSize;
}

std::string FitTextToWidth(std::string_view utf8, double maxWidth, double fontSize) {
  if (EstimatedTextWidth(utf8, fontSize) <= maxWidth) return std::string(utf8);
  const double room = maxWidth - EstimatedTextWidth(kEllipsis, fontSize);
  if (room < 0) return {};
  double width = 0;
  size_t end = 0;
  while (end < utf8.size()) {
    char32_t cp = 0;
    const size_t length = DecodeAt(utf8, end, cp);
    width += EmWidth(cp) * fontSize;
    if (width > room) break;
    end += length;
  }
  while (end > 0 && utf8[end - 1] == ' ') --end;  // "Вал…", not "Вал …"
  std::string fitted(utf8.substr(0, end));
  fitted += kEllipsis;
  return fitted;
}

void AppendXmlEscaped(std::string& out, std::string_view utf8) {
  size_t done = 0;
  for (size_t special = utf8.find_first_of("&<>\"'"); special != std::string_view::npos;
       special = utf8.find_first_of("&<>\"'", done)) {
    out.append(utf8.substr(done, special - done));
    done = special + 1;
    switch (utf8[special]) {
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
      default:  // the apostrophe
        out += "&apos;";
    }
  }
  out.append(utf8.substr(done));
}
