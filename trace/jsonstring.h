#pragma once
// Texts as JSON strings: quotes, backslashes and every control character escaped, and U+2028 and
// U+2029 too, so the output is also valid JavaScript. Names are copied in runs between the bytes
// that need an escape (reports and charts run to megabytes).

#include <cstddef>
#include <string>
#include <string_view>

// The characters a JSON string of a text of size bytes takes at most, its quotes included (a
// control character grows sixfold, to \u00XX).
inline constexpr size_t MaxJsonStringChars(size_t size) {
  return 6 * size + 2;
}

// Writes the text as a JSON string at at, which has room for MaxJsonStringChars(text.size());
// returns the end.
char* PutJsonString(char* at, std::string_view text);

// Appends the text as a JSON string, the string grown once to its exact size.
void AppendJsonString(std::string& out, std::string_view text);
