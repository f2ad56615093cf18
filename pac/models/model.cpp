/*
 * Builds a tree of first-child and next-sibling links from XML elements, then walks it to collect
 * the files named by attributes and the text styles in force. A node owns its first child and next
 * sibling, while its document and style pointers are borrowed. Styles are found through doc(), so
 * the root must be given its document before resources are loaded.
 */
#include "pac/models/model.h"

#include <libxml/tree.h>

#include "commons/resources.h"
#include "commons/tags.h"
#include "commons/xml/xmlfuncs.h"
#include "css/csspath.h"
#include "css/viewstyle.h"
#include "pac/docparser.h"
#include "pac/document.h"
#include "pac/files.h"

namespace pac {

namespace {

void collect(const std::string& reference) {
  if (g_files) g_files->add(g_checkFile2Resources(reference), nullptr, "");
}

}  // namespace

TModel::TModel(TModel* parent) : TObject(parent) {}

TModel::~TModel() {
  // Long sibling chains are let go one by one, not by recursion.
  while (next_) next_ = std::move(next_->next_);
}

TPACDocument* TModel::doc() {
  // Each level on the way up keeps the answer, so later calls need no climb; a null result is not
  // kept and is looked for again.
  if (!doc_) {
    if (TModel* up = static_cast<TModel*>(parent())) doc_ = up->doc();
  }
  return doc_;
}

void TModel::doc(TPACDocument* document) { doc_ = document; }

void TModel::parseXmlParams(_xmlNode* node) {
  copyAttributes(g_xmlGetAttributes(node));
  const TModel* up = static_cast<const TModel*>(parent());
  const Tag fallback = up ? up->tag() : static_cast<Tag>(1);
  Tag tag = str2Tag(g_xmlGetText(node->name), fallback);
  if (tag == Tag::Unknown) tag = fallback;
  setTag(tag);
}

void TModel::parseXml(_xmlNode* node, bool withNext) {
  // Children go down by recursion (the depth of the document); siblings go along a loop.
  TModel* model = this;
  for (;;) {
    if (_xmlNode* child = g_xmlGetFirstChild(node)) {
      // The parent is model, not this, because the loop may have moved on to a sibling.
      model->first_ = std::make_unique<TModel>(model);
      model->first_->parseXmlParams(child);
      model->first_->parseXml(child, true);
    }
    if (!withNext) return;
    _xmlNode* sibling = node->next;
    while (sibling && sibling->type != XML_ELEMENT_NODE) sibling = sibling->next;
    if (!sibling) return;
    model->next_ = std::make_unique<TModel>(static_cast<TModel*>(model->parent()));
    model = model->next_.get();
    model->parseXmlParams(sibling);
    node = sibling;
  }
}

void TModel::loadResources(SDocParser& parser) {
  for (TModel* model = this; model; model = model->next_.get()) {
    if (model->hasAttribute("src")) collect(model->getAttribute("src"));
    if (model->hasAttribute("lang")) collect("res://" + model->getAttribute("lang") + ".json");
    TViewStyle* style = dynamic_cast<TViewStyle*>(model->css(true));
    // Pushed before the children and popped after them, so the style covers the whole subtree but
    // not the next sibling. Both calls test the same pointer, which keeps them paired.
    if (style) parser.pushTextSpecByCSS(style);
    if (model->first_) model->first_->loadResources(parser);
    if (style) parser.popTextSpec();
  }
}

TBaseStyle* TModel::css(bool cached) {
  // A null style is not remembered, so a later call tries the fetch again.
  if (cached && style_) return style_;
  TPACDocument* document = doc();
  if (!document || !document->cssPath()) return nullptr;
  TBaseStyle* style = document->cssPath()->fetchStyleForObject(this);
  if (cached) style_ = style;
  return style;
}

TObject* TModel::parent() const { return parent_; }

}  // namespace pac
