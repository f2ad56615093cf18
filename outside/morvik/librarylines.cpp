/*
 * Turns the formatting library's raw log lines into the ones a user sees, and settles which of
 * them is the error that ended a document. The call order is startDocument, then take for each
 * line, then finish once the library has answered. A warning is kept back by one step, because its
 * rank depends on what follows: a later line lets it out as a warning, while a failed end may make
 * it the error. A line that is fatal by its wording is kept apart until finish. There is no lock
 * here, so callers on several threads must bring their own.
 */
#include "outside/morvik/librarylines.h"

#include <utility>

#include "commons/textutil.h"

namespace {

// The library's level marks after "[time] ".
constexpr std::string_view kInfoMark = ": ";
constexpr std::string_view kWarningMark = "! ";
constexpr std::string_view kErrorMark = "\xE2\x97\xBE ";

constexpr std::string_view kFailed = "Generating document failed: ";
constexpr std::string_view kTimeLimit = "The time limit (";
constexpr std::string_view kWhileMeasuring = "was exceeded during the production of Document";
constexpr std::string_view kWhileDrawing = "was exceeded during the generating of Document pages";
constexpr std::string_view kPagesBlankStart = "Pages ";
constexpr std::string_view kPagesBlankEnd = " were not drawn and stay blank";
constexpr std::string_view kWhileConverting = "was exceeded while converting images";
// This text and the next are compared whole, after the tails are cut, so they must match the
// library's wording to the letter, odd grammar included.
constexpr std::string_view kNoCatalogue = "File catalog.json doesn't exists";
constexpr std::string_view kNoStyle = "Failed to load CSS into the document";

bool hasPrefix(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool isLoadFailure(std::string_view s) {
  // 27 is the length of the phrase compared with; whatever follows it is ignored, and so is the
  // case of ASCII letters.
  return asciiLower(std::string(s.substr(0, 27))) == "could not load xml document";
}

// Tails that name the document for the log file, which the user already knows.
std::string withoutTails(std::string text) {
  // The tag goes first, so that a "]" before it becomes the last character for the test below. The
  // spaced form is tried first, or its space would stay behind. "Bad image document - [a.xml]
  // (LibPDF)" ends as "Bad image".
  for (std::string_view tag : {std::string_view(" (LibPDF)"), std::string_view("(LibPDF)")})
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag)) text.erase(at, tag.size());
  if (!text.empty() && text.back() == ']') {
    std::size_t open = text.rfind(" - [");
    if (open != std::string::npos) {
      std::size_t cut = open;
      constexpr std::string_view kDocument = " document";
      if (cut >= kDocument.size() && text.compare(cut - kDocument.size(), kDocument.size(), kDocument) == 0)
        cut -= kDocument.size();
      text.erase(cut);
    }
  }
  return text;
}

}  // namespace

// catalogueSaid_ is left alone on purpose: it lasts for the whole run.
void TLibraryLines::startDocument(std::vector<std::string> sheets) {
  sheets_ = std::move(sheets);
  held_ = false;
  heldText_.clear();
  heldIsLoadFailure_ = false;
  fatalKnown_ = false;
  fatal_.clear();
  drawingOutOfTime_ = false;
  convertingOutOfTime_ = false;
}

std::vector<SShownLine> TLibraryLines::release() {
  std::vector<SShownLine> out;
  // heldText_ counts only while held_ is set, so it need not be cleared here.
  if (held_) out.push_back({SShownLine::Warning, heldText_});
  held_ = false;
  heldIsLoadFailure_ = false;
  return out;
}

std::vector<SShownLine> TLibraryLines::take(std::string_view raw) {
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  if (raw.empty()) return {};
  std::string_view message = raw;
  if (message.front() == '[') {
    std::size_t close = message.find("] ");
    if (close != std::string_view::npos) message.remove_prefix(close + 2);
  }
  SShownLine::Kind kind = SShownLine::Plain;
  if (hasPrefix(message, kInfoMark)) {
    kind = SShownLine::Info;
    message.remove_prefix(kInfoMark.size());
  } else if (hasPrefix(message, kWarningMark)) {
    kind = SShownLine::Warning;
    message.remove_prefix(kWarningMark.size());
  } else if (hasPrefix(message, kErrorMark)) {
    kind = SShownLine::Error;
    message.remove_prefix(kErrorMark.size());
  }
  std::string text = withoutTails(std::string(message));

  // A line of another kind shows that the held warning did not end the document, so that warning
  // goes out first and the order is kept.
  if (kind != SShownLine::Warning) {
    std::vector<SShownLine> out = release();
    out.push_back({kind, text});
    return out;
  }
  if (text == kNoCatalogue) {
    // No catalogue is no fault: the standard fonts serve.
    if (catalogueSaid_) return {};
    catalogueSaid_ = true;
    std::vector<SShownLine> out = release();
    out.push_back({SShownLine::Info, "no fonts catalogue in the package or the home (resources/fonts/catalog.json): "
                                     "the standard fonts are used"});
    return out;
  }
  if (text == kNoStyle && !sheets_.empty()) {
    // The library does not say which: the ones it looked for are named.
    text += sheets_.size() == 1 ? ": the style sheet '" : ": one of the style sheets '";
    // Two sheets give "one of the style sheets 'a.css', 'b.css' cannot be read".
    for (std::size_t i = 0; i < sheets_.size(); ++i) text += (i ? "', '" : "") + sheets_[i];
    text += "' cannot be read";
  }
  // The time may run out as the last page is drawn: only pages left blank make the PDF incomplete.
  if (hasPrefix(text, kPagesBlankStart) && text.find(kPagesBlankEnd) != std::string::npos) drawingOutOfTime_ = true;
  if (hasPrefix(text, kTimeLimit) && text.find(kWhileDrawing) != std::string::npos) {
    text += hint_;
  } else if (hasPrefix(text, kTimeLimit) && text.find(kWhileConverting) != std::string::npos) {
    convertingOutOfTime_ = true;
    text += hint_;
  } else if (hasPrefix(text, kTimeLimit) && text.find(kWhileMeasuring) != std::string::npos) {
    text += hint_;
    std::vector<SShownLine> out = release();
    // The first fatal line wins; a later one is dropped.
    if (!fatalKnown_) {
      fatalKnown_ = true;
      fatal_ = text;
    }
    return out;
  }
  if (hasPrefix(text, kFailed)) {
    text.erase(0, kFailed.size());
    std::vector<SShownLine> out = release();
    if (!fatalKnown_) {
      fatalKnown_ = true;
      fatal_ = text;
    }
    return out;
  }
  // The order of these two tests matters: a cause may come before or after the load failure, and
  // either way the cause is what stays held.
  if (isLoadFailure(text) && held_ && !heldIsLoadFailure_) return {};  // the line held is its cause
  if (held_ && heldIsLoadFailure_) {
    // The line after "Could not load XML document" is its cause: that one is shown.
    held_ = false;
    heldIsLoadFailure_ = false;
  }
  std::vector<SShownLine> out = release();
  held_ = true;
  heldText_ = text;
  heldIsLoadFailure_ = isLoadFailure(text);
  return out;
}

// After a success even a fatal line is shown as a mere warning. After a failure the fatal line is
// the error, and without one the held warning takes its place. The out-of-time flags stay readable
// until the next startDocument.
std::vector<SShownLine> TLibraryLines::finish(bool succeeded) {
  std::vector<SShownLine> out;
  if (succeeded) {
    out = release();
    if (fatalKnown_) out.push_back({SShownLine::Warning, fatal_});
  } else if (fatalKnown_) {
    out = release();
    out.push_back({SShownLine::Error, fatal_});
  } else if (held_) {
    out.push_back({SShownLine::Error, heldText_});
    held_ = false;
  }
  fatalKnown_ = false;
  fatal_.clear();
  return out;
}
