#pragma once
// The stack of text specifications met while a document's content is walked: each
// style that sets text asks the fonts proxy for its font, so the fonts the document
// uses are loaded there and can be copied into the package.
#include <vector>

#include "commons/graphics/textspecs.h"

class TViewStyle;

namespace pac {

class TPACDocument;

struct SDocParser {
  // Pushes the default text specs.
  explicit SDocParser(TPACDocument* document);

  TPACDocument* doc;
  STextSpecs textSpecs;
  std::vector<STextSpecs> textSpecsStack;

  // Text specs of the defaults with the settings' default font family, made current.
  void defaultFont();
  void pushTextSpec(const STextSpecs& specs);
  // The defaults with the style's family, style, weight and subset, made current; then its font.
  void pushTextSpecByCSS(TViewStyle* style);
  // Asks the fonts proxy for the current font, with the fallbacks to other styles of the
  // family and then to the standard default font.
  void setupFont();
  void popTextSpec();
};

}  // namespace pac
