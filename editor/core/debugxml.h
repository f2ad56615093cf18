#pragma once
// The XML a formatting request hands to the library: the document re-read, with the
// pages, tables of contents and frames that the frames menu leaves out removed.
#include <functional>
#include <string>
#include <vector>

struct SDebugXml {
  bool ok = false;          // xml holds the document to format
  bool hasOutput = false;   // the root has an "output" element
  std::string xml;          // UTF-8, as the XML writer wrote it
  std::string error;        // a parse or write error; "" when there was none
};

// checked(k): whether item k of the frames menu is checked; the k-th "page", "toc" or
// "frame" element from the "output" element on corresponds to item k. An empty function
// keeps every element. The file is read without network access and entities stay as
// they are.
SDebugXml g_makeDebugXml(const std::string& file, const std::function<bool(int item)>& checked);
