#pragma once
// Where a report is written: a text buffer handed to the stream in chunks, so that a report of
// 9999 elements (megabytes) never sits whole in memory; or, for a caller that keeps the report
// in memory anyway, its own string, written in place without the copying through a stream.

#include <ostream>
#include <string>

class ReportSink {
 public:
  explicit ReportSink(std::ostream& out) : out_(&out), text_(buffer_) {
    buffer_.reserve(kChunk + 4096);
  }
  explicit ReportSink(std::string& target) : text_(target) {}
  ~ReportSink() { Flush(); }
  ReportSink(const ReportSink&) = delete;
  ReportSink& operator=(const ReportSink&) = delete;

  // Append to this; call LineDone after each line or record.
  std::string& Text() { return text_; }
  void LineDone() {
    if (out_ && buffer_.size() >= kChunk) Flush();
  }
  void Flush() {
    if (!out_) return;
    out_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  // Writes of 256 KiB: a file system charges for every write (4 MB into a new file on ext4: 0.8 ms
  // in writes of 64 KiB, 0.5 ms in writes of 256 KiB). A larger buffer costs a process of its own
  // more in first touches of memory than it saves.
  static constexpr size_t kChunk = 256 * 1024;
  std::ostream* out_ = nullptr;  // none: the text is written to its target in place
  std::string buffer_;
  std::string& text_;
};
