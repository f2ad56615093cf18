#pragma once
// What morvik reads of a document before the library does: whether it is a document,
// and the file its PDF gets in the output folder.
#include <string>

struct SDocumentHead {
  bool isDocument = false;  // well-formed, with the root element "document"
  // Not well-formed, though its first element is "document": a document with a fault,
  // which the library names when it reads it.
  bool isFaultyDocument = false;
  // The PDF's file name as the library gives it; "" when it cannot be told beforehand
  // (no "output" element, or one the library numbers itself).
  std::string pdfName;
};

// data: the document's bytes; fileName: its name without folder, as the library gets it.
SDocumentHead readDocumentHead(const std::string& data, const std::string& fileName);
