#pragma once
// The frames menu of the Format button: one item per "page", "toc" and "frame" element of
// the document, which the user may leave out of a run.
#include <string>
#include <vector>

enum class EFrameKind { Frame = 0, Page = 1, Toc = 2 };

struct SFrameItem {
  std::string caption;  // name, "#id", ".class" per class, " (desc)"
  EFrameKind kind;
  // The element's number among the "page", "toc" and "frame" elements from "output" on,
  // as the request counts them when it drops the unchecked ones; -1 when it comes before
  // "output" and so is never dropped.
  int element;
};

// From the root's first "page" (else "toc", else "frame") and its following "page",
// "toc" and "frame" siblings; nothing when the file does not parse.
std::vector<SFrameItem> g_frameItems(const std::string& sourceXml);
