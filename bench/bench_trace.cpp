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
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/johnson.h"
#include "core/sysutils.h"
#include "core/textfile.h"
#include "trace/cli.h"

namespace {

constexpr int kElements = 9999;
constexpr int kPairs = 41;
constexpr double kTarget = 2.0;

void WriteDataFile(const std::string& path) {
  static const char* const kParts[] = {"Вал",    "Ось",    "Шестерня", "Втулка", "Корпус",
                                       "Крышка", "Фланец", "Муфта",    "Шкив",   "Рычаг"};
  static const char* const kKinds[] = {"ведущий", "ведомая", "левый",     "правая",
                                       "малый",   "большая", "косозубая", "шлицевой"};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> time(1, 99);
  std::string text;
  for (int i = 1; i <= kElements; ++i) {
    text += std::string(kParts[random() % 10]) + " " + kKinds[random() % 8] + " №" +
            std::to_string(i) + "\r\n" + std::to_string(time(random)) + "\r\n" +
            std::to_string(time(random)) + "\r\n";
  }
  std::ofstream(path, std::ios::binary) << Utf8ToCp1251(text);
}

// What the core alone does with the file: read 3 × N lines, convert, order, the idle figure.
void CoreOnly(const std::string& path) {
  TextBinding file;
  file.Bind(path);
  file.OpenRead();
  std::vector<std::string> lines(3 * kElements);
  for (std::string& line : lines) {
    file.ReadText(line);
    file.SkipLine();
    TextBinding::CheckIo();
  }
  JohnsonTables tables;
  for (int row = 1; row <= kElements; ++row) tables.TimeA[row] = StrToInt(lines[3 * row - 2]);
  for (int row = 1; row <= kElements; ++row) tables.TimeB[row] = StrToInt(lines[3 * row - 1]);
  OrderElements(kElements, tables, [&](int32_t row) { return lines[3 * row - 3]; });
  if (ComputeIdleB(kElements, tables) < 0) std::abort();
}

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

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bench-trace-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "data.dat").string();
  WriteDataFile(path);
  std::ofstream sink("/dev/null", std::ios::binary);

  FullReport(path, sink);  // warm-up: the file in the page cache, the allocator primed
  CoreOnly(path);
  std::vector<double> ours, baseline, ratios;
  for (int i = 0; i < kPairs; ++i) {
    double report = 0, core = 0;
    if (i % 2 == 0) {  // alternate the order so neither side always runs second
      report = Milliseconds([&] { FullReport(path, sink); });
      core = Milliseconds([&] { CoreOnly(path); });
    } else {
      core = Milliseconds([&] { CoreOnly(path); });
      report = Milliseconds([&] { FullReport(path, sink); });
    }
    ours.push_back(report);
    baseline.push_back(core);
    ratios.push_back(report / core);
  }
  std::filesystem::remove_all(dir);

  const double ratio = Quantile(ratios, 0.5);
  std::printf(
      "FIGURE johnson-trace text report, 9999 elements | ours %.2f ms | baseline %.2f ms | ratio "
      "%.2f (median of paired ratios, p10..p90 %.2f..%.2f) | target <= %.1f | %s\n",
      Quantile(ours, 0.5), Quantile(baseline, 0.5), ratio, Quantile(ratios, 0.1),
      Quantile(ratios, 0.9), kTarget, ratio <= kTarget ? "met" : "NOT MET");
  return 0;
}
