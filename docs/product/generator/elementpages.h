#pragma once
// The element pages of the elements manual, from the document schema and the element table.
#include <string>

// A template file: one topic per section of the schema, one topic per element in it, with
// its attributes, what it may hold, where it stands, the properties that style it and an
// example taken from the examples file (an element of the schema without one fails).
std::string g_elementPages(const std::string& schemaPath, const std::string& examplesPath);
