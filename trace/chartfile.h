#pragma once
// Writing the chart's file without ever losing data: a target that is the input or standard
// output is refused, and a regular file is written whole into a temporary file beside it, then
// renamed into place, so that a failure leaves neither a half-written chart nor a damaged old
// file.

#include <sys/types.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A file the chart must not replace, known by device and inode, and the message that refuses it.
struct GuardedFile {
  dev_t Device;
  ino_t Inode;
  const char* Refusal;
};

inline constexpr const char* kInputRefusal =
    "это входной файл, диаграмма записалась бы поверх данных; укажите другой файл";
inline constexpr const char* kStandardOutputRefusal =
    "это тот же файл, что и стандартный вывод, куда идёт отчёт; укажите другой файл";

// Adds the file behind a path (symbolic links followed) or a descriptor, when there is one; a
// descriptor on a device other than a terminal (/dev/null) is not guarded.
void GuardPath(const std::string& path, const char* refusal, std::vector<GuardedFile>& into);
void GuardDescriptor(int fd, const char* refusal, std::vector<GuardedFile>& into);

// Writes the chart (by write) to path. A symbolic link is followed: the file it names is replaced
// and the link stays. A regular or new file is replaced at once by rename, keeping the old file's
// permissions (a new one gets those the umask allows); a device or a named pipe (/dev/null, a
// process substitution) is written directly. Raises InputError (line 0) with a Russian message
// when path is one of the guarded files or a folder, or when it cannot be written.
void WriteChartFile(const std::string& path, const std::vector<GuardedFile>& guarded,
                    const std::function<void(std::ostream&)>& write);
