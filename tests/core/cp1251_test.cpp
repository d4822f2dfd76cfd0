#include "core/cp1251.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct EncodeCase {
  const char* name;
  std::string utf8;
  std::string cp1251;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
  *os << c.name;
}

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, GivesTheFileBytes) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251);
}

INSTANTIATE_TEST_SUITE_P(
    Cp1251, EncodeTest,
    ::testing::Values(
        EncodeCase{"ascii_kept", "AB 3\t5 ~", "AB 3\t5 ~"},
        EncodeCase{"cyrillic_capital_a", "А", "\xC0"}, EncodeCase{"cyrillic_small_ya", "я", "\xFF"},
        EncodeCase{"yo_and_numero", "Ёё№", "\xA8\xB8\xB9"},
        EncodeCase{"euro_is_in_the_page", "€", "\x88"},
        EncodeCase{"ukrainian_and_serbian", "ЄїЂџ", "\xAA\xBF\x80\x9F"},
        EncodeCase{"typography", "«—»…", "\xAB\x97\xBB\x85"},
        EncodeCase{"check_mark_missing", "✓", "?"},
        EncodeCase{"cjk_missing", "Деталь中1", "\xC4\xE5\xF2\xE0\xEB\xFC?1"},
        EncodeCase{"latin_accent_missing", "é", "?"}, EncodeCase{"four_byte_missing", "a😀b", "a?b"},
        EncodeCase{"replacement_char_missing", "\xEF\xBF\xBD", "?"},
        EncodeCase{"stray_continuation", "a\x80z", "a?z"},
        EncodeCase{"cut_three_byte_one_mark",
                   "\xE2\x9C"
                   "A",
                   "?A"},
        EncodeCase{"cut_four_byte_one_mark",
                   "\xF0\x9F\x98"
                   "A",
                   "?A"},
        EncodeCase{"cut_at_end", "A\xD0", "A?"}, EncodeCase{"overlong_two_byte", "\xC0\x80", "??"},
        EncodeCase{"overlong_three_byte", "\xE0\x80\x80", "???"},
        EncodeCase{"surrogate", "\xED\xA0\x80", "???"},
        EncodeCase{"beyond_unicode", "\xF4\x90\x80\x80", "????"},
        EncodeCase{"invalid_lead", "\xFF\xFE", "??"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte decodes to a character that encodes back to the same byte, except the unassigned
// 0x98, which decodes to U+FFFD and comes back as "?".
TEST(Cp1251, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1251ToUtf8(byte);
    if (b == 0x98) {
      EXPECT_EQ(utf8, "\xEF\xBF\xBD");
      EXPECT_EQ(Utf8ToCp1251(utf8), "?");
    } else {
      EXPECT_EQ(Utf8ToCp1251(utf8), byte);
    }
  }
}

// No character outside ASCII becomes byte 1A (or any other control byte), and every character
// that gets a byte of its own is the one that byte decodes to.
TEST(Cp1251, EveryCodePointEncodesToItsOwnByteOrMark) {
  int mapped = 0;
  for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const char byte = Cp1251FromCodePoint(cp);
    if (byte == '?') continue;
    ASSERT_GE(static_cast<unsigned char>(byte), 0x80) << std::hex << static_cast<uint32_t>(cp);
    ASSERT_EQ(CodePointFromCp1251(static_cast<unsigned char>(byte)), cp)
        << std::hex << static_cast<uint32_t>(cp);
    ++mapped;
  }
  EXPECT_EQ(mapped, 127);  // the upper half less the unassigned 0x98
}

// The upper half agrees with the C library's own Windows-1251 converter.
TEST(Cp1251, UpperHalfAgreesWithIconv) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP1251 converter";
  for (int b = 0x80; b < 256; ++b) {
    if (b == 0x98) continue;
    SCOPED_TRACE(b);
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* in_ptr = in;
    char* out_ptr = out;
    size_t in_left = 1, out_left = sizeof out;
    ASSERT_NE(iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left), static_cast<size_t>(-1));
    EXPECT_EQ(Cp1251ToUtf8(std::string(1, in[0])), std::string(out, sizeof out - out_left));
  }
  iconv_close(cd);
}

TEST(Cp1251, DecodesMixedText) {
  EXPECT_EQ(Cp1251ToUtf8("\xC4\xE5\xF2\xE0\xEB\xFC \xB9"
                         "12"),
            "Деталь №12");
  EXPECT_EQ(Cp1251ToUtf8(""), "");
  EXPECT_EQ(Cp1251ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
