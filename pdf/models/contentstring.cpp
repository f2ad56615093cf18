#include "pdf/models/contentstring.h"

#include "commons/tags.h"

TContentString::TContentString(TObject* parent, TPDFObjectList* container, const std::string& text)
    : TPDFObject(parent, container) {
  setTag(Tag::Text);
  setNodeText(text);
}

void TContentString::parseXmlParams(_xmlNode*) {}

void TContentString::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  setNodeText(g_xmlIsBlankText(node) ? std::string(" ") : g_xmlNodeText(node));
}
