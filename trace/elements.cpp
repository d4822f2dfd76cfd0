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
  AppendPrintable(out, text);
  return out;
}

void AppendPrintable(std::string& out, std::string_view text) {
  const size_t start = out.size();
  out += text;
  for (size_t i = start; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte < 0x20 || byte == 0x7F) out[i] = '?';
  }
}

std::string ShortenedForMessage(const std::string& text, size_t max_chars) {
  return FitToWidth(Printable(text), max_chars);
}
