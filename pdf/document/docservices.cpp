// The document-wide services that models, words and views call while the pages are
// measured and drawn: formats, number generators, list counters, searches by
// reference, hyphenators, image numbers and page lookups.
#include <cmath>
#include <cstdint>
#include <limits>

#include "commons/errors.h"
#include "commons/files.h"
#include "commons/formatting.h"
#include "commons/log.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "css/textstyles.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/hyphenation/hyphenator.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/production/page.h"

namespace {

// Narrows a counter worked out in 64 bits, holding it at the nearest limit instead of wrapping:
// 2147483647 + 1 stays 2147483647.
std::int32_t clampToInt32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace

// Rewrites the text in place. Without a style, a pattern or a readable number it returns early,
// and the caller keeps the text as it was.
void TPDFDocument::formatNumber(std::string& text, TTextStyle* style) {
  if (text.empty() || !style) return;
  const std::string pattern = style->formatNumber(true);
  if (pattern.empty()) return;
  const double value = SUnit::realNumber(text);
  if (std::isnan(value)) return;
  SNumberFormat format;
  format.decimalPoint = style->decimalPoint();
  format.thousandsSeparator = style->thousandsSeparator();
  format.pattern = pattern;
  format.zero = style->zero();
  format.value = value;
  try {
    text = numberFormatter(format);
  } catch (const TException& e) {
    // A pattern the formatter refuses leaves the number as written.
    g_logExclamation(log(), "%s", e.what());
  }
}

void TPDFDocument::formatDate(std::string& text, TTextStyle* style) {
  if (text.empty() || !style) return;
  const std::string pattern = style->formatDate();
  if (!pattern.empty()) text = dateFormatter(text, pattern);
}

void TPDFDocument::formatTime(std::string& text, TTextStyle* style) {
  if (text.empty() || !style) return;
  const std::string pattern = style->formatTime();
  if (!pattern.empty()) text = timeFormatter(text, pattern);
}

// Answers from the ids gathered while the files element was read, where the first file to claim an
// id keeps it. An empty id gives an empty name without a message, an unknown one is logged.
std::string TPDFDocument::getFileSrcNameByID(const std::string& id) {
  if (id.empty()) return {};
  auto it = fileIds_.find(id);
  if (it != fileIds_.end()) return it->second;
  g_logExclamation(log(), "No file found by ID '%s'", id);
  return {};
}

THyphenator* TPDFDocument::hyphenator(const std::string& language) {
  if (language.empty()) return nullptr;
  auto it = hyphenators_.find(language);
  // A remembered failure is a null entry, so this can return null as well.
  if (it != hyphenators_.end()) return it->second.get();
  auto made = std::make_unique<THyphenator>(language);
  // One that cannot hyphenate is not handed out; the language is remembered as missing,
  // so its patterns are looked for once per document.
  if (!made->initialize()) made.reset();
  // The document keeps ownership; callers get a plain pointer and must allow for null.
  return hyphenators_.emplace(language, std::move(made)).first->second.get();
}

// Only hits are remembered. A reference not found now is searched for again next time, so a
// generator in a frame added later can still be found.
TPDFObject* TPDFDocument::findNumberGeneratorByRef(const std::string& ref) {
  auto it = numberGenerators_.find(ref);
  if (it != numberGenerators_.end()) return it->second;
  for (const TPDFObjectPtr& f : frames_)
    if (TPDFObject* found = f->findNumberGeneratorByRef(ref)) {
      // The map holds a plain pointer into the frames' objects, so it has to be emptied whenever
      // the frames are dropped, as happens before a document is read a second time.
      numberGenerators_.emplace(ref, found);
      return found;
    }
  return nullptr;
}

// Searches only top-level objects tagged as frames, in document order, and the first match wins.
// Nothing is remembered between calls.
TPDFObject* TPDFDocument::findTitleByRef(const std::string& ref) {
  for (const TPDFObjectPtr& f : frames_) {
    if (f->tag() != Tag::Frame) continue;
    if (TPDFObject* found = f->findTitleByRef(ref)) return found;
  }
  return nullptr;
}

std::string TPDFDocument::getNextNumberGenerator(const std::string& ref, std::int32_t start, NumberGeneratorMode mode,
                                                 const std::string& id) {
  auto it = ngCounters_.find(ref);
  std::int32_t value = 0;
  switch (mode) {
    case NumberGeneratorMode::Inc:
      // The first use yields start itself, not start + 1: with start 5 the calls give 5, 6, 7. The
      // sum is made in 64 bits so that it cannot overflow before the clamp.
      value = it == ngCounters_.end() ? start : clampToInt32(static_cast<std::int64_t>(it->second) + 1);
      break;
    case NumberGeneratorMode::Dec:
      value = it == ngCounters_.end() ? start : clampToInt32(static_cast<std::int64_t>(it->second) - 1);
      break;
    default:
      // Any other mode sets the counter to 0 and leaves it existing, so a following Inc gives 1
      // whatever its start is.
      value = 0;
      break;
  }
  ngCounters_[ref] = value;
  if (!id.empty()) {
    // The first number stored under an id stays. A repeated id is only logged: the counter has
    // already moved and its number is still returned.
    if (ngIds_.count(id))
      g_logExclamation(log(), "ID '%s' is reserved by another NumberGenerator (ng) element", id);
    else
      ngIds_.emplace(id, value);
  }
  return std::to_string(value);
}

// Forms and other images are numbered separately, each from 1 in order of first request: after two
// images, a third new one gets 3 while the first form gets 1. The size serves as the next number
// only because entries are never removed singly.
std::uint64_t TPDFDocument::getImageObjectNum(const std::string& source) {
  std::map<std::string, std::uint64_t>& map = g_formImage(source) ? formMap_ : imageMap_;
  auto it = map.find(source);
  if (it != map.end()) return it->second;
  const std::uint64_t number = map.size() + 1;
  map.emplace(source, number);
  return number;
}

std::string TPDFDocument::getImage(const std::string& source) {
  if (source.empty() || !g_imageLib) return {};
  std::string name = source;
  switch (g_imageLib->checkBySource(name)) {
    case 1:
      return name;
    case -1:
      return {};
    default:
      return g_imageLib->load(name);
  }
}

// A key that already has a counter keeps its value; only after a reset does a new start take
// effect.
void TPDFDocument::initOLIndex(const std::string& key, std::int32_t start) { olIndexes_.try_emplace(key, start); }

std::int32_t TPDFDocument::currentOLIndex(const std::string& key) {
  auto it = olIndexes_.find(key);
  return it == olIndexes_.end() ? 0 : it->second;
}

// Hands out the current index and then advances: started at 3, two requests return 3 and 4 and
// leave 5, and one revert makes it 4 again. An unknown key gives 0 and creates no counter.
std::int32_t TPDFDocument::requestOLIndex(const std::string& key) {
  auto it = olIndexes_.find(key);
  if (it == olIndexes_.end()) return 0;
  const std::int32_t current = it->second;
  if (current < std::numeric_limits<std::int32_t>::max()) ++it->second;
  return current;
}

void TPDFDocument::revertOLIndex(const std::string& key) {
  auto it = olIndexes_.find(key);
  if (it != olIndexes_.end() && it->second > std::numeric_limits<std::int32_t>::min()) --it->second;
}

void TPDFDocument::resetOLIndex(const std::string& key) { olIndexes_.erase(key); }

// Page numbers count from 1. The 0 returned for a page that does not exist is what the outline
// writer tests to leave out a destination.
std::uint64_t TPDFDocument::getPageObjectNumber(std::uint32_t pageNumber) {
  if (pageNumber == 0) {
    g_logExclamation(log(), "Invalid page number 0 for resoling page object");
    return 0;
  }
  if (pageNumber > pages_.size()) {
    g_logExclamation(log(), "Cant resolve page object for page number %u", pageNumber);
    return 0;
  }
  return pages_[pageNumber - 1]->objectNumber;
}

// A height of 0 stands for a page that was not found, so callers should check the page by its
// object number first.
float TPDFDocument::getPageHeightWithPageNumber(std::uint32_t pageNumber) {
  if (pageNumber == 0) {
    g_logExclamation(log(), "Invalid page number 0 for resoling page height");
    return 0.0f;
  }
  if (pageNumber > pages_.size()) {
    g_logExclamation(log(), "Cant resolve page height for page number %u", pageNumber);
    return 0.0f;
  }
  return pages_[pageNumber - 1]->height;
}

void TPDFDocument::setImportHash(const std::string& text) { importSet_.try_emplace(text, true); }

std::string TPDFDocument::customDevices(const std::string& name) {
  auto it = customDevices_.find(name);
  return it == customDevices_.end() ? std::string() : it->second;
}

// Takes ownership. The order of the calls sets the page numbers used by the lookups above, and a
// null page is dropped without using up a number.
void TPDFDocument::addPage(std::unique_ptr<SPage> page) {
  if (page) pages_.push_back(std::move(page));
}
