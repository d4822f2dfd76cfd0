#pragma once
// The elements johnson-trace works on, in input order, and the error that bad input raises.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/sysutils.h"

// Row r (1..Count()) of the input at index r - 1.
struct ElementTable {
  std::vector<std::string> Names;  // UTF-8, as read
  std::vector<int32_t> TimeA;
  std::vector<int32_t> TimeB;

  int32_t Count() const { return static_cast<int32_t>(Names.size()); }
};

// Input that cannot be used: the message, and the line of the input it concerns (0 for the input
// as a whole). The caller adds the input's name.
class InputError : public Exception {
 public:
  InputError(int64_t line, std::string message) : Exception(std::move(message)), line_(line) {}
  int64_t Line() const { return line_; }

 private:
  int64_t line_;
};

// The conversion of a time, with the program's own message; a long text is shortened in the
// message (the conversion itself sees the whole text).
int32_t ConvertTime(const std::string& text, int64_t line);

// A text as it may be shown in a message or a column: control characters become "?".
std::string Printable(const std::string& text);
void AppendPrintable(std::string& out, std::string_view text);

// Printable, and cut to about max_chars characters with "…" when longer.
std::string ShortenedForMessage(const std::string& text, size_t max_chars = 60);
