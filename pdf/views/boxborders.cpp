#include "pdf/views/boxborders.h"

#include "css/mixins.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/view.h"

void drawBoxBorders(TView* view, IBorders& borders) {
  TPaper* p = view ? view->paper() : nullptr;
  if (!p || !borders.hasBorderLine()) return;
  const SRectangle r = p->getDisplayRectForView(view, true);
  if (!r.isVisible()) return;
  p->beginPaint();
  p->drawRect(r);
  p->endPaint();
}
