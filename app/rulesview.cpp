// The rules-page mode of the main window: the bar's page buttons, then the page itself.
#include "app/rulesview.h"

#include "app/buttonbar.h"

void drawrulesview(HDC) {
  updatebar();
  // The pages themselves are not drawn yet: the window shows its frame and the page buttons.
}
