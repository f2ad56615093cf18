#pragma once
// The library's log lines as morvik shows them: information only on request, the line
// that ended a failed document as one error, without the tails meant for the log file,
// and the time limit's lines saying how to lift it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SShownLine {
  enum Kind { Info, Warning, Error, Plain } kind = Plain;
  std::string text;
  bool operator==(const SShownLine&) const = default;
};

class TLibraryLines {
public:
  // hint: what follows a time limit's line, saying how to lift the limit.
  explicit TLibraryLines(std::string hint = "; lift it with -t SECONDS, or -t 0 for no limit")
      : hint_(std::move(hint)) {}
  // A new document begins: what was learnt about the last one is forgotten. sheets:
  // the style sheets the library looks for itself, named when it cannot load one.
  void startDocument(std::vector<std::string> sheets = {});
  // One line as the library printed it ("[time] " + mark + text); answers the lines to
  // show now. The last warning is held back until the next line or the end, since the
  // one that ends a failed document is its error.
  std::vector<SShownLine> take(std::string_view raw);
  // The library answered: answers what was held back.
  std::vector<SShownLine> finish(bool succeeded);

  // The time limit ran out while the pages were drawn and left some blank: the PDF lacks pages.
  bool drawingOutOfTime() const { return drawingOutOfTime_; }
  // The time limit ran out while images were converted: the later ones keep their colours.
  bool convertingOutOfTime() const { return convertingOutOfTime_; }

private:
  std::vector<SShownLine> release();

  bool held_ = false;
  std::string heldText_;
  bool heldIsLoadFailure_ = false;  // "Could not load XML document": its cause may follow
  bool fatalKnown_ = false;         // a line that surely ends the document was seen
  std::string fatal_;
  bool catalogueSaid_ = false;      // across documents: said once per run
  bool drawingOutOfTime_ = false;
  bool convertingOutOfTime_ = false;
  std::vector<std::string> sheets_;
  std::string hint_;
};
