// Johnson ordering: the fast OrderElements against the O(N^2) reference scan OrderElementsByScan
// on the same random table, the ordering with its record of placements, the idle figure of
// process B and the allocation of the arrays.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/johnson.h"

namespace {

// A random table of N rows with times 1..9999 (fixed seed) and the row names.
struct Table {
  std::unique_ptr<JohnsonTables> tables = std::make_unique<JohnsonTables>();
  std::vector<std::string> names;

  explicit Table(int32_t n) {
    std::mt19937 engine(12345);
    names.push_back("");
    for (int32_t row = 1; row <= n; ++row) {
      tables->TimeA[row] = 1 + static_cast<int32_t>(engine() % 9999);
      tables->TimeB[row] = 1 + static_cast<int32_t>(engine() % 9999);
      names.push_back("Деталь " + std::to_string(row));
    }
  }
};

template <void (*Order)(int32_t, JohnsonTables&, const RowNameFunc&)>
void BM_Order(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  Table table(n);
  const RowNameFunc rowName = [&](int32_t row) { return table.names[row]; };
  for (auto _ : state) {
    Order(n, *table.tables, rowName);
    benchmark::DoNotOptimize(table.tables->SeqA[1]);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_Order<OrderElements>)
    ->Name("OrderElements")
    ->Arg(1000)
    ->Arg(MaxElements)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Order<OrderElementsByScan>)
    ->Name("OrderElementsByScan")
    ->Arg(1000)
    ->Arg(MaxElements)
    ->Unit(benchmark::kMicrosecond);

// The same ordering leaving its record of placements, as johnson-trace asks for it; the window's
// calculation runs OrderElements above, without one.
void BM_OrderWithRecord(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  Table table(n);
  const RowNameFunc rowName = [&](int32_t row) { return table.names[row]; };
  std::vector<Placement> placements;
  for (auto _ : state) {
    OrderElements(n, *table.tables, rowName, &placements);
    benchmark::DoNotOptimize(placements.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_OrderWithRecord)
    ->Name("OrderElementsWithRecord")
    ->Arg(1000)
    ->Arg(MaxElements)
    ->Unit(benchmark::kMicrosecond);

void BM_ComputeIdleB(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  Table table(n);
  OrderElements(n, *table.tables, [&](int32_t row) { return table.names[row]; });
  for (auto _ : state) benchmark::DoNotOptimize(ComputeIdleB(n, *table.tables));
}

BENCHMARK(BM_ComputeIdleB)->Arg(MaxElements)->Unit(benchmark::kMicrosecond);

// The arrays of one calculation run (5 x 9999 entries), allocated once per button press.
void BM_AllocateTables(benchmark::State& state) {
  for (auto _ : state) {
    JohnsonTables tables;
    benchmark::DoNotOptimize(&tables.SeqName[MaxElements]);
  }
}

BENCHMARK(BM_AllocateTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
