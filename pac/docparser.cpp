/*
 * Keeps textSpecs as a working copy of the newest stack entry and asks the fonts library for a
 * matching font when a style is pushed. Plain pushes and pops load nothing. The constructor puts
 * the defaults at the bottom, so balanced pushes and pops end on them again.
 */
#include "pac/docparser.h"

#include "commons/log.h"
#include "commons/settings.h"
#include "css/viewstyle.h"
#include "fnt/fontslib.h"

namespace pac {

namespace {

std::string defaultFamily() {
  std::shared_ptr<TSettings> settings = g_settings;
  return settings ? settings->defaultFont() : std::string("helvetica");
}

}  // namespace

SDocParser::SDocParser(TPACDocument* document) : doc(document) { defaultFont(); }

void SDocParser::defaultFont() {
  STextSpecs specs;
  specs.fontFamily = defaultFamily();
  pushTextSpec(specs);
}

void SDocParser::pushTextSpec(const STextSpecs& specs) {
  textSpecsStack.push_back(specs);
  textSpecs = specs;
}

void SDocParser::pushTextSpecByCSS(TViewStyle* style) {
  STextSpecs specs;
  specs.fontFamily = style->fontFamily();
  specs.fontStyle = style->fontStyle();
  specs.weight = style->fontWeight();
  specs.fontSubset = style->fontSubset();
  pushTextSpec(specs);
  setupFont();
}

void SDocParser::setupFont() {
  TFontsLib* lib = g_fontsLib.get();
  if (!lib) return;
  const std::string family = textSpecs.fontFamily;
  const Weight weight = textSpecs.weight;
  const Style style = textSpecs.fontStyle;
  const bool standard = textSpecs.fontSubset == FontSubset::Standard;
  // From here the request loosens in steps, each tried only while no font was found: normal
  // weight, then Italic for a style that is not Normal, then Normal for both.
  TFont* font = lib->loadFont(family, weight, style, standard);
  if (!font && weight != Weight::Normal) font = lib->loadFont(family, Weight::Normal, style, standard);
  if (!font && style != Style::Normal) font = lib->loadFont(family, weight, Style::Italic, standard);
  if (!font) font = lib->loadFont(family, Weight::Normal, Style::Normal, standard);
  if (font) return;
  g_exclamation("The font '%s' cannot be found, let's try the standard version", family);
  lib->loadFont(defaultFamily(), weight, style, true);
  textSpecs.fontSubset = FontSubset::Standard;
}

void SDocParser::popTextSpec() {
  if (textSpecsStack.empty()) return;
  textSpecsStack.pop_back();
  // When the last entry goes, textSpecs keeps its values, as nothing is left beneath to restore.
  if (!textSpecsStack.empty()) textSpecs = textSpecsStack.back();
}

}  // namespace pac
