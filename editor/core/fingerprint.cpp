/*
 * Makes the MD5 texts by which a document's changes are noticed, lowered so that plain string
 * comparison works; "ab", "c" and "a", "bc" give the same fingerprint.
 */
#include "editor/core/fingerprint.h"

#include "commons/files.h"
#include "commons/textutil.h"

std::string g_textsFingerprint(const std::vector<std::string_view>& texts) {
  std::size_t size = 0;
  for (std::string_view t : texts) size += t.size();
  std::string joined;
  joined.reserve(size);
  for (std::string_view t : texts) joined += t;
  return asciiLower(md5(joined));
}

std::string g_fileFingerprint(const std::string& path) { return asciiLower(md5OfFile(path)); }
