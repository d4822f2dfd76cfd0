#pragma once
// Johnson's rule for two processes in series (A then B): the ordering of the elements and the
// idle figure of process B. Pure C++20, no Qt.
//
// All arrays are 1-based with a fixed capacity of MaxElements entries.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/sysutils.h"

// The capacity of every element array and the largest allowed number of elements N.
inline constexpr int32_t MaxElements = 9999;

// The start value of the running minimum in the original pass-by-pass rule (and the value the
// original wrote into the times of a placed row). Kept for reference only: the mended rule treats
// times of 9999 and more as ordinary values.
inline constexpr int32_t TimeSentinel = 9999;

// The message of the Exception raised when more than MaxElements elements are asked for.
inline constexpr const char* kCapacityMessage = "Количество элементов не должно превышать 9999";

// Raises Exception(kCapacityMessage).
[[noreturn]] void RaiseCapacityError();

// A fixed-capacity array indexed 1..MaxElements. The storage (MaxElements value-initialised
// entries) is allocated once at construction. Any access with an index above MaxElements raises
// Exception(kCapacityMessage); an index below 1 is a programming error and raises
// std::out_of_range. Nothing is ever read or written outside the storage.
template <class T>
class ElementArray {
 public:
  ElementArray() : items_(MaxElements) {}

  T& operator[](int32_t index) { return items_[Offset(index)]; }
  const T& operator[](int32_t index) const { return items_[Offset(index)]; }

  static constexpr int32_t Capacity() { return MaxElements; }

 private:
  static size_t Offset(int32_t index) {
    if (index > MaxElements) RaiseCapacityError();
    if (index < 1) RaiseIndexBelowOne(index);
    return static_cast<size_t>(index - 1);
  }
  [[noreturn]] static void RaiseIndexBelowOne(int32_t index);

  std::vector<T> items_;
};

// The data of one calculation run.
struct JohnsonTables {
  ElementArray<int32_t> TimeA;        // per input row 1..N: time in process A
  ElementArray<int32_t> TimeB;        // per input row 1..N: time in process B
  ElementArray<std::string> SeqName;  // per sequence position 1..N: name of the element
  ElementArray<int32_t> SeqA;         // per sequence position 1..N: its time in process A
  ElementArray<int32_t> SeqB;         // per sequence position 1..N: its time in process B
};

// The two processes, in the order the rule prefers them when times are equal.
enum class Process : uint8_t { A = 0, B = 1 };

// How the rule placed one element: the smallest time among the rows not yet placed, its process
// and row, and the position the row took (from the front for A, from the back for B). The other
// free times equal to it lost by the rule's order: a time of A before a time of B, then the
// earlier row.
struct Placement {
  int32_t Row = 0;
  ::Process Process = ::Process::A;
  int32_t Time = 0;
  int32_t Position = 0;
  int32_t EqualFreeA = 0;  // other unplaced rows whose time of A equals Time
  int32_t EqualFreeB = 0;  // unplaced rows whose time of B equals Time, this row's own included
};

// Gives the name of an input row (1..N). Called once per row, at the moment the row is placed,
// in placement order. An empty function leaves tables.SeqName as it is: a caller that keeps the
// sequence as rows (SequenceRowsOf) has the names where they were read.
using RowNameFunc = std::function<std::string(int32_t row)>;

// Orders rows 1..N of tables.TimeA/TimeB by Johnson's rule into tables.SeqName/SeqA/SeqB[1..N].
//
// The result is exactly that of OrderElementsByScan (the pass-by-pass rule below) for every
// input, computed in O(N): all 2N keys (time, process, row) with A before B are sorted (stable
// radix sort by time of keys laid out in (process, row) order), then walked; the first key of a
// row not yet placed places that row, at the front for process A and at the back for process B.
// Every earlier key belongs to a placed row, so that key is the minimum over the unplaced rows,
// which is exactly the choice of the next pass of the scan.
//
// N > MaxElements raises Exception(kCapacityMessage) before anything is written or any name is
// read. N < 1 does nothing. No other errors are reported (an exception thrown by rowName passes
// through; the sequence is then partly written).
void OrderElements(int32_t n, JohnsonTables& tables, const RowNameFunc& rowName);

// The same ordering, which also leaves in *placements, when given, one entry per placement in
// placement order (replacing what it held). Without a record it costs nothing more; with one it
// adds O(N): equal times sit next to each other in the sorted keys, so each run of them is counted
// once. An overload rather than a default argument, so that the three-argument form keeps its
// function type.
void OrderElements(int32_t n, JohnsonTables& tables, const RowNameFunc& rowName,
                   std::vector<Placement>* placements);

// The row at each position 1..N of the sequence, at index position - 1, from the placements of
// OrderElements.
std::vector<int32_t> SequenceRowsOf(const std::vector<Placement>& placements);

// REFERENCE implementation, O(N^2): the literal pass-by-pass rule with the mended fault.
// FrontPos := 1, BackPos := N; N passes; each pass scans TimeA[1..N] then TimeB[1..N] over the rows
// not yet placed (a placed flag, not a mark value) and takes a time only if it is strictly less
// than the running minimum, so the choice is the unplaced minimum of (time, process A < B, row).
// Process A: the row goes to FrontPos, FrontPos++; process B: to BackPos, BackPos--.
// For inputs whose times are all below TimeSentinel this equals the original rule (running minimum
// starting at 9999, placed rows marked with 9999). Same contract as OrderElements. Used by tests
// and the benchmark; the program uses OrderElements.
void OrderElementsByScan(int32_t n, JohnsonTables& tables, const RowNameFunc& rowName);

// The idle figure of process B for the sequence tables.SeqA/SeqB[1..N]:
//   IdleB := SeqA[1]; Slack := 0;
//   for k = 1..N-1: if SeqA[k+1] > SeqB[k] then IdleB += SeqA[k+1] - SeqB[k] - Slack, Slack := 0
//                   else Slack := SeqB[k] - SeqA[k+1]   (replaced, not added);
//   if SeqA[1] > IdleB then IdleB := SeqA[1].
// Computed in 64 bits (no wrap for any 32-bit times). N > MaxElements raises
// Exception(kCapacityMessage); N < 1 gives 0.
int64_t ComputeIdleB(int32_t n, const JohnsonTables& tables);

// As ComputeIdleB, and leaves in *running the running figure after each step k = 1..N-1, before
// the final raise to SeqA[1] (empty for N <= 1): what explains the figure step by step.
int64_t ComputeIdleB(int32_t n, const JohnsonTables& tables, std::vector<int64_t>* running);

// ---------------------------------------------------------------------------------------------

template <class T>
void ElementArray<T>::RaiseIndexBelowOne(int32_t index) {
  throw std::out_of_range("ElementArray index " + std::to_string(index) + " is below 1");
}
