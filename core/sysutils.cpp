#include "core/sysutils.h"

namespace {

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

[[noreturn]] void RaiseNotInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

EInOutError::EInOutError(int code) : Exception(IoErrorMessage(code)), code_(code) {}

std::string IoErrorMessage(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 100:
      return "Read beyond end of file";
    case 101:
      return "Disk full";
    case 106:
      return "Invalid numeric input";
    // The data file's own bound (TextBinding::kMaxLineLength); no edit box writes such a line.
    case 107:
      return "Строка файла длиннее 32767 символов";
    default:
      return "I/O error " + std::to_string(code);
  }
}

int32_t StrToInt(std::string_view text) {
  size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) RaiseNotInteger(text);

  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }

  int base = 10;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    pos += 1;
  } else if (pos + 1 < text.size() && text[pos] == '0' &&
             (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  if (pos >= text.size()) RaiseNotInteger(text);

  // Decimal: up to 2147483647, or 2147483648 after "-". Hexadecimal: up to FFFFFFFF.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
  uint64_t value = 0;
  for (; pos < text.size(); ++pos) {
    int digit = DigitValue(text[pos], base);
    if (digit < 0) RaiseNotInteger(text);
    value = value * base + digit;
    if (value > limit) RaiseNotInteger(text);
  }

  uint32_t bits = static_cast<uint32_t>(value);
  if (negative) bits = ~bits + 1u;
  return static_cast<int32_t>(bits);
}

std::string IntToStr(int64_t value) {
  return std::to_string(value);
}
