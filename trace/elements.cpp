#include "trace/elements.h"

#include "trace/textwidth.h"

int32_t ConvertTime(const std::string& text, int64_t line) {
  try {
    return StrToInt(text);
  } catch (const EConvertError& e) {
    const std::string shown = ShortenedForMessage(text);
    if (shown == text) throw InputError(line, e.Message());
    throw InputError(line, "'" + shown + "' is not a valid integer value");
  }
}

std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
  }
  return out;
}

std::string ShortenedForMessage(const std::string& text, size_t max_chars) {
  return FitToWidth(Printable(text), max_chars);
}
