#pragma once
// How a grid draws one of its cells.

#include <QPainter>
#include <QRect>
#include <cstdint>

class GridView;

// The cell at rect of the view's viewport and the grid lines to its right and below it: fixed
// cells look like buttons, selected ones are highlighted, the current one of a focused grid is
// framed. Lays out no more of the text than can show.
void PaintGridCell(QPainter& painter, const GridView& view, const QRect& rect, int32_t col,
                   int32_t row);
