#pragma once
// template: a block that pulls the content of a template file (root element "template")
// into the document where it stands, after its own content. The file's tree is read once
// for the document and kept as long as a template uses it: repeated content made from it
// ("select") reads its nodes while the pages are measured.
#include <memory>

#include "pdf/models/model.h"

struct _xmlDoc;
class TPDFDocument;

class TTemplate : public TModel {
public:
  using TModel::TModel;
  ~TTemplate() override;

  // Its own children, then the file's content. A file that is missing, unreadable, of
  // another root or already being read (a template that includes itself) gives a warning
  // and nothing.
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;

  // A template stands for its content: it adds no level to topic numbers.
  void setupOwnTopicLevels(SDocParser& parser, std::uint32_t level) override;
  std::uint32_t topicLevelForNext(std::uint32_t) const override { return levelAfter_; }

private:
  void readFile(std::uint64_t& count);

  std::uint32_t levelAfter_ = 0;

  std::shared_ptr<_xmlDoc> file_;
};

// Puts a copy of the content of the file every template element under top names after the
// element's own children, in the document's tree, and the templates in the copies likewise:
// select paths and automatic links then find that content where the template stands. A
// file that is missing, unreadable, of another root or already being read gives a warning
// and nothing. Copies beyond the document's element limit end the document.
void g_spliceTemplateFiles(TPDFDocument& d, _xmlNode* top);
