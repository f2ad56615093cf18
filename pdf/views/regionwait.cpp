#include "pdf/views/regionwait.h"

#include <typeinfo>

#include "css/viewstyle.h"
#include "pdf/views/bandview.h"
#include "pdf/views/brview.h"
#include "pdf/views/typographyview.h"
#include "pdf/views/view.h"
#include "pdf/words/word.h"

namespace {

struct SWalk {
  bool waits = false;
  bool plain = true;
};

// Blocks, lines and breaks only: what they draw takes nothing from the document's
// numbering of objects.
bool plainKind(const TView& v) {
  const std::type_info& t = typeid(v);
  return v.isRegionView() || t == typeid(TView) || t == typeid(TTypographyView) || t == typeid(TBrView);
}

void walk(TView* v, SWalk& w) {
  if (!plainKind(*v) || !v->link().empty() || !v->linkRef().empty() || v->inBookmarks()) w.plain = false;
  if (TViewStyle* s = v->css(); s && !s->backgroundImage().empty()) w.plain = false;
  if (TTypographyView* line = v->asTypography())
    for (const auto& band : line->bandViews()) {
      if (!band) continue;
      if (band->hasLinks() || band->hasLinkRefs() || band->hasImages()) w.plain = false;
      // Only page and reference numbers wait, and the band knows whether it has any.
      if (w.waits || !band->hasRefNums()) continue;
      for (const TWordPtr& word : band->getWords())
        if (word->waitsForDocument()) {
          w.waits = true;
          break;
        }
    }
  for (TView* c : v->childViews())
    if (c) walk(c, w);
}

}  // namespace

RegionWait g_regionWait(TView* region) {
  if (!region) return RegionWait::None;
  SWalk w;
  walk(region, w);
  if (!w.waits) return RegionWait::None;
  return w.plain ? RegionWait::Deferrable : RegionWait::Blocking;
}
