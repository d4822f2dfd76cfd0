#include "trace/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace {

// A positive decimal number of at most five digits, else 0.
size_t ParseColumns(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  size_t value = 0, digits = 0;
  for (; *text != '\0'; ++text, ++digits) {
    if (*text < '0' || *text > '9' || digits == 5) return 0;
    value = value * 10 + static_cast<size_t>(*text - '0');
  }
  return value;
}

}  // namespace

size_t ReportWidth(int fd, const char* columns_variable) {
  if (!::isatty(fd)) return kDefaultReportWidth;
  size_t width = 0;
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0) width = size.ws_col;
  if (width == 0) width = ParseColumns(columns_variable);
  if (width == 0) return kDefaultReportWidth;
  return std::max(width, kNarrowestReport);
}
