#pragma once
// The grid's context menu, its copy commands and the tooltip of a cut cell, made when the user
// asks for them.

#include <QPoint>
#include <vector>

#include "forms/gridview.h"

class QMenu;

// The selected cells, or every cell, to the clipboard as tab-separated text (gridtext.h).
void CopySelection(const GridView& view);
void CopyAll(const GridView& view);

// Opens the menu at globalPos: «Копировать» (the selection), «Копировать всё», then the grid's
// own items, each run through the view's handler runner. The menu deletes itself when it closes.
QMenu* OpenGridMenu(GridView& view, const QPoint& globalPos,
                    const std::vector<GridView::ContextAction>& items);

// Shows the whole text of the cell at the viewport point pos as a tooltip, when the cell shows it
// cut (by its width or by the view's edge); false when there is no such cell.
bool ShowCellToolTip(GridView& view, const QPoint& pos, const QPoint& globalPos);
