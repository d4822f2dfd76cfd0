#pragma once
// Run-time helpers shared by every layer: the exception classes that handlers raise and the
// integer conversions. Strings are UTF-8 throughout.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// Base of every error the program raises and shows through the default exception display.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A text that is not an integer.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A file error found by the I/O check; carries the pending code.
class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode() const { return code_; }

 private:
  int code_;
};

// The message for an I/O error code: "File not found" for 2 and so on, for 107 (a line of the data
// file too long) a Russian one of the program's own, "I/O error N" otherwise.
std::string IoErrorMessage(int code);

// Converts the whole text to a 32-bit integer: leading blanks (character 32 only), an optional
// sign, then decimal digits or "$", "x", "X", "0x", "0X" with hexadecimal digits (up to FFFFFFFF,
// two's complement). Anything else raises EConvertError "'text' is not a valid integer value".
int32_t StrToInt(std::string_view text);

// Decimal text: a minus sign for a negative value, no leading zeros or blanks.
std::string IntToStr(int64_t value);
