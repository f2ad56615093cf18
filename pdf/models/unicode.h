#pragma once
// uni: one character given by its hexadecimal code in "c", in the current text spec.
#include <string>

#include "pdf/models/numbergenerator.h"

class TUniCode : public TOneWordObject {
public:
  using TOneWordObject::TOneWordObject;

  // The character of the leading hexadecimal digits of code, in UTF-8. EConvertError when
  // code does not begin with a digit or names more than FFFF. A code of a surrogate half
  // (D800 to DFFF) is no character: U+FFFD, and surrogate is set.
  static std::string character(const std::string& code, bool& surrogate);

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
};
