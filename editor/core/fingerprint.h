#pragma once
// Change fingerprints of a document: MD5 in lower-case hexadecimal, "" for none.
#include <string>
#include <string_view>
#include <vector>

// One document's fingerprints from its last formatting.
struct TMD5FileCheck {
  std::string Document;  // the key: the document's full path
  std::string PdfMd5;
  std::string XmlMd5;
  std::string CssMd5;
};

// MD5 of the texts one after another, as if joined.
std::string g_textsFingerprint(const std::vector<std::string_view>& texts);
// MD5 of a file's bytes, read in blocks; "" when it cannot be read.
std::string g_fileFingerprint(const std::string& path);
