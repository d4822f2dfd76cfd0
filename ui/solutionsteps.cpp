#include "ui/solutionsteps.h"

#include "core/johnson.h"
#include "forms/application.h"
#include "forms/dialogs.h"
#include "ui/stepsform.h"

namespace {
const char kNoTable[] = "Решение по шагам показывается для таблицы от 1 до 9999 элементов.";
}  // namespace

void ShowSolutionSteps(const ElementTable& elements) {
  const size_t n = elements.Names.size();
  if (n < 1 || n > MaxElements || elements.TimeA.size() != n || elements.TimeB.size() != n) {
    ShowMessage(kNoTable);
    return;
  }
  if (!StepsForm) Application->CreateForm(StepsForm);
  StepsForm->ShowFor(elements);
  StepsForm->Show();
}
