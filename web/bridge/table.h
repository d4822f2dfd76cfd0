#pragma once
// The page's table as the bridge receives it, and the element table built from it.
//
// The page sends its rows as one text: records separated by U+001E, fields by U+001F, three
// fields per record (name, time of A, time of B) as typed. A record with fewer fields has the
// missing ones empty; a record with more keeps the rest, separators and all, in the time of B,
// where the conversion then marks it. An empty text is a table of no rows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "trace/elements.h"

inline constexpr char kRecordSeparator = '\x1E';
inline constexpr char kFieldSeparator = '\x1F';

// The fields of one record: views into the table's text, which must outlive them.
struct TableRow {
  std::string_view Name;
  std::string_view TimeA;
  std::string_view TimeB;
};

std::vector<TableRow> SplitTable(std::string_view table);

enum class TableField { Name, TimeA, TimeB };

// A cell that cannot be used, with a message that names its row and column.
struct CellError {
  int32_t Row = 0;  // 1-based
  TableField Field = TableField::Name;
  std::string Text;  // the cell as typed
  std::string Message;
};

// "name", "a" or "b": the field's key in the bridge's JSON.
const char* FieldKey(TableField field);

// The column's heading on the page: «Имя», «Время А», «Время В».
const char* FieldTitle(TableField field);

// The elements of the rows, the times converted as the program converts them (StrToInt), and
// every cell that could not be used. A name is refused only for a control character, which the
// page never sends. The elements are complete only when the errors are empty.
struct TableElements {
  ElementTable Elements;
  std::vector<CellError> Errors;
};

TableElements ConvertRows(const std::vector<TableRow>& rows);

// {"rows": [[field, ...], ...], "error": null}: what readFile and parsePaste answer.
std::string RowsJson(const std::vector<std::vector<std::string>>& rows);

// {"rows": [], "error": message}
std::string RowsErrorJson(std::string_view message);

// The number of characters of a UTF-8 text (bytes that start one).
size_t CharactersIn(std::string_view text);
