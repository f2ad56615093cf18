#pragma once
// A run of text of the document: every text node becomes one. Measuring splits the text
// into words once and places them into the bands of the paragraph's lines; the words
// placed since the last commit can be taken back with the page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdf/models/pdfobject.h"

class TLi;
class TWordCollection;

class TContentString : public TPDFObject {
public:
  TContentString(TObject* parent, TPDFObjectList* container, const std::string& text);
  ~TContentString() override;

  TContentString* asContentString() override { return this; }
  // A text node has no attributes and stays a text node, whatever the node's name.
  void parseXmlParams(_xmlNode* node) override;
  // The node's text; a blank kept between two inline pieces reads as one space.
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  // Places words into the line's bands; true when this text and the inline siblings
  // after it are all placed.
  bool doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle* textStyle) override;
  // All words placed.
  bool isMeasured() const override;
  bool isMeasuredSome() const override;
  std::vector<std::string> commit() override;
  // The words that are not spaces, at least 1.
  std::uint64_t maxCountMeasurements() override;
  bool hasPreparedWords() const override { return words_ != nullptr; }
  void reset(bool withNext, bool deep) override;
  bool revert(std::vector<std::string>& ids) override;

  TWordCollection* words() const { return words_.get(); }
  // The list item whose marker stands in front of this text's words on the line; null
  // once the line holds words before it.
  void _setupListIndex(SDocParser& parser, TTypographyView* view);

private:
  // The item's marker (its first line) or its box without mark (later lines) in front of
  // the pending words.
  void _putMarkerInFront(SDocParser& parser);

  TLi* listItem_ = nullptr;
  std::unique_ptr<TWordCollection> words_;
  std::uint64_t maxCount_ = 0;
};
