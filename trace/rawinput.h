#pragma once
// Input that is not read through TextBinding directly: a table file read whole, and standard
// input, which TextBinding cannot open (it opens regular files only), copied into a temporary
// file first. Both are bounded by kMaxInputBytes.

#include <cstddef>
#include <string>

// The most that is read of a table file or of standard input: 64 MiB, some twenty times a data
// file of 9999 elements with names of a hundred characters.
inline constexpr size_t kMaxInputBytes = size_t{64} << 20;

// The whole file, opened as the data file is (a directory or a file another program is writing
// is refused). Raises InputError with the I/O message, or when the file is larger than the bound.
std::string ReadWholeFile(const std::string& path, size_t limit = kMaxInputBytes);

// Everything that can be read from the descriptor until its end. Raises InputError on a read
// error or past the bound.
std::string ReadWholeStream(int fd, size_t limit = kMaxInputBytes);

// A temporary file holding a copy of what the descriptor gives until its end; removed when the
// copy goes. Raises InputError when the copy cannot be made or passes the bound.
class StreamCopy {
 public:
  explicit StreamCopy(int fd, size_t limit = kMaxInputBytes);
  ~StreamCopy();
  StreamCopy(const StreamCopy&) = delete;
  StreamCopy& operator=(const StreamCopy&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
