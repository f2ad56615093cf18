#pragma once
// template: a block that pulls the content of a template file (root element "template")
// into the document where it stands, after its own content. The file's tree is read once
// for the document and kept as long as a template uses it: repeated content made from it
// ("select") reads its nodes while the pages are measured.
#include <memory>

#include "pdf/models/model.h"

struct _xmlDoc;

class TTemplate : public TModel {
public:
  using TModel::TModel;
  ~TTemplate() override;

  // Its own children, then the file's content. A file that is missing, unreadable, of
  // another root or already being read (a template that includes itself) gives a warning
  // and nothing.
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;

private:
  void readFile(std::uint64_t& count);

  std::shared_ptr<_xmlDoc> file_;
};
