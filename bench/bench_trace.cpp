// johnson-trace's full text report for a data file of 9999 elements (Windows-1251, Cyrillic
// names) against the core alone reading and ordering the same file, as the window's calculation
// does. Both run alternately in one process; the ratio is the median of the paired ratios.
// Google Benchmark's flags, passed by the benchmark runner, are ignored.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/data_file.h"
#include "bench/figures.h"
#include "trace/cli.h"

namespace {

constexpr int kElements = 9999;
constexpr int kPairs = 41;
constexpr double kTarget = 2.0;

// The whole program from its arguments to the report written out.
void FullReport(const std::string& path, std::ostream& sink) {
  std::ostringstream err;
  if (RunTrace({path}, STDIN_FILENO, sink, err) != kExitOk) {
    std::fprintf(stderr, "bench_trace: %s", err.str().c_str());
    std::exit(1);
  }
}

template <class F>
double Milliseconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bench-trace-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "data.dat").string();
  WriteDataFile(path, kElements);
  std::ofstream sink("/dev/null", std::ios::binary);

  FullReport(path, sink);  // warm-up: the file in the page cache, the allocator primed
  CoreAlone(path, kElements);
  std::vector<double> ours, baseline, ratios;
  for (int i = 0; i < kPairs; ++i) {
    double report = 0, core = 0;
    if (i % 2 == 0) {  // alternate the order so neither side always runs second
      report = Milliseconds([&] { FullReport(path, sink); });
      core = Milliseconds([&] { CoreAlone(path, kElements); });
    } else {
      core = Milliseconds([&] { CoreAlone(path, kElements); });
      report = Milliseconds([&] { FullReport(path, sink); });
    }
    ours.push_back(report);
    baseline.push_back(core);
    ratios.push_back(report / core);
  }
  std::filesystem::remove_all(dir);

  PrintFigure("johnson-trace text report, 9999 elements", Median(ours), Median(baseline), ratios,
              kTarget);
  return 0;
}
