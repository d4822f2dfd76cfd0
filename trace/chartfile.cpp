#include "trace/chartfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "trace/elements.h"
#include "trace/fdoutput.h"
#include "trace/reasons.h"

namespace {

[[noreturn]] void Raise(const char* what, int error_number) {
  throw InputError(0, std::string(what) + ": " + SystemReason(error_number));
}

// Writes through the descriptor; the error number of the failure, or 0.
int WriteThrough(int fd, const std::function<void(std::ostream&)>& write) {
  FdOutputBuffer buffer(fd);
  std::ostream stream(&buffer);
  write(stream);
  stream.flush();
  if (buffer.Error() != 0) return buffer.Error();
  return stream ? 0 : EIO;
}

// A device or a named pipe: opened without waiting for a reader.
void WriteDirectly(const std::string& path, const std::function<void(std::ostream&)>& write) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Raise("не удаётся открыть", errno);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int error = 0;
  try {
    error = WriteThrough(fd, write);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) Raise("не удаётся записать", error);
}

// A temporary file beside the target, removed unless it has been renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& folder) : path_(folder + "/.johnson-trace-XXXXXX") {
    fd_ = ::mkstemp(path_.data());
    if (fd_ < 0) Raise("не удаётся создать файл", errno);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Fd() const { return fd_; }

  // Closes the file; the error number of a failure, or 0.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

  void RenameTo(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) Raise("не удаётся заменить файл", errno);
    renamed_ = true;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

// The file a symbolic link leads to, so that the link stays a link.
std::string Resolved(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  std::error_code failed;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, failed);
  return failed ? path : target.string();
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void GuardPath(const std::string& path, const char* refusal, std::vector<GuardedFile>& into) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) into.push_back({st.st_dev, st.st_ino, refusal});
}

void GuardDescriptor(int fd, const char* refusal, std::vector<GuardedFile>& into) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return;
  // A device that is no terminal (/dev/null) takes both streams without harm.
  if (S_ISCHR(st.st_mode) && !::isatty(fd)) return;
  into.push_back({st.st_dev, st.st_ino, refusal});
}

void WriteChartFile(const std::string& path, const std::vector<GuardedFile>& guarded,
                    const std::function<void(std::ostream&)>& write) {
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists) {
    for (const GuardedFile& file : guarded) {
      if (file.Device == existing.st_dev && file.Inode == existing.st_ino)
        throw InputError(0, file.Refusal);
    }
    if (S_ISDIR(existing.st_mode)) throw InputError(0, "это каталог, а не файл");
    if (!S_ISREG(existing.st_mode)) return WriteDirectly(path, write);
  }

  const std::string target = Resolved(path);
  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  TemporaryFile file(folder.empty() ? "." : folder.string());
  ::fchmod(file.Fd(), exists ? existing.st_mode & 07777 : NewFileMode());
  int error = WriteThrough(file.Fd(), write);
  if (const int closing = file.Close(); error == 0) error = closing;
  if (error != 0) Raise("не удаётся записать", error);
  file.RenameTo(target);
}
