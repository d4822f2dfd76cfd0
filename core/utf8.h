#pragma once
// Reading UTF-8, the program's own text form, one character at a time. Shared by the code-page
// conversion and johnson-trace's column widths and chart texts.

#include <cstddef>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the UTF-8 sequence at text[pos] (pos < text.size()) and advances pos past it. A
// malformed sequence (overlong forms, surrogates and values beyond U+10FFFF included) yields
// kReplacementCharacter and advances past its maximal ill-formed subsequence, at least one byte,
// as the Unicode standard recommends: a cut character costs one replacement and the next
// character survives.
char32_t NextCodePoint(std::string_view text, size_t& pos);

// Decodes the character at text[pos] (pos < text.size()) into cp, as NextCodePoint does, and
// returns its byte count.
inline size_t DecodeAt(std::string_view text, size_t pos, char32_t& cp) {
  size_t next = pos;
  cp = NextCodePoint(text, next);
  return next - pos;
}

// A byte that goes on a UTF-8 sequence rather than starting one.
inline bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
