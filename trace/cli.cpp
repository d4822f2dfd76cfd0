#include "trace/cli.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>

#include "trace/analysis.h"
#include "trace/check.h"
#include "trace/csv.h"
#include "trace/datafile.h"
#include "trace/gantt_svg.h"
#include "trace/jsonreport.h"
#include "trace/rawinput.h"
#include "trace/textreport.h"

namespace {

constexpr const char* kProgram = "johnson-trace";
constexpr const char* kVersion = "johnson-trace 1.0\n";

constexpr const char* kHelp = R"(Использование: johnson-trace [ПАРАМЕТРЫ] [ФАЙЛ]

Объясняет порядок обработки элементов по правилу Джонсона для двух процессов
(сначала А, затем В): правило по шагам, последовательность, временную диаграмму,
общее время обработки и простой процесса В; проверяет последовательность,
составленную вручную.

ФАЙЛ       файл данных программы (по умолчанию data.dat в текущем каталоге):
           Windows-1251, по три строки на элемент — имя, время А, время В;
           файл с расширением .csv читается как таблица (UTF-8, поля через «;»
           или «,», необязательная строка заголовка);
           «-» — стандартный ввод, в формате файла данных (с --csv — таблица),
           не больше 64 МиБ.

Параметры:
  --csv          читать ФАЙЛ (или стандартный ввод) как таблицу CSV при любом
                 расширении
  --check ПОСЛ   проверить последовательность ПОСЛ: имена через запятую
                 (пробелы вокруг имён не важны; «#N» — элемент в строке N
                 таблицы; одинаковые имена берутся в порядке таблицы). Каждый
                 элемент должен войти ровно один раз. Показывает общее время
                 обработки против оптимального, оптимальна ли она и на каком
                 месте впервые отходит от порядка правила.
  --svg ФАЙЛ     записать диаграмму Ганта в ФАЙЛ (SVG); требует времён не
                 меньше 0
  --json         вывести всё одним объектом JSON вместо текста (ключи описаны
                 в man johnson-trace)
  -h, --help     показать эту справку
  --version      показать версию

Вывод (текст UTF-8): элементы в порядке ввода; правило по шагам — на каждом
шаге наименьшее свободное время, его процесс, элемент и место (спереди для А,
сзади для В) с объяснением равных времён; последовательность; временная
диаграмма — начало и конец на А и на В и ожидание В перед каждым элементом;
итоги — общее время обработки, простой В на диаграмме и число, которое
показывает окно программы, с объяснением, если они расходятся. При
отрицательных временах последовательность и число окна выводятся, а диаграмма
нет.

Коды выхода: 0 — готово; 1 — входные данные, --check или --svg непригодны
(одно сообщение в stderr, в stdout ничего); 2 — ошибка в командной строке.
)";

struct Options {
  std::string input = "data.dat";
  bool csv = false;
  bool json = false;
  std::optional<std::string> check;
  std::optional<std::string> svg;
};

class UsageError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

bool EndsWithCsv(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".csv";
}

// Parses the arguments; nullopt when --help or --version has been answered.
std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::ostream& out) {
  Options options;
  bool inputGiven = false;
  bool optionsEnded = false;
  const auto takeValue = [&](size_t& i, const std::string& arg, const std::string& name,
                             std::optional<std::string>& slot) {
    if (slot) throw UsageError("параметр " + name + " указан дважды");
    if (arg.size() > name.size()) {  // --name=VALUE
      slot = arg.substr(name.size() + 1);
    } else {
      if (i + 1 >= args.size()) throw UsageError("после " + name + " нужно значение");
      slot = args[++i];
    }
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        optionsEnded = true;
      } else if (arg == "-h" || arg == "--help") {
        out << kHelp;
        return std::nullopt;
      } else if (arg == "--version") {
        out << kVersion;
        return std::nullopt;
      } else if (arg == "--csv") {
        options.csv = true;
      } else if (arg == "--json") {
        options.json = true;
      } else if (arg == "--check" || arg.starts_with("--check=")) {
        takeValue(i, arg, "--check", options.check);
      } else if (arg == "--svg" || arg.starts_with("--svg=")) {
        takeValue(i, arg, "--svg", options.svg);
      } else {
        throw UsageError("неизвестный параметр «" + arg + "»");
      }
      continue;
    }
    if (inputGiven) throw UsageError("указано больше одного входного файла");
    options.input = arg;
    inputGiven = true;
  }
  if (options.svg && options.svg->empty()) throw UsageError("после --svg нужно имя файла");
  return options;
}

ElementTable ReadInput(const Options& options, int stdin_fd) {
  if (options.input == "-") {
    if (options.csv) return ParseCsv(ReadWholeStream(stdin_fd));
    const StreamCopy copy(stdin_fd);
    return ReadDataFile(copy.Path());
  }
  if (options.csv || EndsWithCsv(options.input)) return ParseCsv(ReadWholeFile(options.input));
  return ReadDataFile(options.input);
}

std::string InputName(const Options& options) {
  return options.input == "-" ? "(стандартный ввод)" : options.input;
}

// Writes the chart; raises InputError when it cannot be written.
void WriteChart(const std::string& path, const TraceAnalysis& analysis) {
  if (!analysis.TimeLine) throw InputError(0, kNegativeTimeMessage);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw InputError(0, std::string("не удаётся создать: ") + std::strerror(errno));
  std::vector<std::string_view> names;
  names.reserve(analysis.SequenceRows.size());
  for (const int32_t row : analysis.SequenceRows)
    names.push_back(analysis.Elements.Names[static_cast<size_t>(row - 1)]);
  WriteGanttSvg(file, *analysis.TimeLine, names, analysis.SequenceRows);
  file.close();
  if (!file) throw InputError(0, std::string("не удаётся записать: ") + std::strerror(errno));
}

void Fail(std::ostream& err, const std::string& where, int64_t line, const std::string& message) {
  err << kProgram << ": " << Printable(where);
  if (line > 0) err << ':' << line;
  err << ": " << message << '\n';
}

}  // namespace

int RunTrace(const std::vector<std::string>& args, int stdin_fd, std::ostream& out,
             std::ostream& err) {
  std::optional<Options> options;
  try {
    options = ParseArguments(args, out);
  } catch (const UsageError& e) {
    err << kProgram << ": " << Printable(e.what()) << "\nПодробнее: " << kProgram << " --help\n";
    return kExitUsage;
  }
  if (!options) return kExitOk;

  const std::string inputName = InputName(*options);
  std::string where = inputName;
  try {
    const TraceAnalysis analysis = Analyse(ReadInput(*options, stdin_fd));
    ReportOptions report{.InputName = inputName};

    std::optional<HandCheck> check;
    if (options->check) {
      where = "--check";
      check = CheckSequence(analysis, MatchSequence(analysis.Elements, *options->check));
      report.Check = &*check;
    }
    if (options->svg) {
      where = "--svg " + *options->svg;
      WriteChart(*options->svg, analysis);
      report.SvgPath = *options->svg;
    }

    if (options->json) {
      WriteJsonReport(out, analysis, report);
    } else {
      WriteTextReport(out, analysis, report);
    }
    out.flush();
    return kExitOk;
  } catch (const InputError& e) {
    Fail(err, where, e.Line(), e.Message());
  } catch (const Exception& e) {
    Fail(err, where, 0, e.Message());
  } catch (const std::bad_alloc&) {
    Fail(err, where, 0, "не хватает памяти");
  }
  return kExitBadInput;
}
