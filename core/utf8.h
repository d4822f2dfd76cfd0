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
