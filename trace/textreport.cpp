#include "trace/textreport.h"

#include "core/sysutils.h"
#include "trace/columns.h"
#include "trace/explain.h"
#include "trace/textwidth.h"

namespace {

constexpr size_t kNameColumn = 24;  // names are shortened to this many characters in columns
constexpr size_t kLineWidth = 100;  // the sequence wraps at this width
constexpr const char* kUnit = " ед. времени";

std::string CountOfElements(int32_t n) {
  const int32_t lastTwo = n % 100, last = n % 10;
  const char* word = "элементов";
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1)
      word = "элемент";
    else if (last >= 2 && last <= 4)
      word = "элемента";
  }
  return std::to_string(n) + " " + word;
}

std::string NameCell(const ElementTable& table, int32_t row) {
  return FitToWidth(Printable(table.Names[static_cast<size_t>(row - 1)]), kNameColumn);
}

void AppendElements(std::string& out, const ElementTable& table) {
  out += "Элементы в порядке ввода:\n";
  Columns columns({"№", "Имя", "Время А", "Время В"},
                  {Columns::kRight, Columns::kLeft, Columns::kRight, Columns::kRight});
  for (int32_t row = 1; row <= table.Count(); ++row) {
    const auto i = static_cast<size_t>(row - 1);
    columns.AddRow({std::to_string(row), NameCell(table, row), IntToStr(table.TimeA[i]),
                    IntToStr(table.TimeB[i])});
  }
  columns.AppendTo(out);
}

void AppendPlacements(std::string& out, const TraceAnalysis& analysis) {
  out +=
      "\nПравило Джонсона по шагам. На каждом шаге берётся наименьшее время среди элементов,\n"
      "ещё не поставленных в последовательность. Время процесса А ставит элемент на первое\n"
      "свободное место спереди, время процесса В — на последнее свободное место сзади. При равных\n"
      "временах время А идёт раньше времени В, а из равных времён одного процесса берётся элемент\n"
      "с меньшим номером.\n";
  Columns columns({"Шаг", "Время", "Процесс", "№", "Элемент", "Место"},
                  {Columns::kRight, Columns::kRight, Columns::kLeft, Columns::kRight,
                   Columns::kLeft, Columns::kLeft});
  for (size_t i = 0; i < analysis.Placements.size(); ++i) {
    const Placement& p = analysis.Placements[i];
    columns.AddRow({std::to_string(i + 1), IntToStr(p.Time), ProcessLetter(p.Process),
                    std::to_string(p.Row), NameCell(analysis.Elements, p.Row),
                    std::to_string(p.Position) + (p.Process == Process::A ? " спереди" : " сзади")},
                   TieNote(analysis, i));
  }
  columns.AppendTo(out);
}

void AppendSequence(std::string& out, const std::string& heading, const ElementTable& table,
                    const std::vector<int32_t>& rows) {
  out += heading;
  size_t width = kLineWidth;  // start on a line of its own
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string name = Printable(table.Names[static_cast<size_t>(rows[i] - 1)]);
    const std::string item = i + 1 < rows.size() ? name + " →" : name;
    const size_t itemWidth = DisplayWidth(item);
    if (width + 1 + itemWidth > kLineWidth && width > 2) {
      out += "\n  ";
      width = 2;
    } else {
      out += ' ';
      ++width;
    }
    out += item;
    width += itemWidth;
  }
  out += '\n';
}

std::string NegativeTimeLine(const TraceAnalysis& analysis) {
  const int32_t pos = analysis.FirstNegativePosition;
  return std::string(kNegativeTimeMessage) + " (место " + std::to_string(pos) + ", " +
         RowLabel(analysis.Elements, analysis.SequenceRows[static_cast<size_t>(pos - 1)]) + ").";
}

void AppendTimeLine(std::string& out, const TraceAnalysis& analysis) {
  out += "\nВременная диаграмма (каждый процесс начинает следующий элемент, как только может):\n";
  if (!analysis.TimeLine) {
    out += "  " + NegativeTimeLine(analysis) + '\n';
    return;
  }
  Columns columns(
      {"Место", "№", "Элемент", "Начало А", "Конец А", "Начало В", "Конец В", "Ожидание В"},
      {Columns::kRight, Columns::kRight, Columns::kLeft, Columns::kRight, Columns::kRight,
       Columns::kRight, Columns::kRight, Columns::kRight});
  const std::vector<ScheduledElement>& positions = analysis.TimeLine->Positions;
  for (size_t i = 0; i < positions.size(); ++i) {
    const ScheduledElement& e = positions[i];
    const int32_t row = analysis.SequenceRows[i];
    columns.AddRow({std::to_string(i + 1), std::to_string(row), NameCell(analysis.Elements, row),
                    IntToStr(e.StartA), IntToStr(e.FinishA), IntToStr(e.StartB),
                    IntToStr(e.FinishB), IntToStr(e.WaitB)});
  }
  columns.AppendTo(out);
}

void AppendTotals(std::string& out, const TraceAnalysis& analysis) {
  out += "\nИтоги:\n";
  if (analysis.TimeLine) {
    const Schedule& s = *analysis.TimeLine;
    out += "  Общее время обработки: " + IntToStr(s.Makespan) + kUnit + "\n";
    out += "  Простой процесса В на диаграмме (от 0 до " + IntToStr(s.Makespan) +
           "): " + IntToStr(s.IdleB) + kUnit + "\n";
  } else {
    out += "  Общее время обработки и простой процесса В на диаграмме не рассчитываются: " +
           std::string(kNegativeTimeMessage) + ".\n";
  }
  out +=
      "  Простой процесса В, как его показывает окно программы: " + IntToStr(analysis.WindowIdleB) +
      kUnit + "\n";
  if (const std::string note = IdleNote(analysis); !note.empty()) out += "  " + note + "\n";
}

void AppendCheck(std::string& out, const TraceAnalysis& analysis, const HandCheck& check) {
  AppendSequence(out, "\nПроверка последовательности:", analysis.Elements, check.Rows);
  if (check.Makespan) {
    out += "  Общее время обработки: " + IntToStr(*check.Makespan) + kUnit +
           ", по правилу Джонсона: " + IntToStr(*check.Optimum) +
           (check.Optimal ? " — последовательность оптимальна.\n"
                          : " — последовательность не оптимальна.\n");
  } else {
    out +=
        "  Общее время обработки не рассчитывается: " + std::string(kNegativeTimeMessage) + ".\n";
  }
  if (check.FirstDeparture == 0) {
    out += "  Совпадает с последовательностью по правилу Джонсона.\n";
  } else {
    const auto i = static_cast<size_t>(check.FirstDeparture - 1);
    out += "  Отходит от порядка правила на месте " + std::to_string(check.FirstDeparture) +
           ": здесь " + RowLabel(analysis.Elements, check.Rows[i]) + ", по правилу " +
           RowLabel(analysis.Elements, analysis.SequenceRows[i]) + ".\n";
  }
}

}  // namespace

void AppendTextReport(std::string& out, const TraceAnalysis& analysis,
                      const ReportOptions& options) {
  out += Printable(options.InputName) + ": " + CountOfElements(analysis.Elements.Count()) + "\n\n";
  AppendElements(out, analysis.Elements);
  AppendPlacements(out, analysis);
  AppendSequence(out, "\nПоследовательность:", analysis.Elements, analysis.SequenceRows);
  AppendTimeLine(out, analysis);
  AppendTotals(out, analysis);
  if (options.Check) AppendCheck(out, analysis, *options.Check);
  if (!options.SvgPath.empty())
    out += "\nДиаграмма Ганта записана в файл " + Printable(options.SvgPath) + ".\n";
}
