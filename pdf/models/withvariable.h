#pragma once
// with-variable: pushes a one-time value for a variable while the document is read; the
// next var of that id uses it up. On the line it places nothing.
#include "pdf/models/numbergenerator.h"

class TWithVariable : public TOneWordObject {
public:
  using TOneWordObject::TOneWordObject;

  TTextStyle* css(bool cached) override { return styleAs<TTextStyle>(cached); }
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
};
