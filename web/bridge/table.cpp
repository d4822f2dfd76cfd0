#include "web/bridge/table.h"

#include <algorithm>
#include <cstring>

#include "core/utf8.h"

#include "trace/jsonreport.h"

namespace {

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

std::string RowPrefix(int32_t row, TableField field) {
  return "Строка " + std::to_string(row) + ", " + FieldTitle(field) + ": ";
}

// Whether any of the eight bytes is below 0x20, where both separators are: names and times are
// mostly longer than that, and the WebAssembly build has no vectorised search to skip them with.
bool HasControlByte(uint64_t bytes) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  return ((bytes - kOnes * 0x20) & ~bytes & (kOnes * 0x80)) != 0;
}

}  // namespace

// One pass over the bytes, eight at a time between separators.
std::vector<TableRow> SplitTable(std::string_view table) {
  std::vector<TableRow> rows;
  if (table.empty()) return rows;
  rows.reserve(table.size() / 16 + 1);  // about the shortest usual record
  const char* const text = table.data();
  const size_t size = table.size();
  size_t fieldStart = 0;
  int field = 0;  // 0 name, 1 time of A, 2 time of B (which keeps any further separators)
  TableRow row;
  for (size_t i = 0;; ++i) {
    for (uint64_t bytes = 0; i + 8 <= size; i += 8) {
      std::memcpy(&bytes, text + i, 8);
      if (HasControlByte(bytes)) break;
    }
    if (i >= size) break;
    const char c = text[i];
    if (c == kFieldSeparator && field < 2) {
      (field == 0 ? row.Name : row.TimeA) = std::string_view(text + fieldStart, i - fieldStart);
      ++field;
      fieldStart = i + 1;
    } else if (c == kRecordSeparator) {
      (field == 0 ? row.Name : field == 1 ? row.TimeA : row.TimeB) =
          std::string_view(text + fieldStart, i - fieldStart);
      rows.push_back(row);
      row = TableRow{};
      field = 0;
      fieldStart = i + 1;
    }
  }
  (field == 0 ? row.Name : field == 1 ? row.TimeA : row.TimeB) =
      std::string_view(text + fieldStart, size - fieldStart);
  rows.push_back(row);
  return rows;
}

const char* FieldKey(TableField field) {
  switch (field) {
    case TableField::Name:
      return "name";
    case TableField::TimeA:
      return "a";
    case TableField::TimeB:
      return "b";
  }
  return "";
}

const char* FieldTitle(TableField field) {
  switch (field) {
    case TableField::Name:
      return "«Имя»";
    case TableField::TimeA:
      return "«Время А»";
    case TableField::TimeB:
      return "«Время В»";
  }
  return "";
}

TableElements ConvertRows(const std::vector<TableRow>& rows) {
  TableElements result;
  ElementTable& elements = result.Elements;
  elements.Names.reserve(rows.size());
  elements.TimeA.reserve(rows.size());
  elements.TimeB.reserve(rows.size());
  const auto convert = [&result](std::string_view text, int32_t row, TableField field) {
    try {
      return ConvertTime(text, row, field == TableField::TimeA ? Process::A : Process::B);
    } catch (const InputError& e) {
      // The conversion's message names the field itself.
      result.Errors.push_back(
          {row, field, std::string(text), "Строка " + std::to_string(row) + ": " + e.Message()});
      return int32_t{0};
    }
  };
  int32_t row = 0;
  for (const TableRow& cells : rows) {
    ++row;
    if (HasControlCharacter(cells.Name)) {
      result.Errors.push_back({row, TableField::Name, std::string(cells.Name),
                               RowPrefix(row, TableField::Name) + "управляющий символ в имени"});
    }
    elements.Names.emplace_back(cells.Name);
    elements.TimeA.push_back(convert(cells.TimeA, row, TableField::TimeA));
    elements.TimeB.push_back(convert(cells.TimeB, row, TableField::TimeB));
  }
  return result;
}

std::string RowsJson(const std::vector<std::vector<std::string>>& rows) {
  std::string out = "{\"rows\":[";
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += ',';
    out += '[';
    for (size_t j = 0; j < rows[i].size(); ++j) {
      if (j > 0) out += ',';
      AppendJsonString(out, rows[i][j]);
    }
    out += ']';
  }
  out += "],\"error\":null}";
  return out;
}

std::string RowsErrorJson(std::string_view message) {
  std::string out = "{\"rows\":[],\"error\":";
  AppendJsonString(out, message);
  out += '}';
  return out;
}

size_t CharactersIn(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}
