// The native side of the web page's figure "analysis in WebAssembly against native" (and, compiled
// by emcc, its WebAssembly side in node): the page's analysis (web_analysis_run.h) on the table
// that the page holds, one run per line read from standard input naming its kind ("page", "lean"
// or "full"), each run's time in ms printed on a line of its own. bench/web_bench.mjs drives it,
// alternating with the other sides' runs.
//
//   bench_web_native --write-data PATH N   writes data.dat of N elements (as the others measure)
//   bench_web_native TABLE                 TABLE: the page's table text (records by U+001E,
//                                          fields by U+001F)
// Built apart from the programs that the benchmark runner starts by itself.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "bench/data_file.h"
#include "bench/steady_heap.h"
#include "bench/web_analysis_run.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write-data") {
    WriteDataFile(argv[2], std::stoi(argv[3]));
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TABLE | --write-data PATH N\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  KeepFreedMemoryForTheNextRun();
  std::string line;
  size_t keep = 0;  // so that the answer is used
  while (std::getline(std::cin, line)) {
    const auto start = std::chrono::steady_clock::now();
    keep += RunWebAnalysis(table, line);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.4f %zu\n", took.count(), keep);
    std::fflush(stdout);
  }
  return 0;
}
