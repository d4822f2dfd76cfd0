#pragma once
// An output stream buffer on a file descriptor that keeps why a write failed, so that a full disk
// or a closed pipe is told to the user instead of passing for success. Large writes (the report's
// chunks) go straight to the descriptor; small ones are gathered first. After the first failure
// every write fails at once. A pipe without reader raises SIGPIPE as for any program, unless the
// signal is ignored: then the write fails with EPIPE like any other.

#include <streambuf>
#include <vector>

class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd);
  ~FdOutputBuffer() override;  // writes what is gathered; a failure then is lost
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

  int Fd() const { return fd_; }
  // The error number of the first failed write, 0 while every write succeeded.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool WriteGathered();
  bool WriteAll(const char* data, size_t size);

  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
};
