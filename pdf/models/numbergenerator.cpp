/*
 * Places numbers in a paragraph, each as a single word. The attributes are read at parse time;
 * measureOwn then builds the word under the element's style and offers it to the line. A counting
 * generator draws its value from the document at that moment, while page numbers and references
 * get words whose digits come later. Both measureOwn methods set measured_ only when no word was
 * refused, and commit, reset and revert work by that flag alone.
 */
#include "pdf/models/numbergenerator.h"

#include <memory>

#include "commons/log.h"
#include "commons/textutil.h"
#include "css/consts.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/document/links.h"
#include "pdf/models/model.h"
#include "pdf/words/wordnumbers.h"
#include "pdf/words/wordtext.h"

namespace {

const std::string kNoLinkAttribute =
    "The element lacks a link attribute, so the page number <ng/> \n" + std::string(32, ' ') +
    "of the reference element cannot be specified!";
const std::string kNoTopicTitle = "The Number Generator <ng> element is defined as a link, \n" +
                                  std::string(33, ' ') + "but the `title` element is not found in the `topic` structure";

std::shared_ptr<TLog> logOf(TPDFDocument* d) { return d ? d->log() : std::shared_ptr<TLog>(g_log); }

// Reads the font and link from the parser as they stand at the call, so pushByStyle has to run
// first.
TWordPtr textWord(TPDFDocument* d, const std::string& text, const SDocParser& parser) {
  return std::make_shared<TWordText>(d, text, parser.textSpecs, parser.link, parser.linkRef, false);
}

// A number known only once the pages are numbered may be any of these.
const std::string kNumberCharacters = "0123456789-?";

// Registers what the word may show for the font subset and offers it to the line.
bool placeNumberWord(SDocParser& parser, TTypographyView* view, const TWordPtr& word, bool numberedLater,
                     bool (*offer)(TTypographyView*, const TWordPtr&)) {
  // A counter showing "12" registers just those characters; a number still open registers the
  // whole set, since its digits cannot be foreseen here.
  parser.toSubsets(numberedLater ? kNumberCharacters : word->text());
  return offer(view, word);
}

// Toc and Reference are left out because their words carry a link, while these modes pass an empty
// one.
bool isPageMode(NumberGeneratorMode m) {
  return m == NumberGeneratorMode::Page || m == NumberGeneratorMode::Pages || m == NumberGeneratorMode::NextPage ||
         m == NumberGeneratorMode::PrevPage;
}

}  // namespace

// ---- One word of its own ----

void TOneWordObject::reset(bool withNext, bool) {
  measured_ = false;
  TPDFObject::reset(withNext, false);
}

bool TOneWordObject::revert(std::vector<std::string>&) {
  // Also clears committed_ and resets the following siblings already begun, which came after the
  // word taken back.
  reset(true, true);
  return true;
}

std::vector<std::string> TOneWordObject::commit() {
  // The base commit would mark an object without children committed at once, placed or not,
  // because it has no processing_ child.
  if (measured_) committed_ = true;
  return {};
}

// ---- ng ----

void TNumberGenerator::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  select_ = getAttribute("select");
  asLink_ = hasAttribute("as-link") && str2Boolean(getAttribute("as-link"));
  if (hasAttribute("link")) {
    TPDFDocument* d = doc();
    TLinks* links = d ? d->links() : nullptr;
    // Without the attribute link_ stays empty, and a Reference generator hands that empty link to
    // its word.
    link_ = links ? links->initLink(getAttribute("link")) : TLinks::keyOf(getAttribute("link"));
  }
}

bool TNumberGenerator::isNumberGeneratorFor(const std::string& ref) {
  // An empty ref matches nothing, not even a generator with an empty id.
  return !ref.empty() && hasAttribute("id") && getAttribute("id") == ref;
}

NumberGeneratorMode TNumberGenerator::mode(TNumberGeneratorStyle* style) {
  if (!style) return NumberGeneratorMode::Inc;
  const NumberGeneratorMode m = style->mode();
  if (m != NumberGeneratorMode::Inc || !style->hasDProperty("mode")) return m;
  // Inc is also the answer for a word that is no mode: tell the two apart.
  const std::string text = trimBoth(style->getDValue("mode", "", 0, 0));
  // Just the first word counts, in lower case: "INC x" gives "inc" and passes silently, while an
  // unknown "up" is warned about.
  const std::string word = asciiLower(text.substr(0, text.find_first_of(" \t\r\n")));
  if (!word.empty() && word != "inc" && word != "incremental")
    g_logExclamation(logOf(doc()), "The mode '%s' of a number generator (ng) is unknown, so it counts up (inc)",
                     text);
  return m;
}

bool TNumberGenerator::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (measured_) return true;
  TNumberGeneratorStyle* s = css(true);
  pushByStyle(parser, s);
  TPoppedAtEnd pushed(parser);
  const NumberGeneratorMode m = mode(s);
  const bool visible = s ? s->visible() : true;
  TPDFDocument* d = doc();
  TWordPtr word;
  bool numberedLater = true;
  // A hidden generator draws no number, so its group does not advance, yet it still ends as
  // measured.
  if (visible) {
    if (isPageMode(m)) {
      word = std::make_shared<TWordPageNumber>(d, m, s, parser.textSpecs, "");
    } else if (m == NumberGeneratorMode::Toc) {
      // The target is the link of the nearest enclosing block, not this element's own link_.
      TModel* block = model();
      const std::string link = block ? block->link() : std::string();
      if (link.empty()) {
        word = textWord(d, "?", parser);
        numberedLater = false;
        g_logExclamation(logOf(d), "%s", kNoLinkAttribute);
      } else {
        word = std::make_shared<TWordPageNumber>(d, m, s, parser.textSpecs, link);
      }
    } else if (m == NumberGeneratorMode::Reference) {
      word = std::make_shared<TWordPageNumber>(d, m, s, parser.textSpecs, link_);
    } else {
      // Counted once: measured again (next page, revert) it keeps its number.
      if (value_.empty())
        value_ = d ? d->getNextNumberGenerator(s ? s->group() : std::string("*"), s ? s->start() : 1, m,
                                               getAttribute("id"))
                   : std::string("?");
      word = textWord(d, value_, parser);
      numberedLater = false;
    }
  }
  // A refused word leaves measured_ false, so the next call builds and offers it again.
  if (word && !placeNumberWord(parser, view, word, numberedLater, &offerWord)) return false;
  measured_ = true;
  return true;
}

// ---- rn ----

void TReferenceNumber::parseXmlParams(_xmlNode* node) {
  TPDFObject::parseXmlParams(node);
  ref_ = hasAttribute("ref") ? getAttribute("ref") : std::string("?");
}

bool TReferenceNumber::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (measured_) return true;
  TTypographyStyle* s = css(true);
  pushByStyle(parser, s);
  TPoppedAtEnd pushed(parser);
  TPDFDocument* d = doc();
  TPDFObject* found = d ? d->findNumberGeneratorByRef(ref_) : nullptr;
  // Null stays null through the cast, so a missing document and an unknown ref both end in the "?"
  // branch.
  auto* generator = dynamic_cast<TNumberGenerator*>(found);
  // Stays null when the generator's style hides it: the reference then shows nothing either, but
  // counts as measured.
  TWordPtr word;
  bool numberedLater = true;
  if (!generator) {
    g_logInfo(logOf(d), "Reference '%s' to Number Generator <ng> element is missing", ref_);
    word = textWord(d, "?", parser);
    numberedLater = false;
  } else if (TNumberGeneratorStyle* gs = generator->css(true); !gs || gs->visible()) {
    std::string link;
    if (generator->asLink()) {
      // The link leads to the title of the generator's topic, not to the generator; without a
      // title the number is placed unlinked.
      TPDFObject* title = generator->getTopicTitle();
      if (TModel* t = title ? title->asModel() : nullptr) {
        const std::string reference = t->getTitleReferenceAsLink2Gn();
        if (!reference.empty()) link = d->links() ? d->links()->initLink(reference) : TLinks::keyOf(reference);
      } else {
        g_logInfo(logOf(d), "%s", kNoTopicTitle);
      }
    }
    // Given ref_ rather than a value: the generator may stand further on, and its value_ is empty
    // until it is measured.
    word = std::make_shared<TWordRefNumber>(d, s, ref_, parser.textSpecs, link);
  }
  if (word && !placeNumberWord(parser, view, word, numberedLater, &offerWord)) return false;
  measured_ = true;
  return true;
}
