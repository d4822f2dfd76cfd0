// The calculation run for a prepared "data.dat" of 9999 elements, from the press of "Рассчитать"
// to the idle figure shown, against the core alone reading that file and ordering it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/johnson.h"
#include "core/sysutils.h"
#include "core/textfile.h"
#include "forms/application.h"
#include "ui/jonson.h"
#include "ui/vvod.h"

namespace {

constexpr int kElements = 9999;

void WriteDataFile() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> time(1, 99);
  std::ofstream out("data.dat", std::ios::binary);
  for (int i = 1; i <= kElements; ++i)
    out << "Деталь " << i << "\r\n" << time(random) << "\r\n" << time(random) << "\r\n";
}

// What the core alone does with the file: read 3 × N lines, convert, order, the idle figure.
void CoreOnly(benchmark::State& state) {
  for (auto _ : state) {
    TextBinding file;
    file.Bind("data.dat");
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
    benchmark::DoNotOptimize(ComputeIdleB(kElements, tables));
    file.CloseFile();
  }
}
BENCHMARK(CoreOnly)->Unit(benchmark::kMillisecond);

// The press of "Рассчитать" on the input window, offscreen. Every press adds its two grids, as
// the program does.
void CalculationRun(benchmark::State& state) {
  Form1->Edit1->SetText(std::to_string(kElements));
  // As after an earlier calculation: the file open for reading, nothing pending.
  DataFile.Bind("data.dat");
  DataFile.OpenRead();
  for (auto _ : state) {
    Form2->BitBtn2->SetEnabled(true);
    Form2->BitBtn2->Click();
  }
  if (Form2->Label4->Caption().empty()) state.SkipWithError("the run showed no figure");
}
BENCHMARK(CalculationRun)->Unit(benchmark::kMillisecond);

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char dir[] = "/tmp/johnson-bench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  WriteDataFile();

  TApplication application(argc, argv);
  Application->Initialize();
  Application->SetTitle("Алг_Джонсона");
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);

  // What one press adds to the program's memory: the two grids stay until exit.
  Form1->Edit1->SetText(std::to_string(kElements));
  DataFile.Bind("data.dat");
  DataFile.OpenRead();
  const double before = ResidentMegabytes();
  Form2->BitBtn2->SetEnabled(true);
  Form2->BitBtn2->Click();
  std::printf("one calculation of %d elements adds %.1f MB (resident %.1f MB)\n", kElements,
              ResidentMegabytes() - before, ResidentMegabytes());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "peak memory of the whole benchmark (max RSS, every press keeps its grids): %.1f MB\n",
      usage.ru_maxrss / 1024.0);
  std::filesystem::remove_all(dir);
  return 0;
}
