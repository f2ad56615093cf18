#pragma once
// A run of text of the document: every text node becomes one.
#include <string>

#include "pdf/pdfobject.h"

class TContentString : public TPDFObject {
public:
  TContentString(TObject* parent, TPDFObjectList* container, const std::string& text);

  TContentString* asContentString() override { return this; }
  // A text node has no attributes and stays a text node, whatever the node's name.
  void parseXmlParams(_xmlNode* node) override;
  // The node's text; a blank kept between two inline pieces reads as one space.
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
};
