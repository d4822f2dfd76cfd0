#pragma once
// johnson-trace as a function of its arguments: what main runs, and what the tests run.

#include <ostream>
#include <string>
#include <vector>

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;  // the input, --check or --svg cannot be used
inline constexpr int kExitUsage = 2;     // the command line is wrong

// Runs the program on args (without the program name), reading standard input from stdin_fd
// when the input is "-". The report goes to out only when the run succeeds; every error is one
// message on err.
int RunTrace(const std::vector<std::string>& args, int stdin_fd, std::ostream& out,
             std::ostream& err);
