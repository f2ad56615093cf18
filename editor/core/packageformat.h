#pragma once
// What the package formatting dialog decides without a window: the documents it lists,
// the tags and thread count it hands the command-line formatter, the ZIP name it
// proposes and its document counter.
#include <functional>
#include <string>
#include <vector>

using DocumentFilter = std::function<bool(const std::string& file, const std::string& hashTags, bool andMode)>;

// The file names of the ".xml" files directly in the folder (any letter case, sorted)
// that the filter accepts for the hash tags; none when the folder does not exist or
// cannot be read.
std::vector<std::string> g_packageDocuments(const std::string& folder, const std::string& hashTags, bool andMode,
                                            const DocumentFilter& accepts);

// Every non-empty blank-separated word of the filter text without one leading "#",
// each followed by a blank: "#a  b" gives "a b ".
std::string g_packageTagsArgument(const std::string& filterText);

// Where the thread bar goes for the configuration's "threads" text: "MAX" in any letter
// case gives the maximum, a run of digits that number (within 1..maximum), anything else
// leaves it at current.
int g_threadsBarPosition(const std::string& threadsText, int maximum, int current);

// The thread count a run is given: the configuration's text as it stands while it is
// used, else the bar's position.
std::string g_runThreads(bool useConfig, const std::string& configThreads, int barPosition);

// The ZIP name offered for a document: its name up to its last dot, plus ".zip".
std::string g_proposedZipName(const std::string& documentFileName);

// "checked/total".
std::string g_documentCounter(int checked, int total);
