#pragma once
// johnson-trace as a function of its arguments: what main runs, and what the tests run.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "trace/terminal.h"

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;     // the input, --check or --svg cannot be used
inline constexpr int kExitWriteFailed = 1;  // the report (or help) could not be written out
inline constexpr int kExitUsage = 2;        // the command line is wrong

// Runs the program on args (without the program name), reading standard input from stdin_fd
// when the input is "-". The report goes to out only when the run succeeds, its prose wrapped to
// width columns; every error is one message on err, a failed write on out included.
int RunTrace(const std::vector<std::string>& args, int stdin_fd, std::ostream& out,
             std::ostream& err, size_t width = kDefaultReportWidth);

// RunTrace as main runs it, writing to the descriptor stdout_fd: a failed write is reported with
// the system's reason, the report is wrapped to the terminal's width when stdout_fd is a terminal
// (see ReportWidth), and --svg refuses the file stdout_fd writes to.
int RunTraceOnDescriptors(const std::vector<std::string>& args, int stdin_fd, int stdout_fd,
                          std::ostream& err, const char* columns_variable);
