#include "pac/models/frame.h"

#include "commons/resources.h"
#include "pac/files.h"

namespace pac {

TFrame::TFrame(TPACDocument* document) : TModel(nullptr), document_(document) { doc(document); }

void TFrame::loadResources(SDocParser& parser) {
  if (hasAttribute("import") && g_files) g_files->add(g_checkFile2Resources(getAttribute("import")), nullptr, "");
  // A frame stands alone: the document holds each frame, so no next sibling is followed.
  if (first_) first_->loadResources(parser);
}

}  // namespace pac
