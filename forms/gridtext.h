#pragma once
// What a grid does with its cells' texts beyond drawing them: tab-separated text for the
// clipboard, the widths that fitting a column and a cut cell's tooltip need.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/gridcells.h"

class QFontMetrics;

// The most cells one copy takes; a larger selection of a sparse grid is refused with a message.
inline constexpr int64_t kMaxCopiedCells = 10'000'000;

// The cells of columns firstCol..lastCol and rows firstRow..lastRow (inclusive) as a spreadsheet
// takes them from the clipboard: a row's cells separated by tabs, rows by newlines. Rows and
// columns past the last ones that hold text are left out. A text holding a tab, a line break or a
// leading double quote is put in double quotes, with each of its quotes doubled. More than
// kMaxCopiedCells cells raise Exception with a message that says so.
std::string TabSeparated(const GridCells& cells, int64_t firstCol, int64_t firstRow,
                         int64_t lastCol, int64_t lastRow);

// The width of text as drawn in the given font; measures no more than the characters that fit
// into limit pixels (each takes at least one), and is above limit when the text is wider.
int TextWidth(std::string_view text, const QFontMetrics& metrics, int limit);

// The width of the widest text of the column (0 when it holds none), up to limit. Measures only
// texts that could be wider than the widest found so far.
int WidestTextWidth(const GridCells& cells, int32_t col, const QFontMetrics& metrics, int limit);

// A cell's text as a tooltip shows it: plain, its blanks kept, never taken for markup; a very long
// text is shortened as messages are.
QString CellToolTip(std::string_view text);
