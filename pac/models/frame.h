#pragma once
// One top-level element of a document (a page, frame or table of contents, or whatever
// follows them) with its content as a model tree.
#include "pac/models/model.h"

namespace pac {

class TFrame : public TModel {
public:
  explicit TFrame(TPACDocument* document);

  TPACDocument* doc() override { return document_; }
  using TModel::doc;
  // The file of its "import" attribute, then the resources of its content.
  void loadResources(SDocParser& parser) override;

private:
  TPACDocument* document_;
};

}  // namespace pac
