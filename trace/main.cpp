// johnson-trace: Johnson's rule step by step, the schedule on a time line, a check of a hand-made
// sequence, JSON. Everything but the arguments lives in cli.cpp.

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "trace/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunTraceOnDescriptors(args, STDIN_FILENO, STDOUT_FILENO, std::cerr,
                               std::getenv("COLUMNS"));
}
