// The data-file reader over any bytes, read as the calculation reads "data.dat": the bytes go to
// a file, a binding opens it, and 3 × N lines are taken with ReadText, SkipLine and CheckIo each.
// N comes from the input's first byte (1 to 256), the file is the rest.
//
// Each text is checked against a reader written here from the documented line rules: a text
// ends before LF, before CR LF, at a byte 1A (which is never passed) and at the end of the file;
// a CR followed by anything else is dropped; SkipLine drops up to and including the next LF.
// Every text is the Windows-1251 decoding of its bytes, so it holds no CR, LF or 1A and is at most
// three times as long as the bytes it came from. The binding may say it is at the end only when
// the file is: the calculation stops reading there.
//
// A check error is a finding unless it is the line-length bound: code 107 for a line longer than
// 32767 bytes, which ends the reading as it ends the calculation.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "core/sysutils.h"
#include "core/textfile.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr char kCR = '\r', kLF = '\n', kEndOfText = '\x1A';
constexpr int kLineTooLong = 107;
constexpr size_t kLongestLine = 32767;

// The documented line rules over the file's bytes.
class ModelReader {
 public:
  explicit ModelReader(std::string_view bytes) : bytes_(bytes) {}

  // The bytes of the next text, and how many bytes its line spans up to its end.
  std::string ReadText(size_t* line_span) {
    std::string text;
    const size_t start = pos_;
    while (!stopped_ && pos_ < bytes_.size()) {
      const char c = bytes_[pos_];
      if (c == kLF) break;
      if (c == kEndOfText) {
        stopped_ = true;
        break;
      }
      if (c == kCR && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == kLF) break;
      if (c != kCR) text += c;
      ++pos_;
    }
    *line_span = pos_ - start;
    return text;
  }

  void SkipLine() {
    while (!stopped_ && pos_ < bytes_.size()) {
      const char c = bytes_[pos_];
      if (c == kEndOfText) {
        stopped_ = true;
        return;
      }
      ++pos_;
      if (c == kLF) return;
    }
  }

  bool Exhausted() const { return stopped_ || pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  bool stopped_ = false;
};

std::string path;

void WriteFile(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr, "the fuzzer's own temporary file can be written");
  FUZZ_CHECK(std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0,
             "the fuzzer's own temporary file can be written");
}

void RemoveTemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The file is written anew for every input: memory (/dev/shm) rather than a disk when there is
  // one, unless TMPDIR says where.
  const char* tmp = getenv("TMPDIR");
  const char* dir = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(dir) + "/fuzz_textfile_XXXXXX";
  FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "a temporary directory can be made");
  path = pattern + "/data.dat";
  atexit(RemoveTemporaryDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t n = 1 + data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  WriteFile(data + 1, bytes.size());

  TextBinding::TakeIoResult();
  TextBinding binding;
  binding.Bind(path);
  binding.OpenRead();
  FUZZ_CHECK(binding.State() == TextState::Reading && TextBinding::TakeIoResult() == 0,
             "an existing regular file opens for reading");

  ModelReader model(bytes);
  size_t text_bytes = 0;
  int lines_past_end = 0;
  for (int32_t line = 0; line < 3 * n; ++line) {
    const bool at_end = binding.AtEndOfFile();
    // The calculation stops here; a few more lines show that the end holds, more add nothing.
    if (at_end && ++lines_past_end > 3) break;
    FUZZ_CHECK(!at_end || model.Exhausted(), "the binding is at the end only when the file is");
    size_t span = 0;
    const std::string expected = model.ReadText(&span);
    model.SkipLine();
    std::string text;
    try {
      binding.ReadText(text);
      binding.SkipLine();
      binding.CheckIo();
    } catch (const EInOutError& error) {
      FUZZ_CHECK(error.ErrorCode() == kLineTooLong && span > kLongestLine,
                 "reading a regular file raises only for a line over the length bound");
      return 0;  // the calculation ends here
    }
    FUZZ_CHECK(text.find_first_of("\r\n\x1A") == std::string::npos, "a text holds no CR, LF or 1A");
    FUZZ_CHECK(text.size() <= 3 * span, "a text is at most three bytes per byte of its line");
    text_bytes += Utf8ToCp1251(text).size();
    FUZZ_CHECK(text_bytes <= bytes.size(), "the texts together are no longer than the file");
    FUZZ_CHECK(text == Cp1251ToUtf8(expected), "the text follows the documented line rules");
  }
  FUZZ_CHECK(binding.State() == TextState::Reading, "the binding stays open for reading");
  return 0;
}
