#pragma once
// The window «Решение по шагам»: johnson-trace's report and the Gantt chart for the elements of
// the last successful calculation, opened from the result grids' context menu.

#include "trace/elements.h"

// Opens the window (or brings it forward) for these elements; the window keeps its own copy, so
// the table may go as soon as this returns.
void ShowSolutionSteps(const ElementTable& elements);
