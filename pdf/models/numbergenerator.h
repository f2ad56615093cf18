#pragma once
// Numbers in a paragraph: ng places the next value of a named counter group or a page
// number (known only once the pages are numbered: until then the word shows "1"), and
// rn repeats the number a given ng produced, found by that generator's id.
#include <string>
#include <vector>

#include "css/numbergeneratorstyle.h"
#include "pdf/models/inline.h"

// An object that places one word of its own: measured, committed and undone by that
// word alone, not by the children it does not have.
class TOneWordObject : public TInlineObject {
public:
  using TInlineObject::TInlineObject;

  // Clears the measured flag; a number once given stays.
  void reset(bool withNext, bool deep) override;
  // A pass given up takes the word back whatever the passes before: placed again next time.
  bool revert(std::vector<std::string>& ids) override;
  // Measured once the word is on a line, not merely tried.
  bool isMeasured() const override { return measured_; }
  // Committed only with its word placed.
  std::vector<std::string> commit() override;
};

class TNumberGenerator : public TOneWordObject {
public:
  using TOneWordObject::TOneWordObject;

  TNumberGeneratorStyle* css(bool cached) override { return styleAs<TNumberGeneratorStyle>(cached); }
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  bool isNumberGeneratorFor(const std::string& ref) override;

  bool asLink() const { return asLink_; }
  const std::string& select() const { return select_; }
  // The text placed; empty until a counting generator was measured.
  const std::string& value() const { return value_; }
  const std::string& link() const { return link_; }
  // The style's mode; a word that is no mode counts up, with a warning.
  NumberGeneratorMode mode(TNumberGeneratorStyle* style);

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;

private:
  std::string select_;
  std::string value_;
  std::string link_;
  bool asLink_ = false;
};

class TReferenceNumber : public TOneWordObject {
public:
  using TOneWordObject::TOneWordObject;

  TTypographyStyle* css(bool cached) override { return styleAs<TTypographyStyle>(cached); }
  void parseXmlParams(_xmlNode* node) override;

  // The id of the generator; "?" without the attribute.
  const std::string& ref() const { return ref_; }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;

private:
  std::string ref_ = "?";
};
