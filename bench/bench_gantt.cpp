// The Gantt chart of johnson-trace's --svg for 9999 elements: from the element tables (names read
// from Windows-1251 bytes) to the SVG file written, and the chart alone from the schedule. Prints
// FIGURE lines (medians over the runs) and the file's size, for a typical table and for tables
// built to make the file as large as the chart lets it grow. Command-line arguments are ignored.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/figures.h"
#include "bench/steady_heap.h"
#include "core/cp1251.h"
#include "core/johnson.h"
#include "core/schedule.h"
#include "trace/gantt_svg.h"

namespace {

constexpr int kRuns = 21;
constexpr double kTargetMs = 1000;

struct Row {
  std::string name;  // UTF-8, as the reader leaves it
  int32_t a;
  int32_t b;
};

// "Деталь N" stored as Windows-1251, decoded as the data file's reader does; extra letters make
// a long name.
std::string Name(int32_t row, size_t extraLetters) {
  std::string bytes = Utf8ToCp1251("Деталь " + std::to_string(row));
  bytes.append(extraLetters, '\xE6');  // "ж"
  return Cp1251ToUtf8(bytes);
}

std::vector<Row> TypicalRows() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> time(1, 9999);
  std::vector<Row> rows;
  for (int32_t i = 1; i <= MaxElements; ++i)
    rows.push_back({Name(i, 0), time(random), time(random)});
  return rows;
}

// 909 elements whose bars are just over a pixel wide, with long names, after 9090 too short to
// see: about as many outlined bars with tooltips as the chart's width allows.
std::vector<Row> LargestFileRows() {
  std::vector<Row> rows;
  for (int32_t i = 1; i <= MaxElements; ++i) {
    const bool wide = i % 11 == 0;
    rows.push_back({Name(i, wide ? 200 : 0), wide ? 1000 : 1, wide ? 1000 : 1});
  }
  return rows;
}

std::unique_ptr<JohnsonTables> Tables(const std::vector<Row>& rows) {
  auto tables = std::make_unique<JohnsonTables>();
  for (int32_t i = 1; i <= static_cast<int32_t>(rows.size()); ++i) {
    tables->TimeA[i] = rows[i - 1].a;
    tables->TimeB[i] = rows[i - 1].b;
  }
  return tables;
}

// The rows by position, from the ordering's record of its placements.
std::vector<int32_t> SequenceRows(const std::vector<Placement>& placements) {
  std::vector<int32_t> rows(placements.size());
  for (const Placement& p : placements) rows[static_cast<size_t>(p.Position - 1)] = p.Row;
  return rows;
}

// The chart with the names the ordering left in the tables and their rows, as --svg writes it.
void WriteFile(const std::filesystem::path& path, const Schedule& schedule,
               const JohnsonTables& tables, const std::vector<int32_t>& rows) {
  std::vector<std::string_view> names;
  for (int32_t pos = 1; pos <= static_cast<int32_t>(schedule.Positions.size()); ++pos)
    names.push_back(tables.SeqName[pos]);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  WriteGanttSvg(out, schedule, names, rows);
}

template <class Action>
double MedianMs(Action action) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    action();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    times.push_back(elapsed.count());
  }
  return Median(times);
}

void Figure(const std::string& what, double ms) {
  std::printf("FIGURE %s | ours %.2f ms | baseline - | ratio - | target <= %.0f ms | %s\n",
              what.c_str(), ms, kTargetMs, ms <= kTargetMs ? "met" : "NOT MET");
}

void Measure(const char* label, const std::vector<Row>& rows, const std::filesystem::path& path) {
  const auto n = static_cast<int32_t>(rows.size());
  auto tables = Tables(rows);
  const RowNameFunc rowName = [&](int32_t row) { return rows[row - 1].name; };

  // From the entered tables: ordering, the time line and the file, as --svg runs them.
  std::vector<Placement> placements;
  const double fromTables = MedianMs([&] {
    OrderElements(n, *tables, rowName, &placements);
    WriteFile(path, ScheduleSequence(n, *tables), *tables, SequenceRows(placements));
  });
  const Schedule schedule = ScheduleSequence(n, *tables);
  const std::vector<int32_t> sequenceRows = SequenceRows(placements);
  const double chartOnly = MedianMs([&] { WriteFile(path, schedule, *tables, sequenceRows); });

  Figure(std::string("gantt svg, ") + label + ", 9999 elements, tables to file", fromTables);
  Figure(std::string("gantt svg, ") + label + ", 9999 elements, schedule to file", chartOnly);
  std::printf("SIZE gantt svg, %s, 9999 elements | %ju bytes\n", label,
              static_cast<uintmax_t>(std::filesystem::file_size(path)));
}

}  // namespace

int main() {
  KeepFreedMemoryForTheNextRun();
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bench_gantt_" + std::to_string(getpid()) + ".svg");
  Measure("typical times 1..9999", TypicalRows(), path);
  Measure("largest file", LargestFileRows(), path);
  std::filesystem::remove(path);
  return 0;
}
