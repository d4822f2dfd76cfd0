#include "trace/explain.h"

#include <vector>

#include "core/sysutils.h"

namespace {

constexpr size_t kNamesListed = 3;

std::string ListOf(const std::vector<std::string>& labels, int32_t total) {
  std::string out;
  for (size_t i = 0; i < labels.size(); ++i) out += (i ? ", " : "") + labels[i];
  if (total > static_cast<int32_t>(labels.size()))
    out += " и ещё " + std::to_string(total - static_cast<int32_t>(labels.size()));
  return out;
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
  const Placement& p = analysis.Placements[index];
  if (p.EqualFreeA == 0 && p.EqualFreeB == 0) return {};
  const ElementTable& table = analysis.Elements;
  const auto timeA = [&table](int32_t row) { return table.TimeA[static_cast<size_t>(row - 1)]; };
  const auto timeB = [&table](int32_t row) { return table.TimeB[static_cast<size_t>(row - 1)]; };

  // The equal free times belong to the rows placed next with the same time (and, after an A, to
  // this row's own B): collect the first few of each process, stopping once the counts are met.
  std::vector<std::string> namesA, namesB;
  const size_t wantA = std::min<size_t>(kNamesListed, static_cast<size_t>(p.EqualFreeA));
  const size_t wantB = std::min<size_t>(kNamesListed, static_cast<size_t>(p.EqualFreeB));
  if (p.Process == Process::A && timeB(p.Row) == p.Time) namesB.push_back("у него же");
  for (size_t j = index + 1; j < analysis.Placements.size(); ++j) {
    if (namesA.size() >= wantA && namesB.size() >= wantB) break;
    const Placement& next = analysis.Placements[j];
    if (next.Time != p.Time) break;
    if (namesA.size() < wantA && timeA(next.Row) == p.Time)
      namesA.push_back("у " + RowLabel(table, next.Row, 16));
    if (namesB.size() < wantB && timeB(next.Row) == p.Time)
      namesB.push_back("у " + RowLabel(table, next.Row, 16));
  }

  std::string note = "такое же время " + IntToStr(p.Time) + ": ";
  if (!namesA.empty()) note += "процесса А " + ListOf(namesA, p.EqualFreeA);
  if (!namesA.empty() && !namesB.empty()) note += "; ";
  if (!namesB.empty()) note += "процесса В " + ListOf(namesB, p.EqualFreeB);
  note += " — ";
  if (p.Process == Process::B) {
    note += "из равных времён одного процесса берётся меньший номер";
  } else if (namesA.empty()) {
    note += "время процесса А идёт раньше времени процесса В";
  } else if (namesB.empty()) {
    note += "из равных времён одного процесса берётся меньший номер";
  } else {
    note += "время А идёт раньше времени В, а из равных времён А берётся меньший номер";
  }
  return note;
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
