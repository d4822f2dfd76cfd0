// The WebAssembly side of the web page's figure "analysis in WebAssembly against native", in the
// browser: the page's analysis (web_analysis_run.h) compiled by emcc into a module of its own,
// which bench/web_bench.mjs loads into chromium and runs alternately with bench_web_native. The
// run is timed inside the module (performance.now), so the figure holds the analysis alone, as
// natively; the page's own call, its text crossing into JavaScript and out, is measured apart.
//
//   const bench = await createBench();
//   bench.setTable(table);            // the page's table text
//   const ms = bench.run('page');     // or 'lean', 'full'

#include <emscripten.h>
#include <emscripten/bind.h>

#include <string>

#include "bench/web_analysis_run.h"

namespace {

std::string& Table() {
  static std::string table;
  return table;
}

size_t kept = 0;  // so that the answer is used

void SetTable(const std::string& table) {
  Table() = table;
}

double Run(const std::string& kind) {
  const double start = emscripten_get_now();
  kept += RunWebAnalysis(Table(), kind);
  return emscripten_get_now() - start;
}

}  // namespace

EMSCRIPTEN_BINDINGS(bench) {
  emscripten::function("setTable", &SetTable);
  emscripten::function("run", &Run);
}
