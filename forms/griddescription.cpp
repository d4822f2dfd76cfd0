/*
 * Puts a grid's first row or its size into words. Lengths are counted in UTF-8 characters rather
 * than bytes, so Cyrillic text gets the same limit as Latin. Sizes are built from counts, each
 * joined to the noun form RussianPlural picks.
 */
#include "forms/griddescription.h"

#include "core/utf8.h"
#include "forms/grids.h"

namespace {

constexpr char kSeparator[] = ", ";
constexpr std::size_t kSeparatorLength = 2;

std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (char byte : text) count += IsUtf8Continuation(byte) ? 0 : 1;
  return count;
}

// The first `limit` characters of text.
std::string FirstCharacters(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the first byte of a character raises the count, so the cut falls before a whole
    // character and never inside one.
    if (!IsUtf8Continuation(text[i]) && count++ == limit) return text.substr(0, i);
  }
  return text;
}

std::string Count(int64_t n, const char* one, const char* few, const char* many) {
  return std::to_string(n) + " " + RussianPlural(n, one, few, many);
}

std::string Rows(int64_t n) {
  return Count(n, "строка", "строки", "строк");
}

std::string Columns(int64_t n) {
  return Count(n, "столбец", "столбца", "столбцов");
}

}  // namespace

std::string FirstRowAsList(const TStringGrid& grid) {
  // Without this, a grid with no text would yield a list of bare separators.
  if (grid.StoredCellCount() == 0) return {};
  std::string list;
  std::size_t length = 0;  // in characters
  for (int32_t col = 0; col < grid.ColCount(); ++col) {
    const std::string text = grid.Cells(col, 0);
    const std::size_t separator = col > 0 ? kSeparatorLength : 0;
    const std::size_t textLength = CharacterCount(text);
    // The separator counts too: at length 1995, a text of 4 makes 2001 and ends the list. The
    // ellipsis is added on top of the limit.
    if (length + separator + textLength > kListDescriptionLimit) {
      if (col == 0) return FirstCharacters(text, kListDescriptionLimit) + "…";
      return list + kSeparator + "…";
    }
    if (col > 0) list += kSeparator;
    list += text;
    length += separator + textLength;
  }
  return list;
}

std::string TableSize(const TStringGrid& grid) {
  std::string size = "Таблица: " + Columns(grid.ColCount()) + ", " + Rows(grid.RowCount());
  std::string fixed;
  if (grid.FixedRows() > 0) fixed = Rows(grid.FixedRows());
  if (grid.FixedCols() > 0) fixed += (fixed.empty() ? "" : ", ") + Columns(grid.FixedCols());
  if (!fixed.empty()) size += " (заголовки: " + fixed + ")";
  return size;
}

const char* RussianPlural(int64_t n, const char* one, const char* few, const char* many) {
  const int64_t last2 = (n < 0 ? -(n % 100) : n % 100);
  const int64_t last = last2 % 10;
  // Tested before the last digit, or 11 would take the form for 1. So 111 gives many, while 121
  // gives one.
  if (last2 >= 11 && last2 <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}
