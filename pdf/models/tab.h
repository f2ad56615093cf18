#pragma once
// tab: advances the line to the next tab stop (the stops-th stop the nearest enclosing
// block defines; 1 point when none does).
#include <cstdint>

#include "pdf/models/numbergenerator.h"

class TTab : public TOneWordObject {
public:
  using TOneWordObject::TOneWordObject;

  TTypographyStyle* css(bool cached) override { return styleAs<TTypographyStyle>(cached); }
  // "stops": a whole number of 1 or more; 0 gives 1 with a message, a word that is no
  // number 1; a number that is not a whole one in 32 bits (2.5, -1) is a conversion error.
  void parseXmlParams(_xmlNode* node) override;

  std::uint32_t stops() const { return stops_; }
  // The stops attribute's count; EConvertError for a number that is no unsigned 32-bit
  // whole number, nothing for a text that is no number.
  static bool readStops(const std::string& text, std::uint32_t& out);

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;

private:
  std::uint32_t stops_ = 1;
};
