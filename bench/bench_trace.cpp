// johnson-trace's full text report for a data file of 9999 elements (Windows-1251, Cyrillic
// names) against the core alone reading and ordering the same file, as the window's calculation
// does. Both run alternately in one process; the ratio is the median of the paired ratios.
//
// The report is about 4 MB, so where it goes matters to the wait: it is measured going to a new
// file (as "johnson-trace data.dat > report.txt" the first time), over the previous report (the
// same command again: the file system then pushes the old file's blocks out when it is closed) and
// to /dev/null (the program's own work, without the file system's). Opening the file is timed
// with the report, since the user waits for it too.
// Google Benchmark's flags, passed by the benchmark runner, are ignored.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/data_file.h"
#include "bench/figures.h"
#include "bench/steady_heap.h"
#include "trace/cli.h"

namespace {

constexpr int kElements = 9999;
constexpr int kPairs = 41;
constexpr double kTarget = 2.0;

enum class Sink { kNewFile, kPreviousReport, kDiscarded };

struct SinkCase {
  const char* what;
  Sink sink;
  std::vector<double> ours, baseline, ratios;
};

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

void ReportTo(const std::string& data, const std::string& output) {
  std::ofstream sink(output, std::ios::binary | std::ios::trunc);
  FullReport(data, sink);
}

}  // namespace

int main() {
  KeepFreedMemoryForTheNextRun();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bench-trace-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string data = (dir / "data.dat").string();
  const std::string report = (dir / "report.txt").string();
  WriteDataFile(data, kElements);

  std::vector<SinkCase> cases = {
      {"johnson-trace text report, 9999 elements, to /dev/null", Sink::kDiscarded, {}, {}, {}},
      {"johnson-trace text report, 9999 elements, to a new file", Sink::kNewFile, {}, {}, {}},
      {"johnson-trace text report, 9999 elements, over the previous report",
       Sink::kPreviousReport,
       {},
       {},
       {}},
  };

  // One block of pairs per sink, each from a clean start: the file cases leave the kernel work
  // to do (writing back the reports), which would otherwise slow the next case's runs.
  for (SinkCase& c : cases) {
    const std::string output = c.sink == Sink::kDiscarded ? "/dev/null" : report;
    ::sync();
    ReportTo(data, output);  // warm-up: the files in the page cache, the allocator primed
    CoreAlone(data, kElements);
    for (int i = 0; i < kPairs; ++i) {
      if (c.sink == Sink::kNewFile) std::filesystem::remove(report);  // outside the timing
      double ours = 0, core = 0;
      if (i % 2 == 0) {  // alternate the order so neither side always runs second
        ours = Milliseconds([&] { ReportTo(data, output); });
        core = Milliseconds([&] { CoreAlone(data, kElements); });
      } else {
        core = Milliseconds([&] { CoreAlone(data, kElements); });
        ours = Milliseconds([&] { ReportTo(data, output); });
      }
      c.ours.push_back(ours);
      c.baseline.push_back(core);
      c.ratios.push_back(ours / core);
    }
  }
  std::filesystem::remove_all(dir);

  for (const SinkCase& c : cases)
    PrintFigure(c.what, Median(c.ours), Median(c.baseline), c.ratios, kTarget);
  return 0;
}
