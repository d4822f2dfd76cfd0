#include "ui/solutionsteps.h"

#include "forms/application.h"
#include "ui/stepsform.h"

void ShowSolutionSteps(const ElementTable& elements) {
  if (!StepsForm) Application->CreateForm(StepsForm);
  StepsForm->ShowFor(elements);
  StepsForm->Show();
}
