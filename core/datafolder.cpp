#include "core/datafolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool IsAbsolute(const char* path) {
  return path && path[0] == '/';
}

// The path without the slashes at its end ("/" becomes ""), so that appending "/name" gives one.
std::string WithoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// Why a folder could not be made or entered, in the program's language.
std::string Reason(int error_number) {
  switch (error_number) {
    case EACCES:
    case EPERM:
      return "нет прав доступа";
    case EEXIST:
    case ENOTDIR:
      return "на этом месте файл, а не папка";
    case ENOENT:
      return "путь не найден";
    case EROFS:
      return "файловая система доступна только для чтения";
    case ENOSPC:
    case EDQUOT:
      return "нет места на диске";
    case ENAMETOOLONG:
      return "слишком длинный путь";
    case ELOOP:
      return "символические ссылки образуют цикл";
    default:
      return "системная ошибка " + std::to_string(error_number);
  }
}

// mkdir -p with mode 0700 for what it creates; 0 or the error number of the first failure.
int MakeFolders(const std::string& folder) {
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string prefix = folder.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) != 0) {
      if (errno != EEXIST) return errno;
      struct stat existing {};
      if (::stat(prefix.c_str(), &existing) != 0) return errno;
      if (!S_ISDIR(existing.st_mode)) return ENOTDIR;  // a file (or a link to one) in the way
    }
    if (end == std::string::npos) return 0;
  }
}

}  // namespace

std::string DataFolderFor(const char* xdg_data_home, const char* home) {
  if (IsAbsolute(xdg_data_home)) return WithoutTrailingSlashes(xdg_data_home) + "/johnson";
  if (IsAbsolute(home)) return WithoutTrailingSlashes(home) + "/.local/share/johnson";
  return "";
}

std::string EnterDataFolder(const std::string& folder) {
  if (folder.empty()) {
    return "Папка данных не найдена: переменные XDG_DATA_HOME и HOME не задают абсолютный путь";
  }
  if (const int error = MakeFolders(folder)) {
    return "Не удаётся создать папку данных «" + folder + "»: " + Reason(error);
  }
  if (::chdir(folder.c_str()) != 0) {
    return "Не удаётся перейти в папку данных «" + folder + "»: " + Reason(errno);
  }
  return "";
}

std::string EnterUserDataFolder() {
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
  }
  return EnterDataFolder(DataFolderFor(std::getenv("XDG_DATA_HOME"), home));
}
