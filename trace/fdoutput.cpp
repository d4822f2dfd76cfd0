#include "trace/fdoutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kGathered = 64 * 1024;

}  // namespace

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd), buffer_(kGathered) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() {
  WriteGathered();
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (!WriteGathered()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FdOutputBuffer::xsputn(const char* data, std::streamsize size) {
  const auto bytes = static_cast<size_t>(size);
  if (bytes > static_cast<size_t>(epptr() - pptr())) {
    if (!WriteGathered()) return 0;
    if (bytes >= buffer_.size()) return WriteAll(data, bytes) ? size : 0;
  }
  std::memcpy(pptr(), data, bytes);
  pbump(static_cast<int>(bytes));
  return size;
}

int FdOutputBuffer::sync() {
  return WriteGathered() ? 0 : -1;
}

bool FdOutputBuffer::WriteGathered() {
  const auto gathered = static_cast<size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return WriteAll(buffer_.data(), gathered);
}

bool FdOutputBuffer::WriteAll(const char* data, size_t size) {
  if (error_ != 0) return false;
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}
