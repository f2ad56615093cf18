#pragma once
// A light model of a document's page content: just enough of each element (tag,
// attributes, place in the tree) for the style engine to compute its style, so the
// fonts and files it names can be found.
#include <memory>

#include "commons/obj.h"

struct _xmlNode;
class TViewStyle;

namespace pac {

class TPACDocument;
struct SDocParser;

class TModel : public TObject {
public:
  explicit TModel(TModel* parent);
  ~TModel() override;

  virtual TPACDocument* doc();
  virtual void doc(TPACDocument* document);
  // Attributes and tag of the element (an unknown name takes the parent's tag).
  virtual void parseXmlParams(_xmlNode* node);
  // Reads the element's children, and its following siblings when withNext.
  virtual void parseXml(_xmlNode* node, bool withNext);
  virtual void loadResources(SDocParser& parser);

  TBaseStyle* css(bool cached) override;
  TObject* parent() const override;

  TModel* firstChild() const { return first_.get(); }
  TModel* nextSibling() const { return next_.get(); }

protected:
  std::unique_ptr<TModel> first_;
  std::unique_ptr<TModel> next_;
  TPACDocument* doc_ = nullptr;
};

}  // namespace pac
