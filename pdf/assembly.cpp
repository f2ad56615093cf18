// The PDF file of a generated document: page objects with their content streams, the
// page tree, outline, shared resources, information and catalog, written in creation
// order with their offsets, then the cross-reference section and the trailer.
#include "pdf/assembly.h"

#include "commons/buildinfo.h"
#include "commons/consts.h"
#include "commons/core/buffer.h"
#include "commons/extgstateobj.h"
#include "commons/graphics/gradients.h"
#include "commons/indirectobj.h"
#include "commons/log.h"
#include "commons/numtext.h"
#include "commons/objects.h"
#include "commons/pdftext.h"
#include "commons/product.h"
#include "commons/strformat.h"
#include "css/documentstyle.h"
#include "pdf/bookmark.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/document.h"
#include "pdf/links.h"
#include "pdf/page.h"

namespace {

// A link box is this high, measured down from its top, whatever its line.
constexpr float kLinkHeight = 14.0f;

std::string num(std::uint64_t n) { return uintText(n); }
std::string fixed(float v, int decimals) { return finiteFixedText(v, decimals); }

// "[0.0 0.0 w h]"
std::string mediaBox(float width, float height) { return "[0.0 0.0 " + fixed(width, 3) + " " + fixed(height, 3) + "]"; }

// Opens a sub-dictionary of the resource dictionary; close() ends it.
struct SSubDict {
  // Collects one "/name object" line per resource: line("F", 3, 12) adds "/F3 12 0 R".
  std::string text = "<<\n";
  void line(const std::string& name, std::uint64_t number, std::uint64_t object) {
    text += "     /" + name + num(number) + " " + num(object) + " 0 R\n";
  }
  std::string close() { return text + "   >>"; }
};

}  // namespace

// An indirect reference: 7 gives "7 0 R". The generation number is always 0.
std::string oref(std::uint64_t n) { return num(n) + " 0 R"; }

std::string obref(std::uint64_t n) { return "[" + oref(n) + "]"; }

std::string pdfDate(const std::tm& t) {
  // tm_year counts from 1900 and tm_mon from 0, so 99 and 0 become "1999" and "01".
  return strFormat("(D:%04d%02d%02d%02d%02d%02d)", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                   t.tm_sec);
}

// Builds all objects first and writes them afterwards, since both the header's version and the
// references depend on the finished set-up. Pages come first, because their numbers are needed for
// link targets, and the catalog comes last, because the trailer finds it as the newest object.
bool TPDFDocument::make() {
  if (!objects_) objects_ = std::make_unique<TObjects>();
  if (!links_) links_ = std::make_unique<TLinks>();
  // Font numbers belong to one run and are collected anew by _setupResources.
  fontObjects_.clear();
  _setupPages();
  if (bookmarks_ && bookmarks_->hasEntries()) {
    // Numbers 1 and 2 are spoken for: the page tree and the resource dictionary are added under
    // them and referred to as such.
    std::uint64_t n = objects_->nextObjectNum(3);
    bookmarks_->setObjectNumbers(n);
    bookmarks_->setObjects(*objects_, *this);
  }
  _setupResources();
  _setupInfo();
  _setupCatalog();

  // The header comes after the set-up, which may raise the version.
  addChars("%PDF-" + fixed(pdfVersion_, 1) + "\n");
  const std::vector<std::uint64_t> order = objects_->order();
  // Gathered in writing order and handed over before the loop below asks any object for its text.
  std::vector<TIndirectObject*> streams;
  for (std::uint64_t n : order)
    if (auto* object = dynamic_cast<TIndirectObject*>(objects_->get(n))) streams.push_back(object);
  compressStreamsAhead(streams);
  for (std::uint64_t n : order) {
    TBaseObject* object = objects_->get(n);
    if (!object) continue;
    // Recorded before the object's bytes are added, so that it is the position of its first byte,
    // which the cross-reference section has to list.
    object->offset(size());
    std::unique_ptr<TMemory> text = object->toPDF();
    addBytes(text->pointChunk(0, 0));
  }
  // Taken before the section is added, because startxref must point to its beginning.
  const std::uint64_t xrefOffset = size();
  addChars(objects_->xref());
  _setupTrailer(xrefOffset);
  return true;
}

void TPDFDocument::_setupPages() {
  const std::uint32_t count = static_cast<std::uint32_t>(pages_.size());
  // Pages and their contents alternate, so every page's number is known before it is
  // made and a link may point to a later page.
  const std::uint64_t first = objects_->nextObjectNum(3);
  const ColorSpace space = docStyle_ ? docStyle_->colorSpace() : ColorSpace::Auto;
  std::string kids;
  for (std::uint32_t i = 1; i <= count; ++i) {
    SPage& page = *pages_[i - 1];
    // If first is 3, page 1 gets 3 and its contents 4, page 2 gets 5 and 6. All pages are numbered
    // in this separate loop because _annots below may need the number of a page not yet made.
    page.objectNumber = first + 2 * static_cast<std::uint64_t>(i - 1);
  }
  for (std::uint32_t i = 1; i <= count; ++i) {
    SPage& page = *pages_[i - 1];
    TIndirectObject* object = objects_->add(page.objectNumber);
    object->comment(strFormat("Page %u", i));
    object->args({"Type", "Page"});
    object->args("Parent").value = oref(1);
    object->args("MediaBox").value = mediaBox(page.mediaWidth, page.mediaHeight);
    object->args("Resources").value = oref(2);
    if (!links_->getLinksAt(i).empty()) object->args("Annots").value = _annots(i, page.height);
    // Transparency groups came with PDF 1.4, so pages of a 1.3 document get none.
    if (pdfVersion_ > 1.3f)
      object->args("Group").value = "<</Type /Group /S /Transparency /CS /" + colorSpace2Device(space) + ">>";
    object->args("Contents").value = oref(page.objectNumber + 1);

    // The page above refers to its contents as its own number plus 1, so this object must directly
    // follow the page; adding another one in between would break the reference.
    TIndirectObject* contents = objects_->add(0);
    contents->comment(strFormat("Contents of page %u", i));
    // A page left undrawn (the time limit ran out) still needs a stream: an empty one
    // would be no stream at all, so it gets a single line feed.
    if (page.content && page.content->size() > 0) {
      contents->setStream(page.content.get(), "");
    } else {
      const TMemory blank(std::string_view("\n"));
      contents->setStream(&blank, "");
    }
    // The page gives up its drawn bytes here, so whatever needs them has to run earlier.
    page.content.reset();
    if (!kids.empty()) kids += ' ';
    kids += oref(page.objectNumber);
  }

  // Added after the loop, once the list of kids is complete, though the pages have already named
  // it as parent 1. Its MediaBox is the inherited default, which each page overrides with its own.
  TIndirectObject* tree = objects_->add(1);
  tree->comment("Root");
  tree->args({"Type", "Pages"});
  tree->args("Kids").value = "[" + kids + "]";
  tree->args("Count").value = num(count);
  tree->args("MediaBox").value = mediaBox(defaultPageWidth_, defaultPageHeight_);
}

// Builds the link annotations of one page, whose number counts from 1. Boxes and destinations are
// measured from the top of the page while PDF counts from the bottom, so each vertical position is
// subtracted from the page height.
std::string TPDFDocument::_annots(std::uint32_t pageNumber, float height) {
  const bool visible = docStyle_ && docStyle_->debugShowLinkRectangles();
  const char* border = visible ? " /Border [0.5 0.5 0.5] " : " /Border [0 0 0] ";
  std::string text = "[";
  for (const SLinkObject& link : links_->getLinksAt(pageNumber)) {
    // A link without a usable target is logged and left out. The last comparison is true only for
    // a position that is not a number.
    const SLinkDestination to = links_->getDestination(link.reference);
    // A page beyond the last one would point the link at some other object.
    if (to.page == 0 || to.page > pages_.size() || to.position != to.position) {
      g_logExclamation(log(), "Can not find link destination by reference '%s'", link.reference);
      continue;
    }
    const SPage& target = *pages_[to.page - 1];
    const SBoundsBox& box = link.box;
    // With a page height of 842 and a top of 100 the box runs from 742.00 down to 728.00. The
    // destination uses the height of the target page, which may differ from this one, and null
    // keeps the reader's zoom.
    text += "<</Type /Annot /Subtype /Link /Rect [" + fixed(box.left, 2) + " " + fixed(height - box.top, 2) + " " +
            fixed(box.right, 2) + " " + fixed(height - box.top - kLinkHeight, 2) + "]" + border + "/Dest [" +
            oref(target.objectNumber) + " /XYZ 0 " + fixed(target.height - to.position, 2) + " null]>>";
  }
  return text + "]";
}

// Gives the shared resources their objects before the dictionary is built, since that only looks
// up numbers and would otherwise find none.
void TPDFDocument::_setupResources() {
  for (TBaseObject* space : objects_->getListByObjectType(ObjectType::ColorSpace)) objects_->add(space);
  _setupFormObjects();
  _setupImages();
  // Stored by font key and not by style key, so styles with the same font key share one entry in
  // the dictionary.
  for (const auto& [styleKey, font] : fonts_.byStyleKey())
    fontObjects_[font->fontKey()] = font->objSpecs(*objects_);
  for (TBaseObject* state : objects_->getListByObjectType(ObjectType::ExtGState)) objects_->add(state);
  _setupShaders();
  _setupResourceDict();
}

// Builds object 2, the one resource dictionary that every page refers to. A category is added only
// when it has something to list. The names have to match those used in the content streams, so a
// change of prefix or numbering here must be made there as well.
void TPDFDocument::_setupResourceDict() {
  TIndirectObject* dict = objects_->add(2);
  dict->comment("Resource dictionary");
  dict->args("ProcSet").value = "[/PDF /Text /ImageB /ImageC /ImageI]";
  if (!fontObjects_.empty()) {
    SSubDict fonts;
    for (const auto& [key, object] : fontObjects_) fonts.line("F", static_cast<std::uint64_t>(key), object);
    dict->args("Font").value = fonts.close();
  }
  const TObjects::TList& spaces = objects_->getListByObjectType(ObjectType::ColorSpace);
  if (!spaces.empty()) {
    SSubDict list;
    // Named by position from 1: a first colour space with object number 12 becomes "/CS1 12 0 R".
    // Reordering the list would rename the entries.
    for (std::size_t i = 0; i < spaces.size(); ++i) list.line("CS", i + 1, spaces[i]->num());
    dict->args("ColorSpace").value = list.close();
  }
  const TObjects::TList& states = objects_->getListByObjectType(ObjectType::ExtGState);
  if (!states.empty()) {
    SSubDict list;
    for (std::size_t i = 0; i < states.size(); ++i) {
      // The kind is checked before the cast, since the list holds base pointers; 0 stands for a
      // state without such a number.
      const std::uint64_t tgs = states[i]->kind() == ObjectKind::ExtGState
                                    ? static_cast<const TExtGStateObject*>(states[i])->tgs()
                                    : 0;
      // The position counts every state, including those named TGS: a state with tgs 5 followed by
      // a plain one gives /TGS5 and /GS2, not /GS1.
      if (tgs != 0) list.line("TGS", tgs, states[i]->num());
      else if (states[i]->num() != 0) list.line("GS", i + 1, states[i]->num());
    }
    dict->args("ExtGState").value = list.close();
  }
  if (gradients_ && gradients_->hasItems()) {
    SSubDict list;
    // Gradients may exist without one having a shading object; the flag then prevents an empty
    // Shading entry.
    bool any = false;
    for (std::size_t i = 0; i < gradients_->count(); ++i)
      if (const std::uint64_t shading = gradients_->items()[i].shadingNum; shading != 0) {
        list.line("Sh", i + 1, shading);
        any = true;
      }
    if (any) dict->args("Shading").value = list.close();
  }
  if (!imageMap_.empty() || !formMap_.empty()) {
    SSubDict list;
    for (const auto& [source, number] : imageMap_)
      if (auto it = imageObjects_.find(source); it != imageObjects_.end() && it->second != 0)
        list.line("I", number, it->second);
    for (const auto& [source, number] : formMap_)
      if (auto it = formObjects_.find(source); it != formObjects_.end() && it->second != 0)
        list.line("FO", number, it->second);
    dict->args("XObject").value = list.close();
  }
}

void TPDFDocument::_setupInfo() {
  // Kept in a member because the trailer needs its number later.
  info_ = objects_->add(0);
  info_->comment("Info");
  info_->args("Producer").value = strFormat("(%s %s - [Build: %s - %s %s])", g_mainProductName(), g_productName(),
                                            MORVIK_BUILD, MORVIK_BUILD_DATE, MORVIK_BUILD_TIME);
  const std::pair<const char*, std::string> texts[] = {
      {"Title", title()}, {"Creator", creator()}, {"Subject", subject()}, {"Author", author()}, {"Keywords", keywords()}};
  for (const auto& [name, text] : texts)
    if (!text.empty()) info_->args(name).raw = escaped(text).to_string();
  // One reading of the clock serves both dates, so they are equal.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string date = pdfDate(local);
  info_->args("CreationDate").value = date;
  info_->args("ModDate").value = date;
}

// Must stay the last object added: the trailer takes the current object number as /Root.
void TPDFDocument::_setupCatalog() {
  TIndirectObject* catalog = objects_->add(0);
  catalog->comment("Catalog");
  catalog->args({"Type", "Catalog"});
  catalog->args("Pages").value = oref(1);
  if (bookmarks_ && bookmarks_->hasEntries()) {
    catalog->args("Outlines").value = oref(bookmarks_->objectNumber);
    catalog->args({"PageMode", "UseOutlines"});
  }
}

void TPDFDocument::_setupTrailer(std::uint64_t xrefOffset) {
  // Relies on the catalog being the newest object, while the information object is found through
  // info_.
  std::string text = "trailer\n<<\n/Size " + num(objects_->xrefSize()) + "\n/Root " + oref(objects_->curNum()) +
                     "\n/Info " + oref(info_->num()) + "\n>>\nstartxref\n" + num(xrefOffset) + "\n%%EOF\n";
  addChars(text);
}
