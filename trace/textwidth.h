#pragma once
// Widths of UTF-8 texts in terminal columns, so that tables line up by characters, not bytes
// (a Cyrillic letter is two bytes and one column). Combining marks take no column, East Asian
// wide characters two; every other character, and every byte that is not valid UTF-8, one.

#include <cstddef>
#include <string>
#include <string_view>

size_t DisplayWidth(std::string_view text);

// The columns of one character: 0, 1 or 2.
int CodePointColumns(char32_t cp);

// The text when it fits into width columns; otherwise its longest head that fits together with
// "…", followed by "…".
std::string FitToWidth(std::string_view text, size_t width);

// Appends the text and then blanks up to width columns (left-aligned), or blanks and then the
// text (right-aligned).
void AppendPaddedRight(std::string& out, std::string_view text, size_t width);
void AppendPaddedLeft(std::string& out, std::string_view text, size_t width);
