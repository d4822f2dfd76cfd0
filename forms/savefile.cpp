#include "forms/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/fileio.h"

namespace {

std::string Reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "нет прав на запись в эту папку";
    case ENOENT:
      return "такой папки нет";
    case ENOTDIR:
      return "часть пути — не папка";
    case EROFS:
      return "диск доступен только для чтения";
    case ENOSPC:
    case EDQUOT:
      return "на диске нет места";
    case EFBIG:
      return "файл слишком велик";
    case EISDIR:
      return "под этим именем — папка";
    case EIO:
      return "ошибка записи на диск";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    default:
      return "системная ошибка " + std::to_string(error);
  }
}

[[noreturn]] void Fail(const std::string& path, int error) {
  throw EFCreateError("Не удалось сохранить файл «" + path + "»: " + Reason(error));
}

// The file the name stands for: the target of a symbolic link, so that the link stays.
std::string Target(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

mode_t ModeFor(const std::string& path) {
  struct stat existing {};
  if (stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void SaveFileReplacing(const std::string& path, std::string_view data) {
  if (path.empty()) Fail(path, ENOENT);
  const std::string target = Target(path);
  struct stat existing {};
  if (stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) Fail(path, EISDIR);

  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  std::string temporary = (folder.empty() ? std::string(".") : folder.string()) + "/.save-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) Fail(path, errno);
  int error = 0;
  if (fchmod(fd, ModeFor(target)) != 0) error = errno;
  if (error == 0) {
    const int code = fileio::WriteAll(fd, data.data(), data.size());
    if (code == fileio::kDiskFull)
      error = ENOSPC;
    else if (code != 0)
      error = EIO;
  }
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    Fail(path, error);
  }
}
