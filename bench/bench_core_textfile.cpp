// The data file at its largest: 9999 elements of three lines each, written as the input window
// writes them (WriteText + EndLine per field) and read back as the calculation reads them
// (ReadText + SkipLine + CheckIo per line). Argument 0: Latin names; 1: Cyrillic names, which
// cost the Windows-1251 conversion both ways.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/textfile.h"

namespace {

constexpr int kElements = 9999;

// The times are held as text, so the timed loops measure no number formatting or parsing, just the
// passage of strings to and from the file.
struct Element {
  std::string name;
  std::string a;
  std::string b;
};

// The fixed seed and the cycling stems give the same elements on every call, so runs and both name
// sets are comparable. With i = 7 the Latin stem is kLatin[1] and the name "Gear-8".
std::vector<Element> MakeElements(bool cyrillic) {
  static const char* const kLatin[] = {"Shaft", "Gear", "Bushing", "Flange", "Cover", "Bracket"};
  static const char* const kCyrillic[] = {"Вал",    "Шестерня", "Втулка",
                                          "Фланец", "Крышка",   "Кронштейн"};
  std::vector<Element> elements;
  elements.reserve(kElements);
  unsigned seed = 12345;
  // The comma operator first advances the seed, then yields bits 16 and up reduced to 1..100.
  // Unsigned overflow wraps by definition, so the sequence is well defined.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 100 + 1; };
  for (int i = 0; i < kElements; ++i) {
    const char* stem = cyrillic ? kCyrillic[i % 6] : kLatin[i % 6];
    // Braced initialisers are evaluated left to right, so a is drawn before b in each element.
    elements.push_back({std::string(stem) + "-" + std::to_string(i + 1), std::to_string(next()),
                        std::to_string(next())});
  }
  return elements;
}

class TempFile {
 public:
  TempFile() {
    // A writable array is needed because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/bench_textfile_XXXXXX";
    dir_ = mkdtemp(pattern) ? pattern : "/tmp";
    path_ = dir_ + "/data.dat";
  }
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

// Leaves three lines per element in the order name, a, b, the layout ReadAll counts on. The I/O
// result is checked once, after the close.
void WriteAll(TextBinding& binding, const std::string& path, const std::vector<Element>& elements) {
  binding.Bind(path);
  binding.CreateNew();
  for (const Element& e : elements) {
    binding.WriteText(e.name);
    binding.EndLine();
    binding.WriteText(e.a);
    binding.EndLine();
    binding.WriteText(e.b);
    binding.EndLine();
  }
  binding.CloseFile();
  TextBinding::CheckIo();
}

// Reads exactly kElements * 3 = 29997 lines, so the file must come from a completed WriteAll. The
// summed lengths give the caller a result to keep alive, so the reading cannot be optimised away.
size_t ReadAll(TextBinding& binding, const std::string& path) {
  binding.Bind(path);
  binding.OpenRead();
  TextBinding::CheckIo();
  std::string text;
  size_t total = 0;
  for (int i = 0; i < kElements * 3; ++i) {
    binding.ReadText(text);
    binding.SkipLine();
    TextBinding::CheckIo();
    total += text.size();
  }
  binding.CloseFile();
  return total;
}

void BM_WriteElements(benchmark::State& state) {
  const std::vector<Element> elements = MakeElements(state.range(0) != 0);
  TempFile file;
  TextBinding binding;
  for (auto _ : state) WriteAll(binding, file.path(), elements);
  state.SetItemsProcessed(state.iterations() * kElements);
  // Each iteration rewrites the same content, so the final size stands for every pass. It counts
  // bytes on disk: "Шестерня-2" takes 10 there in Windows-1251 but 18 in memory as UTF-8.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(file.path())));
}
BENCHMARK(BM_WriteElements)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadElements(benchmark::State& state) {
  const std::vector<Element> elements = MakeElements(state.range(0) != 0);
  TempFile file;
  TextBinding binding;
  // Written before the loop, so the timing covers reading alone.
  WriteAll(binding, file.path(), elements);
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(binding, file.path()));
  state.SetItemsProcessed(state.iterations() * kElements);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(file.path())));
}
BENCHMARK(BM_ReadElements)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What one entry and calculation round costs the program: the file written, then read back.
void BM_WriteThenRead(benchmark::State& state) {
  const std::vector<Element> elements = MakeElements(state.range(0) != 0);
  TempFile file;
  TextBinding binding;
  for (auto _ : state) {
    WriteAll(binding, file.path(), elements);
    benchmark::DoNotOptimize(ReadAll(binding, file.path()));
  }
  // An element counts once per iteration although it is both written and read, so the rate is for
  // full round trips.
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_WriteThenRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
