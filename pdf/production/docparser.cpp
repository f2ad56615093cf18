/*
 * Carries text specs, words and time through the measuring of a document. The current spec lives
 * in textSpecs beside a stack whose bottom entry, pushed by the constructor, is never popped. A
 * pushed style is resolved to a font key by setupFont, and the result is copied back onto the
 * stack so that a later pop restores it without asking again. Added words are chained to their
 * neighbours and go into the collection set through words(). The time limit works in two steps:
 * timeElapsed reads the clock and stores the seconds, and isTimeExceeded compares only what was
 * stored.
 */
#include "pdf/production/docparser.h"

#include "commons/consts.h"
#include "commons/errors.h"
#include "commons/log.h"
#include "commons/settings.h"
#include "commons/strformat.h"
#include "commons/textutil.h"
#include "css/viewstyle.h"
#include "fnt/font.h"
#include "fnt/fontslib.h"
#include "pdf/document/document.h"
#include "pdf/words/wordcollection.h"

SDocParser::SDocParser(TPDFDocument* document) : doc(document) { defaultFont(); }

// Pushes without resolving, so making a parser loads no font. The font key is filled in by the
// first resolving push or a direct call of setupFont.
void SDocParser::defaultFont() {
  STextSpecs specs;
  specs.fontFamily = "helvetica";
  specs.font.size(10.0f);
  if (std::shared_ptr<TSettings> settings = g_settings) {
    specs.fontFamily = settings->defaultFont();
    specs.font.size(settings->defaultFontSize());
  }
  specs.weight = Weight::Normal;
  specs.fontStyle = Style::Normal;
  specs.color = SColor("black");
  specs.secondColor = SColor::absent();
  specs.baselineShift = "normal";
  specs.decoration = STextDecoration();
  pushTextSpec(specs);
}

void SDocParser::pushTextSpec(const STextSpecs& specs) {
  textSpecsStack.push_back(specs);
  textSpecs = specs;
}

// With the default and one more spec on the stack, the first pop returns to the default and a
// second one changes nothing.
void SDocParser::popTextSpec() {
  if (textSpecsStack.size() > 1) textSpecsStack.pop_back();
  if (!textSpecsStack.empty()) textSpecs = textSpecsStack.back();
}

void SDocParser::pushTextSpecByCSS(TViewStyle* style, bool inheritDecoration) {
  if (!style) return;
  // Starting from the current spec carries over what is not set below, such as the second color.
  STextSpecs specs = textSpecs;
  STextDecoration decoration = style->textDecoration();
  // The style's own decoration wins when it is enabled. An underline around a run without one
  // survives only if inheritDecoration is set.
  if (inheritDecoration && textSpecs.decoration.enabled() && !decoration.enabled()) decoration = textSpecs.decoration;
  specs.decoration = decoration;
  specs.weight = style->fontWeight();
  specs.fontStyle = style->fontStyle();
  specs.fontVariant = style->fontVariant();
  specs.tracking = style->tracking();
  specs.textTransform = style->textTransform();
  specs.fontFamily = style->fontFamily();
  specs.fontSubset = style->fontSubset();
  specs.color = style->color();
  specs.baselineShift = style->baselineShift();
  specs.font.size(style->fontSize(textSpecs.font.size()));
  pushResolved(std::move(specs));
}

void SDocParser::pushTextSpecAndFont(const STextSpecs& specs) { pushResolved(STextSpecs(specs)); }

void SDocParser::pushResolved(STextSpecs&& specs) {
  textSpecsStack.push_back(std::move(specs));
  // setupFont reads and writes textSpecs, not the stack, so the new spec has to become the current
  // one first.
  textSpecs = textSpecsStack.back();
  setupFont();
  // The stacked copy takes the resolved font too: a pop from a nested run comes back to it.
  // The font's subset and key are all that resolving changes.
  STextSpecs& top = textSpecsStack.back();
  top.fontSubset = textSpecs.fontSubset;
  top.font.fontKey(textSpecs.font.fontKey());
}

void SDocParser::setupFont() {
  const std::string family = textSpecs.fontFamily;
  const Weight weight = textSpecs.weight;
  const Style style = textSpecs.fontStyle;
  // The comparison uses the subset asked for, not the one found: if a Cid request ended in
  // Standard, the next equal request gets Standard and the same key again. Only the last result is
  // kept, so switching between two fonts asks the library each time.
  if (resolved_.valid && resolved_.family == family && resolved_.weight == weight && resolved_.style == style &&
      resolved_.asked == textSpecs.fontSubset) {
    textSpecs.fontSubset = resolved_.subset;
    textSpecs.font.fontKey(resolved_.key);
    return;
  }
  const FontSubset asked = textSpecs.fontSubset;
  const bool standard = asked == FontSubset::Standard;
  TFontsLib* lib = g_fontsLib.get();
  TFont* font = nullptr;
  if (lib) {
    // The weight is given up first, then the slant is tried as Italic, and the regular face comes
    // last. A bold italic request thus falls to normal-weight italic before it loses its slant.
    font = lib->loadFont(family, weight, style, standard);
    if (!font && weight != Weight::Normal) font = lib->loadFont(family, Weight::Normal, style, standard);
    if (!font && style != Style::Normal) font = lib->loadFont(family, weight, Style::Italic, standard);
    if (!font) font = lib->loadFont(family, Weight::Normal, Style::Normal, standard);
  }
  std::shared_ptr<TLog> log = doc ? doc->log() : std::shared_ptr<TLog>(g_log);
  // Each notice about a font is given once per document.
  const auto firstNotice = [this](const char* kind, const std::string& name) {
    // The kind is part of the key, so one family can give one notice of each kind. Without a
    // document nothing is remembered and every notice is given.
    return !doc || doc->firstNotice(std::string(kind) + '\n' + name);
  };
  // The library answered with a standard font although another family was named. firstNotice
  // stands last in the condition because asking it already marks the notice as given.
  if (font && !standard && font->isStandard() && !isStandardFontFamily(family) &&
      asciiLower(family) != "times new roman" && firstNotice("unknown", family))
    g_logExclamation(log,
                     "The font family '%s' is not known: the standard font '%s' stands in (to add it, install the "
                     "family on the system and run morvik --refresh-fonts, or name its files in the package's "
                     "resources/fonts/catalog.json)",
                     family, font->familyName());
  // A font whose embedding permissions forbid embedding is not written into the file.
  const bool forbidden = font && !font->isStandard() && !font->isFontEmbedable();
  if (forbidden && firstNotice("forbidden", font->fontStyleKey()))
    g_logExclamation(log, "The font '%s' may not be embedded (its embedding permissions forbid it): the standard font stands in",
                     family);
  // A font that may not be embedded is replaced just like a missing one, but it has had its own
  // notice above. The replacement keeps the weight and style asked for.
  if (!font || forbidden) {
    if (!forbidden && firstNotice("missing", family))
      g_logExclamation(log, "The font '%s' cannot be found, let's try the standard version", family);
    std::string standardFamily = "helvetica";
    if (std::shared_ptr<TSettings> settings = g_settings) standardFamily = settings->defaultFont();
    font = lib ? lib->loadFont(standardFamily, weight, style, true) : nullptr;
    textSpecs.fontSubset = FontSubset::Standard;
    // Registering no font would leave every word of the document without one.
    if (!font)
      throw TException(strFormat("The font '%s' cannot be found, nor the standard font '%s'", family, standardFamily));
  }
  const std::int32_t key = doc ? doc->toSubsets(font, textSpecs.fontSubset, "", nullptr) : 0;
  textSpecs.font.fontKey(key);
  // Stored only once everything has succeeded: when the exception above is thrown, the earlier
  // result stays as it was.
  resolved_ = SResolved{true, family, weight, style, asked, textSpecs.fontSubset, key};
}

void SDocParser::toSubsets(std::string_view text) {
  if (doc) doc->toSubsetsByFontKey(textSpecs.font.fontKey(), text);
}

// This also detaches the collection, so words() has to be set after it; until then addWord chains
// words without storing them.
void SDocParser::beginWords() {
  lastWord = nullptr;
  continuingWord = false;
  words_ = nullptr;
}

bool SDocParser::hasWords() const { return words_ && words_->hasWords(); }

void SDocParser::addWord(TWordPtr word) {
  if (!word) return;
  // A word added twice must not become its own successor. A no-break space joins the
  // words on either side.
  if (lastWord && lastWord != word && (lastWord->isText() || lastWord->isNoBreakSpace()) &&
      (word->isText() || word->isNoBreakSpace()))
    lastWord->next(word);
  // Spaces are remembered as well, and that ends a chain: "ab", a space and "cd" stay unlinked,
  // while "cd" right after "ab" becomes its successor. This has to come before word is moved away.
  lastWord = word;
  if (words_) words_->add(std::move(word));
}

void SDocParser::beginMeasurement(std::int32_t limit) {
  timeLimit = limit;
  if (limit > 0) startTime = _now();
  elapsed = 0;
}

std::int64_t SDocParser::timeElapsed() {
  if (timeLimit >= 1) {
    // Whole seconds, rounded down: with a limit of 5, a run of 5.9 seconds counts as 5 and is
    // still within it; it is exceeded from 6 on.
    const auto passed = std::chrono::duration_cast<std::chrono::seconds>(_now() - startTime).count();
    elapsed = passed > 0 ? passed : 0;
  }
  return elapsed;
}
