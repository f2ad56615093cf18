#pragma once
// Choosing documents by hash tags: the tags wanted against the "tags" element of each
// document.
#include <optional>
#include <string>
#include <vector>

using TagList = std::vector<std::string>;

// The blank-separated parts that begin with "#", in order; with addHash a part without
// "#" gets one in front first. None for an empty text.
std::optional<TagList> g_splitTags(const std::string& text, bool addHash);
// True for no document tags; false as soon as one is "#todo"; else every wanted tag
// found (and-mode) or at least one (or-mode); no wanted tags match everything.
bool g_tagsMatch(const std::optional<TagList>& wanted, const std::optional<TagList>& tags, bool andMode);
// The file is a "document" with a named "output"; its "tags" text decides, and without
// one it is chosen only when no tags are wanted.
bool g_documentMatchesTags(const std::string& file, const std::string& hashTags, bool andMode);
