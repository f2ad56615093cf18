// A stand-in PDF extractor for the tests of the binding: each export records its call
// and answers something the test can recognise.
#include <cstdint>
#include <map>
#include <string>

#include "commons/core/buffer.h"
#include "commons/exports.h"
#include "commons/objects.h"
#include "commons/pexobj.h"

namespace {
// Only setPdfData and pagecount append here, each entry ended by a semicolon, so a test can
// compare the order of calls and their arguments in one string.
std::string g_calls;
// Holds the text whose pointer libpex_importpage returns. The next import overwrites it, so a
// caller has to copy the answer first.
std::string g_page;
}  // namespace

extern "C" {

MORVIK_EXPORT const char* fakepex_calls() { return g_calls.c_str(); }

MORVIK_EXPORT void libpex_setPdfData(const char* name, std::uint64_t size, const void*) {
  g_calls += std::string("setPdfData ") + name + " " + std::to_string(size) + ";";
}

MORVIK_EXPORT std::int64_t libpex_pagecount(const char* name) {
  g_calls += std::string("pagecount ") + name + ";";
  return 7;
}

MORVIK_EXPORT float libpex_required_version() { return 1.6f; }

MORVIK_EXPORT const char* libpex_importpage(std::int64_t page, const char* name) {
  g_page = std::string(name) + "#" + std::to_string(page);
  return g_page.c_str();
}

// The unnamed third and fourth numbers are dropped: 1, 2, 3, 4, 5 with the flag set gives "t 1 2 5
// on" for the name "t".
MORVIK_EXPORT void libpex_use_template(const char* name, float a, TBuffer* buffer, float b, float, float, float e,
                                       bool flag) {
  const std::string text = std::string(name) + " " + std::to_string(static_cast<int>(a)) + " " +
                           std::to_string(static_cast<int>(b)) + " " + std::to_string(static_cast<int>(e)) +
                           (flag ? " on" : " off");
  buffer->addChars(text);
}

// The caller owns the returned buffer. The map walks in key order, so a=true, b=false gives
// "/a+/b-".
MORVIK_EXPORT TBuffer* libpex_get_xobject_dict(const std::map<std::string, bool>* names) {
  std::string text;
  for (const auto& [name, used] : *names) text += "/" + name + (used ? "+" : "-");
  return new TBuffer(text);
}

// Numbers run on from the one asked for first, one object per name.
MORVIK_EXPORT void libpex_setupImages(const std::map<std::string, bool>* names, TObjects* objects) {
  std::uint64_t n = objects->nextObjectNum(1);
  for (const auto& entry : *names) {
    TPEXObject* o = objects->addPEX(n++);
    const std::string body = "<< /From (" + entry.first + ") >>\n";
    o->pex().addChars(body);
  }
}

}  // extern "C"
