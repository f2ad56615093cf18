#pragma once
// The manual as the build formats it: its template elements that name a fragment made by
// the build are replaced by the fragment's content. Topics brought in by a template are
// neither numbered nor in the outline nor found by a select path, so the fragments, which
// are mostly topics, are placed in the document itself.
#include <string>

// Replaces every <template src="NAME"/> for which the folder holds NAME by the children
// of NAME's root; fails when a fragment cannot be read.
void g_spliceFragments(const std::string& document, const std::string& fragmentFolder, const std::string& output);

// A template file showing a text file line by line as code.
std::string g_listingFragment(const std::string& sourcePath);
