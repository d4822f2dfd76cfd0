#pragma once
// Descriptions of a grid for a screen reader, to hand to TStringGrid::SetAccessibleDescription:
// what a reader announces for the whole grid before (or instead of) reading it cell by cell.

#include <cstddef>
#include <cstdint>
#include <string>

class TStringGrid;

// The longest list, in characters, that FirstRowAsList gives before its ellipsis.
inline constexpr std::size_t kListDescriptionLimit = 2000;

// The texts of the grid's first row, left to right, separated by ", ". A list that would pass
// kListDescriptionLimit characters ends after the last whole text that fits, with ", …" (a first
// text that alone passes the limit is cut at it, followed by "…"). Empty for a grid that holds
// no text. What it costs is bounded by the limit, whatever the column count.
std::string FirstRowAsList(const TStringGrid& grid);

// The grid's size in Russian, as "Таблица: 3 столбца, 10001 строка (заголовки: 1 строка)"; the
// part in brackets names the fixed rows and columns, when there are any.
std::string TableSize(const TStringGrid& grid);

// The Russian noun form that goes with the count n: `one` for 1, 21, 101…; `few` for 2–4, 22–24…;
// `many` for 0, 5–20, 25–30, 111–114…
const char* RussianPlural(int64_t n, const char* one, const char* few, const char* many);
