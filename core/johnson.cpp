#include "core/johnson.h"

#include <algorithm>
#include <array>

namespace {

void CheckCount(int32_t n) {
  if (n > MaxElements) RaiseCapacityError();
}

// Writes the row into the sequence at the front (process A) or the back (process B).
class Placer {
 public:
  Placer(int32_t n, JohnsonTables& tables, const RowNameFunc& rowName)
      : tables_(tables), rowName_(rowName), frontPos_(1), backPos_(n) {}

  // Returns the position the row took.
  int32_t Place(int32_t row, Process process) {
    const int32_t pos = process == Process::A ? frontPos_++ : backPos_--;
    if (rowName_) tables_.SeqName[pos] = rowName_(row);
    tables_.SeqA[pos] = tables_.TimeA[row];
    tables_.SeqB[pos] = tables_.TimeB[row];
    return pos;
  }

 private:
  JohnsonTables& tables_;
  const RowNameFunc& rowName_;
  int32_t frontPos_;
  int32_t backPos_;
};

// One 64-bit key per (time, process, row), ordered as the lexicographic triple: the time with its
// sign bit flipped (so unsigned order is signed order) in the high 32 bits, then the process bit,
// then the row (at most 9999 < 2^16).
uint64_t MakeKey(int32_t time, Process process, int32_t row) {
  const uint64_t biasedTime = static_cast<uint32_t>(time) ^ 0x80000000u;
  return (biasedTime << 32) | (static_cast<uint64_t>(process) << 16) | static_cast<uint64_t>(row);
}

int32_t KeyRow(uint64_t key) {
  return static_cast<int32_t>(key & 0xFFFFu);
}

Process KeyProcess(uint64_t key) {
  return static_cast<Process>((key >> 16) & 1u);
}

uint32_t KeyTime(uint64_t key) {
  return static_cast<uint32_t>(key >> 32);
}

// Keeps the record of the sorted-key walk. A placement's equal free times lie in the run of keys
// with its time: the keys of that run before it belong to placed rows, so the run is counted once
// from its first placement on, and each placement then takes away its own row's keys.
class PlacementRecorder {
 public:
  PlacementRecorder(const std::vector<uint64_t>& keys, const std::vector<char>& placed,
                    const ElementArray<int32_t>& timeB, std::vector<Placement>& record)
      : keys_(keys), placed_(placed), timeB_(timeB), record_(record) {}

  // Called before the row at keys[index] is marked placed.
  void Record(size_t index, int32_t position) {
    const uint64_t key = keys_[index];
    if (record_.empty() || KeyTime(key) != runTime_) CountRun(index);
    const int32_t row = KeyRow(key);
    const Process process = KeyProcess(key);
    Placement& p = record_.emplace_back();
    p.Row = row;
    p.Process = process;
    p.Time = static_cast<int32_t>(KeyTime(key) ^ 0x80000000u);
    p.Position = position;
    p.EqualFreeA = freeA_ - (process == Process::A ? 1 : 0);
    p.EqualFreeB = freeB_ - (process == Process::B ? 1 : 0);
    // The row's keys in this run: the one chosen and, after an A, its own B of the same time.
    if (process == Process::A) {
      --freeA_;
      if (timeB_[row] == p.Time) --freeB_;
    } else {
      --freeB_;
    }
  }

 private:
  void CountRun(size_t index) {
    runTime_ = KeyTime(keys_[index]);
    freeA_ = freeB_ = 0;
    for (size_t i = index; i < keys_.size() && KeyTime(keys_[i]) == runTime_; ++i) {
      if (placed_[KeyRow(keys_[i])]) continue;
      (KeyProcess(keys_[i]) == Process::A ? freeA_ : freeB_) += 1;
    }
  }

  const std::vector<uint64_t>& keys_;
  const std::vector<char>& placed_;
  const ElementArray<int32_t>& timeB_;
  std::vector<Placement>& record_;
  uint32_t runTime_ = 0;
  int32_t freeA_ = 0;
  int32_t freeB_ = 0;
};

// Sorts keys whose low 32 bits are already in ascending order by their high 32 bits (the biased
// time), keeping the order of equal times: a stable LSD radix sort, one pass per byte, skipping a
// byte that is the same in every key. The result is ascending in the whole 64-bit key. (A radix
// sort rather than std::sort: no unpredictable branches, several times faster at N = 9999.)
void SortByTimeStable(std::vector<uint64_t>& keys) {
  std::vector<uint64_t> buffer(keys.size());
  for (int shift = 32; shift < 64; shift += 8) {
    std::array<size_t, 257> start{};
    for (const uint64_t key : keys) ++start[((key >> shift) & 0xFFu) + 1];
    if (std::find(start.begin(), start.end(), keys.size()) != start.end()) continue;
    for (size_t digit = 1; digit < start.size(); ++digit) start[digit] += start[digit - 1];
    for (const uint64_t key : keys) buffer[start[(key >> shift) & 0xFFu]++] = key;
    keys.swap(buffer);
  }
}

// For the window's calculation, which asks for no record: nothing to do, and nothing compiled in.
struct NoRecord {
  void Record(size_t, int32_t) {}
};

// Every key before the current one belongs to a placed row, so the first key of an unplaced row
// is the minimum over the unplaced rows: the choice of the next pass of the scan.
template <class Recorder>
void WalkKeys(int32_t n, const std::vector<uint64_t>& keys, std::vector<char>& placed,
              Placer& placer, Recorder&& recorder) {
  int32_t remaining = n;
  for (size_t index = 0; index < keys.size(); ++index) {
    const int32_t row = KeyRow(keys[index]);
    if (placed[row]) continue;
    recorder.Record(index, placer.Place(row, KeyProcess(keys[index])));
    placed[row] = 1;
    if (--remaining == 0) break;
  }
}

// The idle figure's steps, handing the running value after each step to afterStep (a no-op for
// the window program, so the plain figure compiles to the bare loop).
template <class AfterStep>
int64_t IdleFigure(int32_t n, const JohnsonTables& tables, AfterStep afterStep) {
  CheckCount(n);
  if (n < 1) return 0;

  const int64_t first = tables.SeqA[1];
  int64_t idleB = first;
  int64_t slack = 0;
  for (int32_t k = 1; k <= n - 1; ++k) {
    const int64_t nextA = tables.SeqA[k + 1];
    const int64_t thisB = tables.SeqB[k];
    if (nextA > thisB) {
      idleB += nextA - thisB - slack;
      slack = 0;
    } else {
      slack = thisB - nextA;
    }
    afterStep(idleB);
  }
  if (first > idleB) idleB = first;
  return idleB;
}

}  // namespace

void RaiseCapacityError() {
  throw Exception(kCapacityMessage);
}

void OrderElements(int32_t n, JohnsonTables& tables, const RowNameFunc& rowName) {
  OrderElements(n, tables, rowName, nullptr);
}

void OrderElements(int32_t n, JohnsonTables& tables, const RowNameFunc& rowName,
                   std::vector<Placement>* placements) {
  CheckCount(n);
  if (placements) placements->clear();
  if (n < 1) return;

  // All A keys by row, then all B keys by row: ascending in (process, row), so a stable sort by
  // time gives the keys ascending in (time, process, row).
  std::vector<uint64_t> keys;
  keys.reserve(2 * static_cast<size_t>(n));
  for (int32_t row = 1; row <= n; ++row)
    keys.push_back(MakeKey(tables.TimeA[row], Process::A, row));
  for (int32_t row = 1; row <= n; ++row)
    keys.push_back(MakeKey(tables.TimeB[row], Process::B, row));
  SortByTimeStable(keys);

  std::vector<char> placed(static_cast<size_t>(n) + 1, 0);
  Placer placer(n, tables, rowName);
  if (!placements) {
    WalkKeys(n, keys, placed, placer, NoRecord());
    return;
  }
  placements->reserve(static_cast<size_t>(n));
  WalkKeys(n, keys, placed, placer, PlacementRecorder(keys, placed, tables.TimeB, *placements));
}

std::vector<int32_t> SequenceRowsOf(const std::vector<Placement>& placements) {
  std::vector<int32_t> rows(placements.size(), 0);
  for (const Placement& p : placements) rows[static_cast<size_t>(p.Position - 1)] = p.Row;
  return rows;
}

void OrderElementsByScan(int32_t n, JohnsonTables& tables, const RowNameFunc& rowName) {
  CheckCount(n);
  if (n < 1) return;

  std::vector<char> placed(static_cast<size_t>(n) + 1, 0);
  Placer placer(n, tables, rowName);
  for (int32_t pass = 1; pass <= n; ++pass) {
    bool found = false;
    int32_t minimum = 0;
    int32_t chosenRow = 1;
    Process chosenProcess = Process::A;
    for (int32_t row = 1; row <= n; ++row) {
      if (!placed[row] && (!found || tables.TimeA[row] < minimum)) {
        found = true;
        minimum = tables.TimeA[row];
        chosenRow = row;
        chosenProcess = Process::A;
      }
    }
    for (int32_t row = 1; row <= n; ++row) {
      if (!placed[row] && (!found || tables.TimeB[row] < minimum)) {
        found = true;
        minimum = tables.TimeB[row];
        chosenRow = row;
        chosenProcess = Process::B;
      }
    }
    placed[chosenRow] = 1;
    placer.Place(chosenRow, chosenProcess);
  }
}

int64_t ComputeIdleB(int32_t n, const JohnsonTables& tables) {
  return IdleFigure(n, tables, [](int64_t) {});
}

int64_t ComputeIdleB(int32_t n, const JohnsonTables& tables, std::vector<int64_t>* running) {
  running->clear();
  return IdleFigure(n, tables, [running](int64_t value) { running->push_back(value); });
}
