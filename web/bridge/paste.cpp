// parsePaste: a block pasted from a spreadsheet or a text, split into rows of text fields, as
// people paste: a heading row is dropped, blanks around a number are not part of it.

#include <algorithm>
#include <array>

#include "core/johnson.h"
#include "core/sysutils.h"
#include "core/utf8.h"
#include "trace/csvrecords.h"
#include "trace/elements.h"
#include "web/bridge/bridge.h"
#include "web/bridge/table.h"

namespace {

std::string LineMessage(int64_t line, std::string_view message) {
  return "Вставленный текст, строка " + std::to_string(line) + ": " + std::string(message);
}

// Blanks that a spreadsheet or a text puts around a number: the space, the tab, the no-break
// space (U+00A0), the figure space (U+2007) and the narrow no-break space (U+202F).
bool IsBlank(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == 0xA0 || cp == 0x2007 || cp == 0x202F;
}

std::string_view TrimBlanks(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t next = start;
    if (!IsBlank(NextCodePoint(text, next))) break;
    start = next;
  }
  text.remove_prefix(start);
  // From the end: the last character starts at the last byte that is not a continuation.
  while (!text.empty()) {
    size_t last = text.size() - 1;
    while (last > 0 && IsUtf8Continuation(text[last])) --last;
    size_t next = last;
    if (!IsBlank(NextCodePoint(text, next))) break;
    text.remove_suffix(text.size() - last);
  }
  return text;
}

bool IsNumber(std::string_view text) {
  if (text.empty()) return false;
  try {
    StrToInt(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// A field that is a number only once the blanks around it are gone (a blank after it, a
// no-break space) becomes that number's text; one that the conversion takes already stays as
// typed.
void TrimNumber(std::string& field) {
  if (IsNumber(field)) return;
  const std::string_view trimmed = TrimBlanks(field);
  if (trimmed.size() != field.size() && IsNumber(trimmed)) field = std::string(trimmed);
}

// The field in lower case, blanks around it dropped (ASCII and the Russian alphabet; other
// characters stay as they are).
std::string Folded(std::string_view text) {
  std::string out;
  text = TrimBlanks(text);
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    char32_t cp = NextCodePoint(text, pos);
    if (cp >= U'A' && cp <= U'Z') cp += 0x20;
    if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;
    if (cp == 0x401) cp = 0x451;
    if (cp >= 0x400 && cp < 0x800) {  // two bytes in UTF-8
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

// The tables' own column headings, as a heading row would have them in any case: those of two
// processes, of more («Время 1», «Время 2», …) and of the job shop («Маршрут»).
bool IsColumnHeading(std::string_view field) {
  static const std::array<std::string_view, 9> kHeadings = {
      "имя", "время а", "время в", "время a", "время b", "элемент", "name", "№", "маршрут"};
  const std::string folded = Folded(field);
  if (std::find(kHeadings.begin(), kHeadings.end(), folded) != kHeadings.end()) return true;
  constexpr std::string_view kTime = "время ";
  if (!folded.starts_with(kTime) || folded.size() == kTime.size()) return false;
  return std::all_of(folded.begin() + static_cast<std::ptrdiff_t>(kTime.size()), folded.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The first record is a heading when it names the table's columns («Имя», «Время А», …) and holds
// no number, or when it holds no number in the columns where every other record holds one (a
// heading of any words above a column of times).
bool IsHeading(const std::vector<std::vector<std::string>>& rows) {
  if (rows.empty()) return false;
  const std::vector<std::string>& first = rows.front();
  if (std::any_of(first.begin(), first.end(), [](const std::string& f) { return IsNumber(f); }))
    return false;
  if (std::any_of(first.begin(), first.end(), IsColumnHeading)) return true;
  if (rows.size() < 2) return false;
  bool numberColumn = false;
  for (size_t column = 0; column < first.size(); ++column) {
    const bool numbers = std::all_of(rows.begin() + 1, rows.end(), [&](const auto& row) {
      return column < row.size() && IsNumber(row[column]);
    });
    numberColumn = numberColumn || numbers;
  }
  return numberColumn;
}

}  // namespace

std::string OversizedPasteRows() {
  return RowsErrorJson("Вставленный текст больше " + std::to_string(kMaxPasteBytes >> 20) +
                       " МиБ: столько не бывает в таблице из 9999 элементов");
}

std::string ParsePasteRows(std::string_view text) {
  return ParsePasteRows(text, 3);
}

std::string ParsePasteRows(std::string_view text, size_t maxFields) {
  if (text.size() > kMaxPasteBytes) return OversizedPasteRows();
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  try {
    // Empty lines inside the block are kept as empty cells, so that a column copied with a gap
    // lands row for row; those at its end are dropped.
    CsvRecordReader reader(text, FindCsvSeparator(text, true), CsvRecordReader::EmptyLines::Keep);
    std::vector<std::vector<std::string>> rows;
    size_t emptyPending = 0;  // empty lines not yet followed by a record
    CsvRecord record;
    while (reader.Next(record)) {
      if (record.Fields.size() == 1 && record.Fields[0].empty()) {
        ++emptyPending;
        continue;
      }
      if (record.Fields.size() > maxFields) {
        return RowsErrorJson(LineMessage(
            record.Line,
            "полей " + std::to_string(record.Fields.size()) +
                (maxFields == 3 ? std::string(", а в таблице их три: имя, время А, время В")
                                : ", а в таблице их " + std::to_string(maxFields))));
      }
      for (const std::string& field : record.Fields) {
        if (CharactersIn(field) > kMaxFieldCharacters) {
          return RowsErrorJson(LineMessage(
              record.Line, "поле длиннее " + std::to_string(kMaxFieldCharacters) + " символов"));
        }
      }
      if (rows.size() + emptyPending >= static_cast<size_t>(MaxElements))
        return RowsErrorJson(kCapacityMessage);
      rows.resize(rows.size() + emptyPending, std::vector<std::string>{std::string()});
      emptyPending = 0;
      for (std::string& field : record.Fields) TrimNumber(field);
      rows.push_back(std::move(record.Fields));
    }
    if (IsHeading(rows)) rows.erase(rows.begin());
    return RowsJson(rows);
  } catch (const InputError& e) {
    return RowsErrorJson(LineMessage(e.Line(), e.Message()));
  } catch (const std::bad_alloc&) {
    return RowsErrorJson("Вставленный текст: не хватает памяти");
  }
}
