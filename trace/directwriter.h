#pragma once
// Writes a short piece of text of known greatest length straight into a string: the room is made
// once, the pieces are copied into it, and the string is cut back to what was written when the
// writer goes. For the lines that a long report writes by the ten thousand.

#include <cassert>
#include <cstring>
#include <string>
#include <string_view>

#include "trace/decimal.h"

class DirectWriter {
 public:
  DirectWriter(std::string& out, size_t most) : out_(out), start_(out.size()) {
    out_.resize(start_ + most);
    at_ = out_.data() + start_;
    end_ = at_ + most;
  }
  ~DirectWriter() { out_.resize(static_cast<size_t>(at_ - out_.data())); }
  DirectWriter(const DirectWriter&) = delete;
  DirectWriter& operator=(const DirectWriter&) = delete;

  DirectWriter& operator<<(std::string_view text) {
    assert(text.size() <= static_cast<size_t>(end_ - at_));
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
    return *this;
  }
  DirectWriter& operator<<(int64_t value) {
    assert(kMaxDecimalChars <= static_cast<size_t>(end_ - at_));
    at_ = WriteDecimal(at_, value);
    return *this;
  }

 private:
  std::string& out_;
  size_t start_;
  char* at_;
  char* end_;
};
