#include "trace/rawinput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/fileio.h"
#include "core/textfile.h"
#include "trace/elements.h"
#include "trace/reasons.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

[[noreturn]] void RaiseTooLarge(size_t limit) {
  throw InputError(0, "больше " + std::to_string(limit >> 20) +
                          " МиБ: столько не бывает в таблице из 9999 элементов");
}

// Reads from fd until its end, handing each piece to sink; at most limit bytes in all.
template <class Sink>
void Drain(int fd, size_t limit, Sink sink) {
  std::string chunk(kChunk, '\0');
  size_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      throw InputError(0, "ошибка чтения: " + SystemReason(errno));
    }
    if (got == 0) return;
    total += static_cast<size_t>(got);
    if (total > limit) RaiseTooLarge(limit);
    sink(std::string_view(chunk.data(), static_cast<size_t>(got)));
  }
}

std::string TemporaryDirectory() {
  const char* dir = std::getenv("TMPDIR");
  // The copy is opened through TextBinding, whose names are at most 259 bytes.
  if (dir && *dir && std::strlen(dir) < 200) return dir;
  return "/tmp";
}

}  // namespace

std::string ReadWholeFile(const std::string& path, size_t limit) {
  int fd = -1;
  if (const int code = fileio::OpenForReading(path, &fd); code != 0)
    throw InputError(0, "не удаётся открыть: " + IoCodeReason(code, path));
  std::string bytes;
  try {
    Drain(fd, limit, [&bytes](std::string_view piece) { bytes += piece; });
  } catch (...) {
    fileio::CloseHandle(fd);
    throw;
  }
  fileio::CloseHandle(fd);
  return bytes;
}

std::string ReadWholeStream(int fd, size_t limit) {
  std::string bytes;
  Drain(fd, limit, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

StreamCopy::StreamCopy(int fd, size_t limit) {
  std::string pattern = TemporaryDirectory() + "/johnson-trace-XXXXXX";
  const int out = ::mkstemp(pattern.data());
  if (out < 0) {
    throw InputError(0, "не удаётся создать временный файл в " + TemporaryDirectory() + ": " +
                            SystemReason(errno));
  }
  path_ = pattern;
  try {
    Drain(fd, limit, [out](std::string_view piece) {
      if (const int code = fileio::WriteAll(out, piece.data(), piece.size()); code != 0)
        throw InputError(0, "не удаётся записать временный файл: " + IoCodeReason(code));
    });
  } catch (...) {
    ::close(out);
    ::unlink(path_.c_str());
    throw;
  }
  ::close(out);
}

StreamCopy::~StreamCopy() {
  ::unlink(path_.c_str());
}
