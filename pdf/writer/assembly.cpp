// The PDF file of a generated document: page objects with their content streams, the
// page tree, outline, shared resources, information and catalog, written in creation
// order with their offsets, then the cross-reference section and the trailer.
#include "pdf/writer/assembly.h"

#include "commons/buildinfo.h"
#include "commons/consts.h"
#include "commons/core/buffer.h"
#include "commons/extgstateobj.h"
#include "commons/graphics/gradients.h"
#include "commons/indirectobj.h"
#include "commons/log.h"
#include "commons/numtext.h"
#include "commons/objects.h"
#include "commons/errors.h"
#include "commons/platform.h"
#include "commons/pdftext.h"
#include "commons/product.h"
#include "commons/strformat.h"
#include "css/documentstyle.h"
#include "pdf/document/bookmark.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/document/document.h"
#include "pdf/document/links.h"
#include "pdf/production/page.h"
#include "pdf/writer/streampacker.h"

namespace {

// A link box is this high, measured down from its top, whatever its line.
constexpr float kLinkHeight = 14.0f;

std::string num(std::uint64_t n) { return uintText(n); }
std::string fixed(float v, int decimals) { return finiteFixedText(v, decimals); }

// "[0.0 0.0 w h]"
std::string mediaBox(float width, float height) { return "[0.0 0.0 " + fixed(width, 3) + " " + fixed(height, 3) + "]"; }

// Opens a sub-dictionary of the resource dictionary; close() ends it.
struct SSubDict {
  std::string text = "<<\n";
  // Name "F", number 3 and object 12 give "/F3 12 0 R".
  void line(const std::string& name, std::uint64_t number, std::uint64_t object) {
    text += "     /" + name + num(number) + " " + num(object) + " 0 R\n";
  }
  std::string close() { return text + "   >>"; }
};

}  // namespace

// A reference to an object of generation 0: 12 gives "12 0 R".
std::string oref(std::uint64_t n) { return num(n) + " 0 R"; }

std::string obref(std::uint64_t n) { return "[" + oref(n) + "]"; }

// tm counts years from 1900 and months from 0, so 124 and 0 give "202401". The parentheses are
// part of the result, and no time zone is written.
std::string pdfDate(const std::tm& t) {
  return strFormat("(D:%04d%02d%02d%02d%02d%02d)", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                   t.tm_sec);
}

// The order of the set-up matters: pages take their numbers first, the resource dictionary needs
// the numbers of its fonts, images and states, and the catalog comes last because the trailer
// names the current object number as the root.
bool TPDFDocument::make() {
  if (!objects_) objects_ = std::make_unique<TObjects>();
  if (!links_) links_ = std::make_unique<TLinks>();
  fontObjects_.clear();
  _setupPages();
  if (bookmarks_ && bookmarks_->hasEntries()) {
    // Numbers 1 and 2 belong to the page tree and the resource dictionary, which are added later
    // under those fixed numbers.
    std::uint64_t n = objects_->nextObjectNum(3);
    bookmarks_->setObjectNumbers(n);
    bookmarks_->setObjects(*objects_, *this);
  }
  _setupResources();
  _setupInfo();
  _setupCatalog();

  // The header comes after the set-up, which may raise the version.
  _finishHeader();
  const std::vector<std::uint64_t> order = objects_->order();
  std::vector<TIndirectObject*> streams;
  // Pages already written while the document was drawn are passed over here and in the writing
  // loop below.
  for (std::uint64_t n : order)
    if (auto* object = dynamic_cast<TIndirectObject*>(objects_->get(n)); object && !object->written())
      streams.push_back(object);
  // Handed over together before the loop, which has to go one object at a time: an offset is known
  // only once the objects before it are out.
  compressStreamsAhead(streams);
  for (std::uint64_t n : order) {
    TBaseObject* object = objects_->get(n);
    if (object && !object->written()) _writeObject(object);
  }
  // Taken before the cross-reference section is emitted, since startxref must give the position of
  // its first byte.
  const std::uint64_t xrefOffset = fileSize();
  _emit(objects_->xref());
  _setupTrailer(xrefOffset);
  return true;
}

// Must be called before anything is emitted. On false no file is set, an earlier one included, and
// output goes to the memory buffer.
bool TPDFDocument::writeTo(const std::string& path) {
  file_.reset();
  if (path.empty()) return false;
  // Bytes already made stay where they are: the file takes over from an empty buffer only.
  if (size() != 0 || !header_.empty()) return false;
  auto file = std::make_unique<TReplacingFile>(path);
  if (!file->opened()) return false;
  file_ = std::move(file);
  return true;
}

// Object offsets and startxref are taken from this, so it must count every byte emitted so far,
// header included.
std::uint64_t TPDFDocument::fileSize() const { return file_ ? file_->size() : size(); }

void TPDFDocument::_emit(std::string_view bytes) {
  if (file_) file_->write(bytes);
  else if (!addBytes(bytes)) throw std::bad_alloc();
}

// The header goes out before the offset is read; otherwise the first object would be recorded at
// 0, where the header stands. Marking the object as written keeps make() from emitting it again.
void TPDFDocument::_writeObject(TBaseObject* object) {
  if (header_.empty()) _writeHeader();
  const std::uint64_t at = fileSize();
  object->offset(at);
  const std::unique_ptr<TMemory> text = object->toPDF();
  _emit(text->view());
  object->markWritten(at);
}

void TPDFDocument::_writeHeader() {
  // One decimal gives 1.4 as "%PDF-1.4" and a line feed, nine bytes.
  header_ = "%PDF-" + fixed(pdfVersion_, 1) + "\n";
  _emit(header_);
}

// Pages may have gone out during drawing, with the header of that moment before them. A version
// raised since then is patched in place: going from 1.3 to 1.4 keeps nine bytes, so the recorded
// offsets stay valid.
void TPDFDocument::_finishHeader() {
  if (header_.empty()) {
    _writeHeader();
    return;
  }
  const std::string header = "%PDF-" + fixed(pdfVersion_, 1) + "\n";
  if (header == header_) return;
  // A version of another length would move every object written: never the case for
  // the versions a file can have, so the file is refused rather than written wrong.
  if (header.size() != header_.size())
    throw TException("The PDF version " + fixed(pdfVersion_, 1) + " does not fit the file's header");
  if (file_) file_->writeAt(0, header);
  else std::copy(header.begin(), header.end(), reinterpret_cast<char*>(ptr()));
  header_ = header;
}

// Numbers the pages, then lets their contents go out. The flag must be set before
// _writeDrawnPages, which otherwise only collects streams. A second call does nothing.
void TPDFDocument::pagesFinal() {
  if (pagesFinal_) return;
  if (!objects_) objects_ = std::make_unique<TObjects>();
  if (!links_) links_ = std::make_unique<TLinks>();
  _numberPages();
  pagesFinal_ = true;
  _writeDrawnPages(false);
}

void TPDFDocument::_numberPages() {
  // Pages and their contents alternate, so every page's number is known before it is
  // written and a link may point to a later page.
  if (pagesNumbered_ == 0) firstPageObject_ = objects_->nextObjectNum(3);
  // With 3 as the first number, pages take 3, 5, 7 and their contents 4, 6, 8. Counting goes on
  // from pagesNumbered_, so a later call numbers just the pages added since.
  for (; pagesNumbered_ < pages_.size(); ++pagesNumbered_)
    pages_[pagesNumbered_]->objectNumber = firstPageObject_ + 2 * static_cast<std::uint64_t>(pagesNumbered_);
}

void TPDFDocument::pageDrawn(SPage& page) {
  // In memory the whole file is kept anyway: the pages stay as drawn until make.
  if (file_) _pack(page);
}

// Passes a drawn page's content on for compression, or queues a line feed for a blank one, then
// writes whatever pages are ready.
void TPDFDocument::_pack(SPage& page) {
  // Page numbers count from 1. A page that is not the very object in its slot is ignored, as is
  // one already written or with contents waiting.
  if (page.pageNumber == 0 || page.pageNumber > pages_.size() || pages_[page.pageNumber - 1].get() != &page) return;
  if (page.pageNumber <= pagesWritten_ || drawnContents_.count(page.pageNumber)) return;
  if (!page.content || page.content->size() == 0) {
    // A page that drew nothing gets its single line feed now, so the pages after it
    // need not wait for it.
    auto blank = std::make_unique<TIndirectObject>(0, "");
    const TMemory lineFeed(std::string_view("\n"));
    blank->setStream(&lineFeed, "");
    drawnContents_[page.pageNumber] = std::move(blank);
    _writeDrawnPages(false);
    return;
  }
  if (!packer_) packer_ = std::make_unique<TStreamPacker>(TStreamPacker::defaultWorkers());
  // The content moves out, so from here on the page itself looks as if it had drawn nothing.
  packer_->put(std::move(page.content));
  // Streams taken from the packer are matched with the front of this queue, so numbers must be
  // queued in the order the streams are put.
  packing_.push_back(page.pageNumber);
  _writeDrawnPages(false);
  // A few streams wait at most: drawing never runs far ahead of the compression.
  while (packing_.size() > packer_->mostWaiting()) {
    // Waits for the oldest stream, so drawing pauses here until the queue is back within the
    // packer's limit.
    drawnContents_[packing_.front()] = packer_->take(true);
    packing_.pop_front();
    _writeDrawnPages(false);
  }
}

// Collects compressed streams, then writes the pages whose turn has come. With wait the packer is
// emptied; without it collecting stops at the first stream not ready yet.
void TPDFDocument::_writeDrawnPages(bool wait) {
  while (packer_ && !packing_.empty()) {
    std::unique_ptr<TIndirectObject> contents = packer_->take(wait);
    if (!contents) break;
    drawnContents_[packing_.front()] = std::move(contents);
    packing_.pop_front();
  }
  // Before the pages are final their object numbers are not settled, and a link could not name its
  // target page.
  if (!pagesFinal_) return;
  // Pages go out strictly in page order: with 1 and 3 ready, 1 is written and 3 stays until 2 has
  // been.
  for (auto it = drawnContents_.begin(); it != drawnContents_.end() && it->first == pagesWritten_ + 1;
       it = drawnContents_.begin()) {
    std::unique_ptr<TIndirectObject> contents = std::move(it->second);
    // Erasing ends the iterator, hence the fresh begin() in the loop's step.
    drawnContents_.erase(it);
    _writePage(pagesWritten_ + 1, std::move(contents));
  }
}

// Writes page i (from 1) and its contents as two neighbouring objects. Null contents are made here
// from what the page drew, uncompressed by the packer.
void TPDFDocument::_writePage(std::uint32_t i, std::unique_ptr<TIndirectObject> contents) {
  SPage& page = *pages_[i - 1];
  const ColorSpace space = docStyle_ ? docStyle_->colorSpace() : ColorSpace::Auto;
  TIndirectObject* object = objects_->add(page.objectNumber);
  object->comment(strFormat("Page %u", i));
  object->args({"Type", "Page"});
  // Object 1, like the resource dictionary 2 below, is referred to before it exists; a PDF reader
  // finds both through the cross-reference section.
  object->args("Parent").value = oref(1);
  object->args("MediaBox").value = mediaBox(page.mediaWidth, page.mediaHeight);
  object->args("Resources").value = oref(2);
  if (!links_->getLinksAt(i).empty()) object->args("Annots").value = _annots(i, page.height);
  // The version only rises from its default: the group is there whatever the set-up adds.
  if (pdfVersion_ > 1.3f)
    object->args("Group").value = "<</Type /Group /S /Transparency /CS /" + colorSpace2Device(space) + ">>";
  // Holds only if the contents are the next object added after the page, so nothing may be added
  // to objects_ between the two.
  object->args("Contents").value = oref(page.objectNumber + 1);

  if (!contents) {
    contents = std::make_unique<TIndirectObject>(0, "");
    // A page left undrawn (the time limit ran out) still needs a stream: an empty one
    // would be no stream at all, so it gets a single line feed.
    if (page.content && page.content->size() > 0) {
      contents->setStream(page.content.get(), "");
    } else {
      const TMemory blank(std::string_view("\n"));
      contents->setStream(&blank, "");
    }
  }
  page.content.reset();
  contents->comment(strFormat("Contents of page %u", i));
  // The pointer is taken before ownership passes to objects_, as contents is null after the move.
  TIndirectObject* stream = contents.get();
  objects_->add(std::move(contents));
  _writeObject(object);
  _writeObject(stream);
  pagesWritten_ = i;
}

// Brings out every page still unwritten, then builds the page tree as object 1.
void TPDFDocument::_setupPages() {
  pagesFinal();
  _numberPages();  // pages added after generation
  // A page whose content already went to the packer must not be packed again: _pack would take it
  // for a blank one.
  for (std::uint32_t i = pagesWritten_ + 1; i <= pages_.size(); ++i)
    if (pages_[i - 1]->content) _pack(*pages_[i - 1]);
  // Waiting here leaves no stream in the packer, so the loop below finds all finished contents in
  // drawnContents_.
  _writeDrawnPages(true);
  // Fills the gaps that stopped the ordered writing: if page 2 was never drawn and 3 was, 2 is
  // written with a line feed and 3 follows with its own contents.
  for (std::uint32_t i = pagesWritten_ + 1; i <= pages_.size(); ++i) {
    std::unique_ptr<TIndirectObject> contents;
    if (auto it = drawnContents_.find(i); it != drawnContents_.end()) {
      contents = std::move(it->second);
      drawnContents_.erase(it);
    }
    _writePage(i, std::move(contents));
  }
  packer_.reset();

  std::string kids;
  for (const std::unique_ptr<SPage>& page : pages_) {
    if (!kids.empty()) kids += ' ';
    kids += oref(page->objectNumber);
  }
  TIndirectObject* tree = objects_->add(1);
  tree->comment("Root");
  tree->args({"Type", "Pages"});
  tree->args("Kids").value = "[" + kids + "]";
  tree->args("Count").value = num(static_cast<std::uint32_t>(pages_.size()));
  tree->args("MediaBox").value = mediaBox(defaultPageWidth_, defaultPageHeight_);
}

// PDF measures upwards from the bottom of the page while boxes are measured down from the top, so
// heights are flipped: on a page 842 high, a box with top 100 spans 742 down to 728.
std::string TPDFDocument::_annots(std::uint32_t pageNumber, float height) {
  const bool visible = docStyle_ && docStyle_->debugShowLinkRectangles();
  const char* border = visible ? " /Border [0.5 0.5 0.5] " : " /Border [0 0 0] ";
  std::string text = "[";
  for (const SLinkObject& link : links_->getLinksAt(pageNumber)) {
    const SLinkDestination to = links_->getDestination(link.reference);
    // A page beyond the last one would point the link at some other object.
    if (to.page == 0 || to.page > pages_.size() || to.position != to.position) {
      g_logExclamation(log(), "Can not find link destination by reference '%s'", link.reference);
      continue;
    }
    // The destination is flipped with the height of its own page, which may differ from that of
    // the page holding the link. The null in /XYZ keeps the reader's zoom.
    const SPage& target = *pages_[to.page - 1];
    const SBoundsBox& box = link.box;
    text += "<</Type /Annot /Subtype /Link /Rect [" + fixed(box.left, 2) + " " + fixed(height - box.top, 2) + " " +
            fixed(box.right, 2) + " " + fixed(height - box.top - kLinkHeight, 2) + "]" + border + "/Dest [" +
            oref(target.objectNumber) + " /XYZ 0 " + fixed(target.height - to.position, 2) + " null]>>";
  }
  return text + "]";
}

// The dictionary comes last because it lists the object numbers given to everything set up before
// it.
void TPDFDocument::_setupResources() {
  for (TBaseObject* space : objects_->getListByObjectType(ObjectType::ColorSpace)) objects_->add(space);
  _setupFormObjects();
  _setupImages();
  // Entries go by font key, so styles sharing a key share one name in the dictionary.
  for (const auto& [styleKey, font] : fonts_.byStyleKey())
    fontObjects_[font->fontKey()] = font->objSpecs(*objects_);
  for (TBaseObject* state : objects_->getListByObjectType(ObjectType::ExtGState)) objects_->add(state);
  _setupShaders();
  _setupResourceDict();
}

// Page contents reach shared objects by these names, so prefixes and numbers must match what the
// drawing code writes. Kinds without objects get no entry, apart from the procedure sets.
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
    // Names count from 1 in list order: the first colour space is /CS1.
    for (std::size_t i = 0; i < spaces.size(); ++i) list.line("CS", i + 1, spaces[i]->num());
    dict->args("ColorSpace").value = list.close();
  }
  const TObjects::TList& states = objects_->getListByObjectType(ObjectType::ExtGState);
  if (!states.empty()) {
    SSubDict list;
    for (std::size_t i = 0; i < states.size(); ++i) {
      // The kind is checked before the cast; other states count as 0. A state with its own number
      // is named by it, the rest by their place in the whole list: a plain state, one numbered 5
      // and another plain one give GS1, TGS5 and GS3.
      const std::uint64_t tgs = states[i]->kind() == ObjectKind::ExtGState
                                    ? static_cast<const TExtGStateObject*>(states[i])->tgs()
                                    : 0;
      if (tgs != 0) list.line("TGS", tgs, states[i]->num());
      else if (states[i]->num() != 0) list.line("GS", i + 1, states[i]->num());
    }
    dict->args("ExtGState").value = list.close();
  }
  if (gradients_ && gradients_->hasItems()) {
    SSubDict list;
    // Gradients without a shading object are skipped but keep their place in the count, so the
    // second is Sh2 even when the first is missing. If none has one, no entry is written.
    bool any = false;
    for (std::size_t i = 0; i < gradients_->count(); ++i)
      if (const std::uint64_t shading = gradients_->items()[i].shadingNum; shading != 0) {
        list.line("Sh", i + 1, shading);
        any = true;
      }
    if (any) dict->args("Shading").value = list.close();
  }
  // Images and forms share the XObject dictionary, and their prefixes keep equal numbers apart. A
  // source whose object was not made is left out.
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
  // Kept in a member because the trailer needs its number after everything else is written.
  info_ = objects_->add(0);
  info_->comment("Info");
  info_->args("Producer").value = strFormat("(%s %s - [Build: %s - %s %s])", g_mainProductName(), g_productName(),
                                            MORVIK_BUILD, MORVIK_BUILD_DATE, MORVIK_BUILD_TIME);
  const std::pair<const char*, std::string> texts[] = {
      {"Title", title()}, {"Creator", creator()}, {"Subject", subject()}, {"Author", author()}, {"Keywords", keywords()}};
  // An empty text leaves its key out of the dictionary.
  for (const auto& [name, text] : texts)
    if (!text.empty()) info_->args(name).raw = escaped(text).to_string();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Local time, read once so that both dates are the same.
  localtime_r(&now, &local);
  const std::string date = pdfDate(local);
  info_->args("CreationDate").value = date;
  info_->args("ModDate").value = date;
}

// Must stay the last object added: _setupTrailer takes the current object number as the root.
void TPDFDocument::_setupCatalog() {
  TIndirectObject* catalog = objects_->add(0);
  catalog->comment("Catalog");
  catalog->args({"Type", "Catalog"});
  catalog->args("Pages").value = oref(1);
  if (bookmarks_ && bookmarks_->hasEntries()) {
    // The outline got this number in make(), under the same condition as here.
    catalog->args("Outlines").value = oref(bookmarks_->objectNumber);
    catalog->args({"PageMode", "UseOutlines"});
  }
}

// The offset is that of the cross-reference section, not of the trailer. Needs the information
// object and the catalog to be set up already.
void TPDFDocument::_setupTrailer(std::uint64_t xrefOffset) {
  const std::string text = "trailer\n<<\n/Size " + num(objects_->xrefSize()) + "\n/Root " + oref(objects_->curNum()) +
                     "\n/Info " + oref(info_->num()) + "\n>>\nstartxref\n" + num(xrefOffset) + "\n%%EOF\n";
  _emit(text);
}
