/*
 * Draws a view's border as a single rectangle, after checking that there is a paper, a line to
 * draw and a visible box.
 */
#include "pdf/views/boxborders.h"

#include "css/mixins.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/view.h"

void drawBoxBorders(TView* view, IBorders& borders) {
  TPaper* p = view ? view->paper() : nullptr;
  if (!p) return;
  const bool sides = borders.borderTop().enabled() || borders.borderRight().enabled() ||
                     borders.borderBottom().enabled() || borders.borderLeft().enabled();
  // A corner line alone is enough to go on.
  if (!sides && !borders.corner().hasLine()) return;
  SRectangle r = p->getDisplayRectForView(view, true);
  if (!r.isVisible()) return;
  p->beginPaint();
  p->drawRect(r);
  p->endPaint();
}
