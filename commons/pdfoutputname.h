#pragma once
// The names the formatting library gives a document's output, shared with the
// command-line formatter, which must tell beforehand which PDF a document writes.
#include <string>

// The output name of a document from its "output" element's "name" text (given "$"
// when the attribute is missing): "$" is the document's file name, anything else loses
// its extension; date variables are replaced. "" for an empty text, which the library
// numbers itself.
std::string g_documentOutputName(const std::string& given, const std::string& documentFileName);

// The file the library writes into the output folder for an output name: its last path
// component (a folder part must not move the file out of the output folder), "out"
// when that is no safe file name, with ".pdf".
std::string g_outputPdfFileName(const std::string& outputName);
