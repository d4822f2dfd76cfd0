#include "ui/solutionsteps.h"

// The window is not built yet: the context menu's item does nothing.
void ShowSolutionSteps(const ElementTable&) {}
