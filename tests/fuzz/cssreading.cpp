// Style-sheet reading and the cascade. The input is a sheet and up to three sheets it may
// import, separated by 0x01 bytes; they are written as a.css, b.css and c.css in a folder
// of the fuzzer's own. The sheet is minimised, its imports expanded (and listed), the
// result parsed and the rules matched against a small fixed document, cached and uncached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commons/consts.h"
#include "commons/platform.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "css/csspath.h"
#include "css/documentstyle.h"
#include "css/sheetcheck.h"
#include "css/style.h"
#include "css/viewstyle.h"
#include "tests/support/styledelement.h"

namespace {

using TElem = TStyledElement;

// Nothing is downloaded: the addresses lose their scheme.
void noDownloads(std::string& s) {
  for (std::size_t p = s.find("http"); p != std::string::npos; p = s.find("http", p + 1)) s[p] = 'x';
}

void styleDocument(TCSSPath& sheet) {
  std::vector<std::unique_ptr<TElem>> e;
  auto make = [&](TElem* parent, Tag tag, std::vector<std::pair<std::string, std::string>> attrs,
                  std::set<std::string> in) {
    e.push_back(std::make_unique<TElem>(sheet, parent, tag));
    for (auto& [k, v] : attrs) e.back()->setAttribute(k, v);
    e.back()->in = std::move(in);
    return e.back().get();
  };
  TElem* body = make(nullptr, Tag::Body, {}, {});
  TElem* p1 = make(body, Tag::P, {{"id", "x"}, {"class", "note a b"}, {"lang", "en"}}, {"first-child"});
  TElem* b = make(p1, Tag::B, {}, {"hover"});
  TElem* fig = make(body, Tag::Fig, {{"class", "y"}}, {});
  TElem* p2 = make(fig, Tag::P, {{"style", "color: green; margin: 2pt"}}, {"first-child", "hover"});
  TElem* i = make(p2, Tag::I, {{"lang", "en-GB"}}, {});
  TElem* text = make(p2, Tag::Text, {}, {});
  // The deepest first, so the ancestors are fetched on the way.
  for (TElem* x : {i, text, b, p1, fig, p2, body}) {
    for (bool cached : {true, false}) {
      TBaseStyle* s = x->css(cached);
      if (!s) continue;
      (void)s->toString();
      if (auto* view = dynamic_cast<TViewStyle*>(s)) {
        (void)view->marginTop();
        (void)view->fontWeight();
        (void)view->findUnitValue("font", 0);
        (void)view->findStyleValue("font");
      }
    }
  }
  if (TDocumentStyle* doc = sheet.rootStyle()) (void)doc->toString();
}

}  // namespace

// The folder of the imported sheets; each input is read with it as the current folder.
static std::string g_folder;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/fuzz_cssreading_XXXXXX";
  if (mkdtemp(folder)) g_folder = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  noDownloads(input);
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t p = input.find('\x01', start);
    parts.push_back(input.substr(start, p == std::string::npos ? p : p - start));
    if (p == std::string::npos || parts.size() == 4) break;
    start = p + 1;
  }
  const TCurrentDirGuard cd(g_folder);
  if (!cd.ok()) return 0;
  const char* names[] = {"a.css", "b.css", "c.css"};
  for (std::size_t k = 0; k < 3; ++k) {
    if (k + 1 < parts.size()) std::ofstream(names[k], std::ios::binary) << parts[k + 1];
    else std::filesystem::remove(names[k]);
  }

  const std::string text = TCSSPath::minimizeCSS(parts[0]);
  const std::string expanded = TCSSPath::checkImports(text, "");
  (void)TCSSPath::checkImportFiles(text, "");
  (void)TCSSPath::checkImports(text, "s1");

  TCSSPath raw;
  raw.parse(parts[0], "");
  // The author's faults, with their lines, and the places values are told by.
  // Pseudo-classes are checked against a list of the model's kind.
  SSheetCheck check = checkStyleSheet(parts[0], 1, [](std::string_view name) {
    return name == "first-child" || name == "nth-child" || name == "has";
  });
  TCSSPath sheet;
  sheet.setDeclarationLines("fuzz.css", check.declarationLines, true);
  sheet.parse(expanded, "");
  styleDocument(sheet);
  return 0;
}
