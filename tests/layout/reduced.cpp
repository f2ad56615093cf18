// Documents reduced from failing hunts, each showing one fault of the layout that is
// mended, checked like the made documents: every word once, in order, inside the body,
// over no other word; and, where a case says, the word that starts each page.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/layout/layoutrun.h"
#include "tests/support/testutil.h"

namespace {

struct SReduced {
  const char* name;
  const char* css;   // rules after the A6 frame
  std::string body;  // the content of region-body, plain words between the tags
  // When given, the first word of every page, in order: where the page breaks fall ("*"
  // for any word).
  std::vector<std::string> pageStarts = {};
};

// The words prefix1 to prefixN.
std::string numbered(const std::string& prefix, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += (i > 1 ? " " : "") + prefix + std::to_string(i);
  return out;
}

// The first word of every page; an empty text for a page without words.
std::vector<std::string> pageStartsOf(const std::string& pdf) {
  std::vector<SWordBox> words;
  std::vector<SPageSize> pages;
  if (!g_readWordBoxes(pdf, words, pages)) return {"(unread)"};
  std::vector<std::string> starts(pages.size());
  for (auto w = words.rbegin(); w != words.rend(); ++w)
    if (w->page >= 1 && w->page <= static_cast<int>(starts.size())) starts[w->page - 1] = w->text;
  return starts;
}

bool startsMatch(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  if (got.size() != want.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i] && !(want[i] == "*" && !got[i].empty())) return false;
  return true;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + (w.empty() ? std::string("(empty)") : w);
  return out;
}

// n rows of one cell each, holding the word prefix1 to prefixn.
std::string oneWordRows(const std::string& prefix, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "<trow><entry>" + prefix + std::to_string(i) + "</entry></trow>";
  return out;
}

// The body words of the content, in order, as one run; each table cell is a run of its
// own that only the first of its row reads after what came before, and so is a float
// (a p of the class "f"), which nothing reads after.
SLayoutExpect expectOf(const std::string& body) {
  SLayoutExpect e;
  SLayoutExpect::SRun next;
  bool fresh = true, firstInRow = false, inFloat = false;
  for (std::string::size_type at = 0; at < body.size();) {
    const auto open = body.find('<', at);
    std::istringstream in(body.substr(at, open == std::string::npos ? std::string::npos : open - at));
    for (std::string w; in >> w; fresh = false) {
      if (fresh) e.body.push_back(next);
      e.body.back().words.push_back(w);
    }
    const auto close = open == std::string::npos ? open : body.find('>', open);
    if (close == std::string::npos) break;
    const std::string tag = body.substr(open, close - open + 1);
    at = close + 1;
    if (tag.rfind("<trow", 0) == 0) firstInRow = true;
    if (tag.rfind("<entry", 0) == 0) next = {{}, firstInRow, false}, firstInRow = false, fresh = true;
    if (tag.rfind("<p class=\"f\"", 0) == 0) next = {{}, false, false}, inFloat = fresh = true;
    if (tag == "</entry>" || (inFloat && tag == "</p>")) next = {}, inFloat = false, fresh = true;
  }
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
      // A float keeps its place when the topic around it breaks at the page's end: the
      // paragraph beside it is not pushed down past the body.
      {"float in a topic that breaks", "p.f { float: right; width: 80pt; } p.t { line-height: 22pt; }",
       "<topic><p class=\"f\">f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12 f13 f14 f15 f16 f17 f18 f19 f20</p>"
       "<p class=\"t\">" + numbered("p", 300) + "</p></topic>"},
      // A cell narrower than the float beside it: its lines go down past the float, each
      // below the last.
      {"a table beside a left float wider than its first column",
       "p.f { float: left; width: 90pt; } column.n { width: 20pt; } column.r { width: 1*; }",
       "<p class=\"f\">f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12</p><table><columns><column class=\"n\"/>"
       "<column class=\"r\"/></columns><tbody><trow><entry>a1 a2</entry><entry>b1 b2</entry></trow>"
       "</tbody></table><p>after1</p>"},
      // A cell spanning two rows, taller than both, in a table that goes on over the page:
      // the row after them starts below it, however often the table's part is finished.
      {"a row-span cell taller than its rows", "entry { border: 0.5pt solid black; padding: 4pt; } entry.s { row-span: 2; }",
       "<topic><table><columns count=\"3\"/><tbody><trow><entry class=\"s\">s1 s2 s3 s4 s5 s6 s7 s8 s9 s10 s11 s12 "
       "s13 s14 s15 s16 s17 s18 s19 s20</entry></trow><trow><entry>b1 b2</entry><entry>c1 c2 c3</entry></trow>"
       "<trow><entry>d1 d2</entry></trow>" +
           oneWordRows("e", 25) + "</tbody></table></topic><p>after2</p>"},
      // A break after a block deep in a topic, then a break before: the page after the
      // first break holds the block before the second, with no empty page and nothing
      // drawn again from the topic's start.
      {"page-break: after, then before, in nested topics",
       "p.j { text-align: justify; } p.a { page-break: after; } p.s { font-size: 7pt; page-break: after; } "
       "p.b { font-size: 16pt; page-break: before; }",
       "<topic><p class=\"j\">a1 a2 a3 a4 a5 a6 a7 a8 a9 a10 a11 a12 a13 a14 a15 a16 a17 a18 a19 a20 a21 a22 a23 "
       "a24 a25 a26 a27 a28 a29 a30</p><p class=\"a\">b1 b2 b3</p><topic><topic><p>c1 c2 c3</p><p class=\"s\">d1 "
       "d2 d3</p></topic><p class=\"b\">e1 e2 e3</p></topic></topic>",
       {"a1", "c1", "e1"}},
      // The first block of a topic with a break after it stays on its page.
      {"page-break: after on a topic's first block", "p.a { page-break: after; }",
       "<topic><p>a1 a2</p><topic><p class=\"a\">b1 b2</p><p>c1 c2</p></topic></topic>", {"a1", "c1"}},
      // A block with a break after it whose last part goes on to the next page breaks
      // after that part.
      {"page-break: after on a block that crosses the page end", "p.a { page-break: after; }",
       "<p>" + numbered("a", 310) + "</p><p class=\"a\">" + numbered("w", 60) + "</p><p>c1</p>",
       {"a1", "*", "c1"}},
      // A title going along with a block that breaks before it, on a page that holds
      // nothing else: the page starts there already.
      {"page-break: before after a title, after page-break: after",
       "p.a { page-break: after; } p.b { page-break: before; }",
       "<p class=\"a\">z1</p><topic><title>t1</title><p class=\"b\">a1 a2</p><p>b1</p></topic>", {"z1", "t1"}},
      // A break before the first block: the document starts with it, on no empty page.
      {"page-break: before on the first block", "p.b { page-break: before; }", "<p class=\"b\">a1 a2</p><p>b1</p>",
       {"a1"}},
      // A float whose first line still fits at the page's end but whose last does not
      // starts the next page whole, and the text after it follows it there; in a topic
      // it breaks at the page's end as the topic does, its last lines going on at the top
      // of the next page.
      {"a float at the page's end", "p.f { float: right; width: 90pt; }",
       "<p>" + numbered("a", 312) + "</p><p class=\"f\">" + numbered("f", 40) + "</p><p>b1 b2 b3</p>", {"a1", "b1"}},
      {"a float at the page's end in a topic", "p.f { float: left; width: 90pt; }",
       "<topic><p>" + numbered("a", 312) + "</p><p class=\"f\">" + numbered("f", 40) + "</p><p>b1 b2 b3</p></topic>",
       {"a1", "*"}},
      // A float after a topic inside a topic starts below all of that topic's lines, not
      // beside its last ones.
      {"a float after a nested topic", "p.f { float: right; width: 90pt; }",
       "<topic><topic><p>" + numbered("a", 30) + "</p></topic><p class=\"f\">f1 f2 f3 f4</p><p>b1 b2</p></topic>"},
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
    if (!c.pageStarts.empty() && faults.empty()) {
      const std::vector<std::string> starts = pageStartsOf(folder / "output/report.pdf");
      if (!startsMatch(starts, c.pageStarts)) faults += "\n  pages start with " + joined(starts) + ", not " + joined(c.pageStarts);
    }
    EXPECT_TRUE(faults.empty()) << c.name << ":" << faults;
  }
}
