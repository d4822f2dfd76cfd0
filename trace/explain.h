#pragma once
// The plain-Russian sentences that explain the rule's ties and the window's idle figure; the text
// and the JSON report use the same ones.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "trace/analysis.h"

// The notes on the rule's ties, for every placement of one analysis (which must outlive this).
class TieNotes {
 public:
  explicit TieNotes(const TraceAnalysis& analysis);

  // For placement index (0-based) with other free times equal to its own: which ones, and why
  // this one won. Nothing when no other free time was equal.
  void Append(std::string& out, size_t index) const;

 private:
  // The first placement at or after from, in the run of placements with time, whose row's time
  // of A (of B) equals it; kNone when there is none.
  uint32_t NextEqual(const std::vector<uint32_t>& links, size_t from, int32_t time) const;

  static constexpr uint32_t kNone = UINT32_MAX;
  const TraceAnalysis& analysis_;
  // Per placement i: the first placement at or after i in its run whose row's time of A (of B)
  // equals the run's time. Laid once, so that a note costs the same at every step of a long run.
  std::vector<uint32_t> nextEqualA_;
  std::vector<uint32_t> nextEqualB_;
};

// One line on the window's figure against the time line's idle time of B. Empty without a time
// line.
std::string IdleNote(const TraceAnalysis& analysis);

// "№R «name»", the name shortened to max_chars characters.
std::string RowLabel(const ElementTable& table, int32_t row, size_t max_chars = 24);

// "А" or "В" (Cyrillic, as in the window).
const char* ProcessLetter(Process process);
