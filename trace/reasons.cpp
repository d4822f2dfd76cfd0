#include "trace/reasons.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/fileio.h"
#include "core/sysutils.h"

std::string SystemReason(int error_number) {
  switch (error_number) {
    case ENOSPC:
      return "на устройстве не осталось места";
    case EDQUOT:
      return "превышена дисковая квота";
    case EFBIG:
      return "файл слишком велик";
    case EPIPE:
      return "канал закрыт читающей стороной";
    case EIO:
      return "ошибка ввода-вывода";
    case EBADF:
      return "дескриптор не открыт для записи";
    case EACCES:
    case EPERM:
      return "доступ запрещён";
    case EROFS:
      return "файловая система только для чтения";
    case ENOENT:
      return "нет такого файла или каталога";
    case EISDIR:
      return "это каталог";
    case ENOTDIR:
      return "часть пути — не каталог";
    case ENAMETOOLONG:
      return "слишком длинное имя файла";
    case ELOOP:
      return "слишком много уровней символических ссылок";
    case EMFILE:
    case ENFILE:
      return "слишком много открытых файлов";
    case ENXIO:
      return "нет читающей стороны канала или устройства";
    case EAGAIN:
      return "ресурс временно недоступен";
    case ENOMEM:
      return "не хватает памяти";
    case EXDEV:
      return "файлы на разных файловых системах";
    case EBUSY:
    case ETXTBSY:
      return "файл занят";
    case EINVAL:
      return "недопустимый аргумент";
    case ECONNRESET:
      return "соединение сброшено";
    default:
      return "системная ошибка " + std::to_string(error_number);
  }
}

std::string IoCodeReason(int code, const std::string& path) {
  switch (code) {
    case 2:
      return "файл не найден";
    case fileio::kPathNotFound:
      return "путь не найден или имя файла недопустимо";
    case 4:
      return "слишком много открытых файлов";
    case fileio::kAccessDenied: {
      struct stat st {};
      if (!path.empty() && ::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "это каталог, а не файл";
        if (!S_ISREG(st.st_mode)) return "это не обычный файл (канал, устройство или сокет)";
      }
      return "доступ к файлу запрещён";
    }
    case fileio::kSharingViolation:
      return "файл открыт другой программой";
    case 100:
      return "чтение за концом файла";
    case fileio::kDiskFull:
      return "диск заполнен";
    case 106:
      return "неверный числовой ввод";
    case 107:
      return IoErrorMessage(code);  // the binding's own bound, already in Russian
    default:
      return "ошибка ввода-вывода " + std::to_string(code);
  }
}
