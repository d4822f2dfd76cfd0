#include "trace/explain.h"

#include <algorithm>

#include "core/sysutils.h"
#include "trace/decimal.h"

namespace {

constexpr size_t kNamesListed = 3;
// A note lists at most kNamesListed rows of each process: under 300 bytes.
constexpr size_t kMostNoteBytes = 512;

}  // namespace

const char* ProcessLetter(Process process) {
  return process == Process::A ? "А" : "В";
}

std::string RowLabel(const ElementTable& table, int32_t row, size_t max_chars) {
  return "№" + std::to_string(row) + " «" +
         ShortenedForMessage(table.Names[static_cast<size_t>(row - 1)], max_chars) + "»";
}

TieNotes::TieNotes(const TraceAnalysis& analysis)
    : analysis_(analysis),
      nextEqualA_(analysis.Placements.size(), kNone),
      nextEqualB_(analysis.Placements.size(), kNone) {
  const std::vector<Placement>& placements = analysis.Placements;
  const ElementTable& table = analysis.Elements;
  for (size_t i = placements.size(); i-- > 0;) {
    const Placement& p = placements[i];
    const auto row = static_cast<size_t>(p.Row - 1);
    const bool runGoesOn = i + 1 < placements.size() && placements[i + 1].Time == p.Time;
    const auto link = [&](const std::vector<int32_t>& times, std::vector<uint32_t>& links) {
      if (times[row] == p.Time)
        links[i] = static_cast<uint32_t>(i);
      else if (runGoesOn)
        links[i] = links[i + 1];
    };
    link(table.TimeA, nextEqualA_);
    link(table.TimeB, nextEqualB_);
  }
}

uint32_t TieNotes::NextEqual(const std::vector<uint32_t>& links, size_t from, int32_t time) const {
  if (from >= links.size() || analysis_.Placements[from].Time != time) return kNone;
  return links[from];
}

void TieNotes::Append(std::string& out, size_t index) const {
  const Placement& p = analysis_.Placements[index];
  if (p.EqualFreeA == 0 && p.EqualFreeB == 0) return;

  // The equal free times belong to the rows placed next with the same time (and, after an A, to
  // this row's own B): list the first few of each process. Row 0 stands for this row itself.
  const auto list = [&](const std::vector<uint32_t>& links, size_t want, int32_t* rows) {
    size_t count = 0;
    for (uint32_t j = NextEqual(links, index + 1, p.Time); j != kNone && count < want;
         j = NextEqual(links, j + size_t{1}, p.Time))
      rows[count++] = analysis_.Placements[j].Row;
    return count;
  };
  const auto wanted = [](int32_t equalFree) {
    return std::min<size_t>(kNamesListed, static_cast<size_t>(equalFree));
  };
  int32_t rowsA[kNamesListed], rowsB[kNamesListed];
  const size_t countA = list(nextEqualA_, wanted(p.EqualFreeA), rowsA);
  size_t countB = 0;
  if (p.Process == Process::A && analysis_.Elements.TimeB[static_cast<size_t>(p.Row - 1)] == p.Time)
    rowsB[countB++] = 0;  // counted in EqualFreeB, so at most the number wanted
  countB += list(nextEqualB_, wanted(p.EqualFreeB) - countB, rowsB + countB);

  char note[kMostNoteBytes];
  char* at = note;
  const auto putList = [](char* at, const int32_t* rows, size_t count, int32_t total) {
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) at = Put(at, ", ");
      at = rows[i] == 0 ? Put(at, "него же") : Put(Put(at, "№"), rows[i]);
    }
    if (total > static_cast<int32_t>(count))
      at = Put(Put(at, " и ещё "), total - static_cast<int32_t>(count));
    return at;
  };
  at = Put(Put(Put(at, "то же время "), p.Time), ": ");
  if (countA > 0) at = putList(Put(at, "А у "), rowsA, countA, p.EqualFreeA);
  if (countA > 0 && countB > 0) at = Put(at, "; ");
  if (countB > 0) at = putList(Put(at, "В у "), rowsB, countB, p.EqualFreeB);
  if (p.Process == Process::A && countB > 0) {
    at = Put(at, countA == 0 ? " — А идёт раньше В"
                             : " — А идёт раньше В, из равных А берётся меньший номер");
  } else {
    at = Put(at, " — из равных берётся меньший номер");
  }
  out.append(note, at);
}

std::string IdleNote(const TraceAnalysis& analysis) {
  if (!analysis.TimeLine) return {};
  if (!analysis.Gap) return "Окно показывает то же, что и диаграмма.";
  const WindowFigureGap& gap = *analysis.Gap;
  std::string note = "Окно показывает " + IntToStr(analysis.WindowIdleB) + ", а не " +
                     IntToStr(analysis.TimeLine->IdleB) +
                     ": его расчёт переносит запас процесса В (на сколько В занят дольше, чем А "
                     "готовит следующий элемент) только на один шаг вперёд, а на диаграмме запас "
                     "копится, пока не израсходован";
  if (gap.FirstStep > 0) {
    note += "; расхождение начинается между местами " + std::to_string(gap.FirstStep) + " и " +
            std::to_string(gap.FirstStep + 1);
  }
  if (gap.RaisedToFirstA) {
    note += "; в конце окно поднимает итог до первого времени А (" +
            IntToStr(analysis.Tables->SeqA[1]) + ")";
  }
  return note + ".";
}
