#include "trace/svg_text.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "core/utf8.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

// Advance widths in thousandths of an em, per face: Basic Latin (U+0020-U+007E), Cyrillic
// (U+0400-U+045F) and the marks of kMarks. Other characters count as kOtherWidth, wider than any
// of the tables' glyphs.
struct FaceWidths {
  uint16_t basicLatin[0x7F - 0x20];
  uint16_t cyrillic[0x460 - 0x400];
  uint16_t marks[6];
};
constexpr char32_t kMarks[] = {0x00AB, 0x00BB, 0x2013, 0x2014, 0x2026, 0x2116};
// DejaVuSans.ttf (scripts/glyph-widths.py).
constexpr FaceWidths kRegularWidths = {
    {
        318,  401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,
        636,  636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,
        1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,
        603,  787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,
        500,  613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,
        635,  635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838,
    },
    {
        632, 632, 786, 610, 698, 635, 295,  295, 295,  1094, 1045, 786, 710, 748, 609,  752,
        684, 686, 686, 610, 781, 632, 1077, 641, 748,  748,  710,  752, 863, 752, 787,  752,
        603, 698, 611, 609, 861, 685, 776,  686, 1069, 1094, 833,  882, 686, 698, 1080, 695,
        613, 617, 589, 525, 691, 615, 901,  532, 650,  650,  604,  639, 754, 654, 612,  654,
        635, 550, 583, 592, 855, 592, 681,  591, 915,  942,  707,  790, 589, 549, 842,  602,
        615, 615, 625, 525, 549, 521, 278,  278, 278,  902,  898,  652, 604, 650, 592,  654,
    },
    {612, 612, 500, 1000, 1000, 1040},
};
// DejaVuSans-Bold.ttf (scripts/glyph-widths.py).
constexpr FaceWidths kBoldWidths = {
    {
        348,  456, 521, 838, 696, 1002, 872, 306,  457, 457, 523, 838, 380, 415,  380, 365,
        696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 580,
        1000, 774, 762, 734, 830, 683,  683, 821,  837, 372, 372, 775, 637, 995,  837, 850,
        733,  850, 770, 720, 682, 812,  774, 1103, 771, 724, 725, 457, 365, 457,  838, 500,
        500,  675, 716, 593, 716, 678,  435, 716,  712, 343, 343, 665, 343, 1042, 712, 687,
        716,  716, 493, 595, 478, 712,  652, 924,  645, 652, 582, 712, 365, 712,  838,
    },
    {
        683, 683, 878, 637, 734, 720, 372,  372, 372,  1154, 1130, 878,  817, 837, 771,  837,
        774, 762, 762, 637, 891, 683, 1224, 710, 837,  837,  817,  831,  995, 837, 850,  837,
        733, 734, 682, 771, 992, 771, 928,  808, 1235, 1326, 939,  1036, 762, 734, 1174, 770,
        675, 698, 633, 522, 808, 678, 995,  581, 701,  701,  679,  732,  817, 691, 687,  691,
        716, 593, 580, 652, 992, 645, 741,  687, 1062, 1105, 751,  904,  632, 593, 972,  642,
        678, 678, 714, 522, 593, 595, 343,  343, 343,  991,  956,  734,  679, 701, 652,  691,
    },
    {646, 646, 500, 1000, 1000, 1203},
};
constexpr double kOtherWidth = 1.35;

double EmWidth(char32_t cp, const FaceWidths& face) {
  if (cp >= 0x20 && cp <= 0x7E) return face.basicLatin[cp - 0x20] / 1000.0;
  if (cp >= 0x400 && cp <= 0x45F) return face.cyrillic[cp - 0x400] / 1000.0;
  for (size_t i = 0; i < std::size(kMarks); ++i) {
    if (kMarks[i] == cp) return face.marks[i] / 1000.0;
  }
  return kOtherWidth;
}

const FaceWidths& Widths(FontFace face) {
  return face == FontFace::kBold ? kBoldWidths : kRegularWidths;
}

// XML 1.0 allows DEL and the C1 controls, but they draw as empty boxes, so they go too.
bool AllowedInXml(char32_t cp) {
  return cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F) && cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

std::string XmlSafeText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  AppendXmlSafeText(safe, text);
  return safe;
}

void AppendXmlSafeText(std::string& safe, std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    // Printable ASCII and well-formed two-byte characters from U+00C0 on (Cyrillic), the bulk
    // of most names, need no decoding: they are all allowed as they stand.
    size_t plain = i;
    while (plain < text.size()) {
      const auto c = static_cast<unsigned char>(text[plain]);
      if (c >= 0x20 && c < 0x7F) {
        ++plain;
      } else if (c >= 0xC3 && c <= 0xDF && plain + 1 < text.size() &&
                 (static_cast<unsigned char>(text[plain + 1]) & 0xC0) == 0x80) {
        plain += 2;
      } else {
        break;
      }
    }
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

double EstimatedTextWidth(std::string_view utf8, double fontSize, FontFace face) {
  const FaceWidths& widths = Widths(face);
  double em = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    i += DecodeAt(utf8, i, cp);
    em += EmWidth(cp, widths);
  }
  return em * fontSize;
}

std::string FitTextToWidth(std::string_view utf8, double maxWidth, double fontSize, FontFace face) {
  if (EstimatedTextWidth(utf8, fontSize, face) <= maxWidth) return std::string(utf8);
  const double room = maxWidth - EstimatedTextWidth(kEllipsis, fontSize, face);
  const FaceWidths& widths = Widths(face);
  if (room < 0) return {};
  double width = 0;
  size_t end = 0;
  while (end < utf8.size()) {
    char32_t cp = 0;
    const size_t length = DecodeAt(utf8, end, cp);
    width += EmWidth(cp, widths) * fontSize;
    if (width > room) break;
    end += length;
  }
  while (end > 0 && utf8[end - 1] == ' ') --end;  // "Вал…", not "Вал …"
  std::string fitted(utf8.substr(0, end));
  fitted += kEllipsis;
  return fitted;
}

void AppendXmlEscaped(std::string& out, std::string_view utf8) {
  // The five bytes written as entities, looked up rather than compared one by one: a chart's
  // description runs to thousands of names.
  static constexpr auto kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (const unsigned char c : {'&', '<', '>', '"', '\''}) escaped[c] = true;
    return escaped;
  }();
  size_t done = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (!kEscaped[static_cast<unsigned char>(utf8[i])]) continue;
    std::string_view entity;
    switch (utf8[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      case '\'':
        entity = "&apos;";
        break;
      default:
        continue;
    }
    out.append(utf8.substr(done, i - done));
    out += entity;
    done = i + 1;
  }
  out.append(utf8.substr(done));
}
