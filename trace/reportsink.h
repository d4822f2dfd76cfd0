#pragma once
// Where a report is written: a text buffer handed to the stream in chunks, so that a report of
// 9999 elements (megabytes) never sits whole in memory.

#include <ostream>
#include <string>

class ReportSink {
 public:
  explicit ReportSink(std::ostream& out) : out_(out) { buffer_.reserve(kChunk + 4096); }
  ~ReportSink() { Flush(); }
  ReportSink(const ReportSink&) = delete;
  ReportSink& operator=(const ReportSink&) = delete;

  // Append to this; call LineDone after each line or record.
  std::string& Text() { return buffer_; }
  void LineDone() {
    if (buffer_.size() >= kChunk) Flush();
  }
  void Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  static constexpr size_t kChunk = 64 * 1024;
  std::ostream& out_;
  std::string buffer_;
};
