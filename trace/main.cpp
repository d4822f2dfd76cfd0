// johnson-trace: Johnson's rule step by step, the schedule on a time line, a check of a hand-made
// sequence, JSON. Everything but the arguments lives in cli.cpp.

#include <unistd.h>

#include <iostream>

#include "trace/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunTrace(args, STDIN_FILENO, std::cout, std::cerr);
}
