#include "pdf/models/measurechain.h"

#include <vector>

#include "pdf/models/pdfobject.h"

namespace {

struct SChainFrame {
  TPDFObject* pending = nullptr;
  // Lookouts waiting for the answer of the objects after them, in measuring order.
  std::vector<TChainLookout*> lookouts;
};

// The innermost chain being run on this thread; null outside any.
thread_local SChainFrame* t_frame = nullptr;

class TFrameGuard {
public:
  explicit TFrameGuard(SChainFrame& frame) : saved_(t_frame) { t_frame = &frame; }
  ~TFrameGuard() { t_frame = saved_; }
  TFrameGuard(const TFrameGuard&) = delete;
  TFrameGuard& operator=(const TFrameGuard&) = delete;

private:
  SChainFrame* saved_;
};

}  // namespace

bool measureChain(TPDFObject* first, SDocParser& parser, TTypographyView* view, TTextStyle* textStyle) {
  if (!first) return true;
  SChainFrame frame;
  TFrameGuard guard(frame);
  TPDFObject* current = first;
  for (;;) {
    frame.pending = nullptr;
    const bool placed = current->doMeasureContents(parser, view, textStyle);
    if (!frame.pending) {
      if (!placed)
        for (auto it = frame.lookouts.rbegin(); it != frame.lookouts.rend(); ++it)
          (*it)->followersNotPlaced(parser, view);
      return placed;
    }
    current = frame.pending;
    textStyle = nullptr;  // the next sibling is always measured without one
  }
}

bool handOnToNext(TPDFObject& object, SDocParser& parser, TTypographyView* view) {
  TPDFObject* parent = object.parent();
  TPDFObject* next = parent ? parent->nextMeasuringObject() : nullptr;
  if (!next) return true;
  if (t_frame) {
    t_frame->pending = next;
    return true;  // not read: the loop measures next and answers for it
  }
  return next->doMeasureContents(parser, view, nullptr);
}

bool handOnToNextWatched(TPDFObject& object, TChainLookout& lookout, SDocParser& parser, TTypographyView* view) {
  TPDFObject* parent = object.parent();
  TPDFObject* next = parent ? parent->nextMeasuringObject() : nullptr;
  if (!next) return true;
  if (t_frame) {
    t_frame->lookouts.push_back(&lookout);
    t_frame->pending = next;
    return true;
  }
  const bool placed = next->doMeasureContents(parser, view, nullptr);
  if (!placed) lookout.followersNotPlaced(parser, view);
  return placed;
}
