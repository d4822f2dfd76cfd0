#include "trace/explain.h"

#include <charconv>
#include <vector>

#include "core/sysutils.h"

namespace {

constexpr size_t kNamesListed = 3;

void AppendNumber(std::string& out, int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

const char* ProcessLetter(Process process) {
  return process == Process::A ? "А" : "В";
}

std::string RowLabel(const ElementTable& table, int32_t row, size_t max_chars) {
  return "№" + std::to_string(row) + " «" +
         ShortenedForMessage(table.Names[static_cast<size_t>(row - 1)], max_chars) + "»";
}

std::string TieNote(const TraceAnalysis& analysis, size_t index) {
  std::string note;
  AppendTieNote(note, analysis, index);
  return note;
}

void AppendTieNote(std::string& out, const TraceAnalysis& analysis, size_t index) {
  const Placement& p = analysis.Placements[index];
  if (p.EqualFreeA == 0 && p.EqualFreeB == 0) return;
  const ElementTable& table = analysis.Elements;
  const auto timeA = [&table](int32_t row) { return table.TimeA[static_cast<size_t>(row - 1)]; };
  const auto timeB = [&table](int32_t row) { return table.TimeB[static_cast<size_t>(row - 1)]; };

  // The equal free times belong to the rows placed next with the same time (and, after an A, to
  // this row's own B): list the first few of each process, stopping once the counts are met.
  // Row 0 stands for this row itself.
  int32_t rowsA[kNamesListed], rowsB[kNamesListed];
  size_t countA = 0, countB = 0;
  const size_t wantA = std::min<size_t>(kNamesListed, static_cast<size_t>(p.EqualFreeA));
  const size_t wantB = std::min<size_t>(kNamesListed, static_cast<size_t>(p.EqualFreeB));
  if (p.Process == Process::A && timeB(p.Row) == p.Time) rowsB[countB++] = 0;
  for (size_t j = index + 1; j < analysis.Placements.size(); ++j) {
    if (countA >= wantA && countB >= wantB) break;
    const Placement& next = analysis.Placements[j];
    if (next.Time != p.Time) break;
    if (countA < wantA && timeA(next.Row) == p.Time) rowsA[countA++] = next.Row;
    if (countB < wantB && timeB(next.Row) == p.Time) rowsB[countB++] = next.Row;
  }

  const auto appendList = [&out](const int32_t* rows, size_t count, int32_t total) {
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) out += ", ";
      if (rows[i] == 0) {
        out += "него же";
      } else {
        out += "№";
        AppendNumber(out, rows[i]);
      }
    }
    if (total > static_cast<int32_t>(count)) {
      out += " и ещё ";
      AppendNumber(out, total - static_cast<int32_t>(count));
    }
  };
  out += "то же время ";
  AppendNumber(out, p.Time);
  out += ": ";
  if (countA > 0) {
    out += "А у ";
    appendList(rowsA, countA, p.EqualFreeA);
  }
  if (countA > 0 && countB > 0) out += "; ";
  if (countB > 0) {
    out += "В у ";
    appendList(rowsB, countB, p.EqualFreeB);
  }
  if (p.Process == Process::A && countB > 0) {
    out += countA == 0 ? " — А идёт раньше В"
                       : " — А идёт раньше В, из равных А берётся меньший номер";
  } else {
    out += " — из равных берётся меньший номер";
  }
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
