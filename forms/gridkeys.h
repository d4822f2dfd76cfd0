#pragma once
// Where the keys move a grid's current cell.

#include <Qt>
#include <cstdint>
#include <optional>

class GridView;

struct GridMove {
  int64_t col;
  int64_t row;
  bool extend;  // with Shift: the selection reaches from its anchor to the new cell
};

// Arrows, PageUp/PageDown (with Ctrl: by pages of columns), Home/End (with Ctrl: the first or
// last cell) move the current cell, with Shift extending the selection; the cell is clamped by
// the view. Nothing for any other key.
std::optional<GridMove> NavigationMove(const GridView& view, int key,
                                       Qt::KeyboardModifiers modifiers);
