#pragma once
// The JSON report's writing: objects of "key": value members, gathered in a buffer and handed to
// the report's sink in pieces of 16 KiB. A report of 9999 elements has some 200,000 members; a
// string append for every key, number and name costs more than the writing itself (and in
// WebAssembly a short copy into a string is a call that copies byte by byte).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "trace/decimal.h"
#include "trace/jsonstring.h"
#include "trace/reportsink.h"

class JsonWriter {
 public:
  explicit JsonWriter(ReportSink& sink) : sink_(sink) {}
  ~JsonWriter() { Flush(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  static constexpr size_t kSize = 16 * 1024;

  // The write position, with room for size characters (at most kSize) after it; advance it past
  // what is written.
  char*& At(size_t size) {
    if (static_cast<size_t>(buffer_ + kSize - at_) < size) Flush();
    return at_;
  }
  void Put(std::string_view text) {
    char*& at = At(text.size());
    at = ::Put(at, text);
  }
  void Put(char c) { *At(1)++ = c; }
  // A text as a JSON string, of any length.
  void String(std::string_view text) {
    if (MaxJsonStringChars(text.size()) <= kSize) {
      at_ = PutJsonString(At(MaxJsonStringChars(text.size())), text);
    } else {
      Flush();
      AppendJsonString(sink_.Text(), text);
    }
  }
  // Hands what is gathered to the sink (which writes it out in chunks of its own).
  void Flush() {
    sink_.Text().append(buffer_, static_cast<size_t>(at_ - buffer_));
    at_ = buffer_;
    sink_.LineDone();
  }

 private:
  ReportSink& sink_;
  char buffer_[kSize];
  char* at_ = buffer_;
};

// One object's members, each "key": value, with the commas in between. key: one of the report's
// own names, a literal of plain ASCII that needs no escape (its length known where it is
// written, so that it is copied without a loop).
class JsonObject {
 public:
  explicit JsonObject(JsonWriter& out) : out_(out) { out_.Put('{'); }
  void Close() { out_.Put('}'); }

  // The key; its value is written next.
  template <size_t N>
  JsonWriter& Key(const char (&key)[N]) {
    char*& at = out_.At(N + 3);
    if (!first_) *at++ = ',';
    first_ = false;
    *at++ = '"';
    std::memcpy(at, key, N - 1);
    at += N - 1;
    *at++ = '"';
    *at++ = ':';
    return out_;
  }
  template <size_t N>
  void Number(const char (&key)[N], int64_t value) {
    Key(key);
    char*& at = out_.At(kMaxDecimalChars);
    at = WriteDecimal(at, value);
  }
  template <size_t N>
  void OptionalNumber(const char (&key)[N], const std::optional<int64_t>& value) {
    if (value)
      Number(key, *value);
    else
      Null(key);
  }
  template <size_t N>
  void String(const char (&key)[N], std::string_view value) {
    Key(key).String(value);
  }
  template <size_t N>
  void OptionalString(const char (&key)[N], std::string_view value) {
    if (value.empty())
      Null(key);
    else
      String(key, value);
  }
  template <size_t N>
  void Bool(const char (&key)[N], bool value) {
    Key(key).Put(value ? "true" : "false");
  }
  template <size_t N>
  void Null(const char (&key)[N]) {
    Key(key).Put("null");
  }

 private:
  JsonWriter& out_;
  bool first_ = true;
};
