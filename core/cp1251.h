#pragma once
// Windows-1251, the code page of the data file. The program keeps every string in UTF-8; these
// functions convert at the file's edge only.
//
// Encoding: a character Windows-1251 lacks becomes "?" (never byte 1A, which would end a line for
// the reader). Malformed UTF-8 becomes "?" too, one "?" per maximal ill-formed subsequence as the
// Unicode standard recommends, so a cut multi-byte character costs one "?" and the next character
// survives.
// Decoding: every byte maps to a character; 0x98, the one byte Windows-1251 leaves unassigned,
// decodes to U+FFFD (the replacement character), which encodes back as "?".

#include <string>
#include <string_view>

// The Windows-1251 byte for a Unicode code point, or '?' when the code page lacks it.
char Cp1251FromCodePoint(char32_t code_point);

// The Unicode code point a Windows-1251 byte stands for (U+FFFD for 0x98).
char32_t CodePointFromCp1251(unsigned char byte);

// Appends the Windows-1251 form of a UTF-8 text to out.
void AppendUtf8AsCp1251(std::string_view utf8, std::string& out);

// Appends the UTF-8 form of Windows-1251 bytes to out.
void AppendCp1251AsUtf8(std::string_view bytes, std::string& out);

inline std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  AppendUtf8AsCp1251(utf8, out);
  return out;
}

inline std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  AppendCp1251AsUtf8(bytes, out);
  return out;
}
