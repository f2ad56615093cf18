#pragma once
// Small walkers over libxml2 trees, the selection of a package's documents by hash
// tags, and the schema validity error handler. libxml2 itself stays out of this header.
#include <map>
#include <string>
#include <vector>

#include "commons/exports.h"

struct _xmlNode;

// Copy of a libxml2 text (xmlChar*); "" for null.
std::string g_xmlGetText(const unsigned char* text);
// Attribute name -> value of an element, a later duplicate overwriting an earlier one.
std::map<std::string, std::string> g_xmlGetAttributes(_xmlNode* node);
// First child that is an element, or null.
_xmlNode* g_xmlGetFirstChild(_xmlNode* node);
// First child / next sibling: an element, or a non-blank text standing right there;
// blank text and comments are stepped over up to the next element; anything else ends.
_xmlNode* g_xmlGetChildNode(_xmlNode* node);
_xmlNode* g_xmlGetNextNode(_xmlNode* node);
// Value of the first attribute of exactly that name (an empty name finds an unnamed one).
std::string g_xmlGetAttrValue(_xmlNode* node, const std::string& name, const std::string& defaultValue);

// Bare names of the XML documents of a folder (ending in a separator) chosen by the
// hash tags of their "tags" element. anyTag true: at least one requested tag matches;
// false: every requested tag matches. "*" takes every XML file unread.
std::vector<std::string> g_getFilesByTags(bool anyTag, const std::string& tags, const std::string& folder);

// First line of the latest schema validity message reported on this thread.
extern thread_local std::string gs_lastSchemaError;

// libxml2's schema validity error callback; the context is ignored. It runs inside
// libxml2's C frames, so it never throws (a message that cannot be kept is dropped).
MORVIK_EXPORT void g_xmlCallbackSchemaError(void* context, const char* format, ...) noexcept
    __attribute__((format(printf, 2, 3)));
