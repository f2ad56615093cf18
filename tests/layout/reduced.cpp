// Documents reduced from failing hunts, each showing one fault of the layout that is
// mended, checked like the made documents: every word once, in order, inside the body,
// over no other word.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/layout/layoutrun.h"
#include "tests/support/testutil.h"

namespace {

struct SReduced {
  const char* name;
  const char* css;   // rules after the A6 frame
  const char* body;  // the content of region-body, plain words between the tags
};

// The body words of the content, in order, as one run.
SLayoutExpect expectOf(const std::string& body) {
  SLayoutExpect e;
  e.body.emplace_back();
  std::string text;
  bool inTag = false;
  for (char c : body) {
    if (c == '<') inTag = true;
    if (!inTag) text += c;
    if (c == '>') inTag = false, text += ' ';
  }
  std::istringstream in(text);
  for (std::string w; in >> w;) e.body.front().words.push_back(w);
  // An A6 page with margins of 9 mm.
  const float margin = 9.0f * 72.0f / 25.4f;
  e.hasBody = true;
  e.bodyLeft = margin;
  e.bodyTop = margin;
  e.bodyRight = 105.0f * 72.0f / 25.4f - margin;
  e.bodyBottom = 148.0f * 72.0f / 25.4f - margin;
  return e;
}

}  // namespace

TEST(ReducedDocuments, LayOutRight) {
  const SReduced cases[] = {
      // Kept whole and starting a page: the block starts again there with all its lines.
      {"block-break: no with page-break: before", "p.k { block-break: no; page-break: before; }",
       "<p>one1 one2</p><p class=\"k\">a1 a2 a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 a13 a14 a15 a16 a17 a18 a19 "
       "a20</p><p>b1 b2 b3</p>"},
      // A standard font measures an item's en dash by the byte it shows: the first line
      // stands where the others do and ends inside the body.
      {"list item in a standard font", "",
       "<ul><li>a1 a2 a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 a13 a14 a15 a16 a17 a18 a19 a20 a21 a22 a23 a24 a25 "
       "a26</li></ul>"},
      // The room a leader fills is not left to the alignment: the word after it stays on
      // the line.
      {"leader on a centred line", "p { text-align: center; stops: 120pt; }", "<p>b1 b2<leader/>b3</p>"},
      {"leader on a right-aligned line", "p { text-align: right; }", "<p>c1 c2<leader/>c3</p>"},
  };
  TempDir profile;
  EnvGuard home("HOME", profile.path().c_str());
  EnvGuard userProfile("USERPROFILE", profile.path().c_str());
  EnvGuard morvikHome("MORVIK_HOME", nullptr);
  for (const auto& c : cases) {
    SMadeDocument doc;
    doc.css = std::string("frame { size: A6; margin: 9mm; font-family: times; font-size: 10pt; }\n") + c.css;
    doc.xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document><output name=\"report\"/>"
                          "<style location=\"report.css\"/><frame><region-body>") +
              c.body + "</region-body></frame></document>\n";
    doc.expect = expectOf(c.body);
    TempDir folder;
    std::string faults;
    for (const auto& f : g_formatAndCheck(doc, folder.path())) faults += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << c.name << ":" << faults;
  }
}
