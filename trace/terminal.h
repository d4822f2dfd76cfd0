#pragma once
// How wide the text report's lines may be: the terminal's width when the report goes to one,
// 80 columns otherwise (a file, a pipe), so that a saved report reads the same everywhere.

#include <cstddef>

inline constexpr size_t kDefaultReportWidth = 80;
// Below this a terminal is taken to be this wide: the tables need some 60 columns anyway.
inline constexpr size_t kNarrowestReport = 20;

// For a terminal on fd: its size (ioctl), else the value of COLUMNS (columns_variable, may be
// null), else kDefaultReportWidth. For anything else: kDefaultReportWidth.
size_t ReportWidth(int fd, const char* columns_variable);
