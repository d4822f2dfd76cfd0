#include "core/cp1251.h"

#include <array>
#include <cstring>

#include "core/utf8.h"

namespace {

constexpr char32_t kReplacement = kReplacementCharacter;

// Code points of the bytes 80..BF; C0..FF are U+0410..U+044F in order, 00..7F are ASCII.
constexpr std::array<char32_t, 64> kHighHalf = {
    0x0402,       0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC,       0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452,       0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    kReplacement, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0,       0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401,       0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0,       0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451,       0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// The UTF-8 form of each byte 80..FF, read from a table while a line is decoded.
struct Utf8Form {
  char bytes[3];
  unsigned char length;
};

constexpr std::array<Utf8Form, 128> MakeHighBytesAsUtf8() {
  std::array<Utf8Form, 128> forms{};
  for (size_t i = 0; i < forms.size(); ++i) {
    const char32_t cp = i < kHighHalf.size() ? kHighHalf[i] : 0x0410 + (i - kHighHalf.size());
    Utf8Form& form = forms[i];
    if (cp < 0x800) {
      form = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
    } else {
      form = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
               static_cast<char>(0x80 | (cp & 0x3F))},
              3};
    }
  }
  return forms;
}

constexpr std::array<Utf8Form, 128> kHighBytesAsUtf8 = MakeHighBytesAsUtf8();

}  // namespace

char Cp1251FromCodePoint(char32_t code_point) {
  if (code_point < 0x80) return static_cast<char>(code_point);
  if (code_point >= 0x0410 && code_point <= 0x044F)
    return static_cast<char>(0xC0 + (code_point - 0x0410));
  if (code_point != kReplacement) {
    for (size_t i = 0; i < kHighHalf.size(); ++i)
      if (kHighHalf[i] == code_point) return static_cast<char>(0x80 + i);
  }
  return '?';
}

char32_t CodePointFromCp1251(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHighHalf[byte - 0x80];
}

void AppendUtf8AsCp1251(std::string_view utf8, std::string& out) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Copy a run of ASCII at once: the data file is mostly digits and Latin names.
    size_t run = pos;
    while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
    out.append(utf8, pos, run - pos);
    pos = run;
    if (pos < utf8.size()) out += Cp1251FromCodePoint(NextCodePoint(utf8, pos));
  }
}

void AppendCp1251AsUtf8(std::string_view bytes, std::string& out) {
  // Room for the longest form (three bytes a character), trimmed to what was written.
  const size_t start = out.size();
  out.resize(start + 3 * bytes.size());
  char* next = out.data() + start;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      *next++ = c;
    } else {
      const Utf8Form& form = kHighBytesAsUtf8[byte - 0x80];
      std::memcpy(next, form.bytes, sizeof form.bytes);
      next += form.length;
    }
  }
  out.resize(static_cast<size_t>(next - out.data()));
}
