#pragma once
// The summary line of a benchmark figure, one per measured ratio, in the form the benchmark runner
// collects into its table:
// FIGURE <what> | ours <x> ms | baseline <y> ms | ratio <r> (median of paired ratios, p10..p90
// <a>..<b>) | target <= <t> | met|NOT MET

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// The value below which the given fraction of the values lie (nearest rank, 0 <= q <= 1).
inline double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(rank, values.size() - 1)];
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// ours and baseline are medians in ms; ratios are the per-pair ratios ours / baseline.
inline void PrintFigure(const std::string& what, double oursMs, double baselineMs,
                        const std::vector<double>& ratios, double target) {
  const double ratio = Median(ratios);
  std::printf(
      "FIGURE %s | ours %.2f ms | baseline %.2f ms | ratio %.2f (median of paired ratios, "
      "p10..p90 %.2f..%.2f) | target <= %.2f | %s\n",
      what.c_str(), oursMs, baselineMs, ratio, Quantile(ratios, 0.1), Quantile(ratios, 0.9), target,
      ratio <= target ? "met" : "NOT MET");
  std::fflush(stdout);
}
