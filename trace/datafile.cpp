#include "trace/datafile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/johnson.h"
#include "core/textfile.h"
#include "trace/reasons.h"

namespace {

// Reads lines of the file one by one, as the calculation does, counting them.
class LineReader {
 public:
  explicit LineReader(const std::string& path) {
    file_.Bind(path);
    file_.OpenRead();
    if (const int code = TextBinding::TakeIoResult(); code != 0)
      throw InputError(0, "не удаётся открыть: " + IoCodeReason(code, path));
  }

  // False once no line is left: the file ended (or reached a byte 1A) before the line began.
  bool Next(std::string& text) {
    file_.ReadText(text);
    file_.SkipLine();
    try {
      TextBinding::CheckIo();
    } catch (const EInOutError& e) {
      throw InputError(line_ + 1, IoCodeReason(e.ErrorCode()));
    }
    if (text.empty() && file_.AtEndOfFile()) return false;
    ++line_;
    return true;
  }

  int64_t Line() const { return line_; }

 private:
  TextBinding file_;
  int64_t line_ = 0;
};

[[noreturn]] void RaiseCutShort(int64_t line, int32_t record, const std::string& name,
                                const char* missing) {
  throw InputError(line, "запись " + std::to_string(record) + " «" + ShortenedForMessage(name) +
                             "» оборвана в конце файла: нет " + missing);
}

}  // namespace

ElementTable ReadDataFile(const std::string& path) {
  LineReader reader(path);
  ElementTable table;
  std::vector<std::string> textsA;
  std::vector<std::string> textsB;
  // Room for every record from the start (a record takes 5 bytes at the least): growing three
  // vectors step by step touches about three times the memory, which a process of its own pays
  // for page by page.
  std::error_code unknown;
  const uintmax_t bytes = std::filesystem::file_size(path, unknown);
  const auto records = static_cast<size_t>(
      std::min<uintmax_t>(unknown ? 0 : bytes / 5 + 1, static_cast<uintmax_t>(MaxElements) + 1));
  table.Names.reserve(records);
  textsA.reserve(records);
  textsB.reserve(records);
  std::string name;
  while (reader.Next(name)) {
    const int32_t record = table.Count() + 1;
    if (record > MaxElements) throw InputError(reader.Line(), kCapacityMessage);
    table.Names.push_back(name);
    if (!reader.Next(textsA.emplace_back()))
      RaiseCutShort(reader.Line(), record, name, "времени А и В");
    if (!reader.Next(textsB.emplace_back()))
      RaiseCutShort(reader.Line(), record, name, "времени В");
  }
  if (table.Count() == 0) throw InputError(0, "файл пуст: ни одного элемента");

  // Line of the time of A of row r: 3r - 1; of B: 3r.
  table.TimeA.reserve(textsA.size());
  table.TimeB.reserve(textsB.size());
  for (size_t i = 0; i < textsA.size(); ++i)
    table.TimeA.push_back(ConvertTime(textsA[i], 3 * static_cast<int64_t>(i) + 2, Process::A));
  for (size_t i = 0; i < textsB.size(); ++i)
    table.TimeB.push_back(ConvertTime(textsB[i], 3 * static_cast<int64_t>(i) + 3, Process::B));
  return table;
}
