// Documents reduced from failing hunts, each showing one fault of the layout that is
// mended, checked like the made documents: every word once, in order, inside the body,
// over no other word; and, where a case says, the word that starts each page.
#include <gtest/gtest.h>

#include <algorithm>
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
  int columns = 1;  // of the body, 6 mm apart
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

// A canvas of the class "c" with one shape, holding the word s1.
const std::string kCanvas = "<canvas class=\"c\"><doc id=\"s0\" x=\"0\" y=\"4\" w=\"68\">s1</doc></canvas>";

// n rows of one cell each, holding the word prefix1 to prefixn.
std::string oneWordRows(const std::string& prefix, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "<trow><entry>" + prefix + std::to_string(i) + "</entry></trow>";
  return out;
}

// n items of `words` words each, the words of item i prefix<i>w1 and on.
std::string items(const std::string& prefix, int n, int words) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "<li>" + numbered(prefix + std::to_string(i) + "w", words) + "</li>";
  return out;
}

// The body words of the content, in order, as one run; each table cell is a run of its
// own that only the first of its row reads after what came before (drawn again on every
// page in a header or footer), and so is a float (a p of the class "f"), which nothing
// reads after; so is each shape of a canvas, which stand by their coordinates.
SLayoutExpect expectOf(const std::string& body) {
  SLayoutExpect e;
  SLayoutExpect::SRun next;
  bool fresh = true, firstInRow = false, inFloat = false, repeated = false, inCanvas = false;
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
    if (tag == "<theader>" || tag == "<tfooter>") repeated = true;
    if (tag == "</theader>" || tag == "</tfooter>") repeated = false;
    if (tag.rfind("<entry", 0) == 0) next = {{}, firstInRow, false, repeated}, firstInRow = false, fresh = true;
    if (tag.rfind("<p class=\"f\"", 0) == 0) next = {{}, false, false}, inFloat = fresh = true;
    if (tag == "</entry>" || (inFloat && tag == "</p>")) next = {}, inFloat = false, fresh = true;
    if (tag.rfind("<canvas", 0) == 0) inCanvas = true;
    else if (tag == "</canvas>") next = {}, inCanvas = false, fresh = true;
    else if (inCanvas && tag[1] != '/') next = {{}, false, false}, fresh = true;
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

// The case on an A6 page with margins of 9 mm.
SMadeDocument madeOf(const SReduced& c) {
  SMadeDocument doc;
  doc.css = std::string("frame { size: A6; margin: 9mm; font-family: times; font-size: 10pt; }\n") + c.css;
  doc.xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document><output name=\"report\"/>"
                        "<style location=\"report.css\"/><frame><region-body>") +
            c.body + "</region-body></frame></document>\n";
  doc.expect = expectOf(c.body);
  doc.usesImages = c.body.find("<image") != std::string::npos;
  if (c.columns > 1) {
    doc.css += "\nframe { region-body { columns: " + std::to_string(c.columns) + "; column-gap: 6mm; } }";
    doc.expect.columns = c.columns;
    doc.expect.columnGap = 6.0f * 72.0f / 25.4f;
  }
  return doc;
}

const SWordBox* wordNamed(const std::vector<SWordBox>& words, const std::string& text) {
  for (const SWordBox& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

// A case formatted and checked like the others, with its words read back.
struct SFormatted {
  explicit SFormatted(const SMadeDocument& doc) {
    for (const auto& f : g_formatAndCheck(doc, folder.path())) faults += "\n  " + f;
    std::vector<SPageSize> pages;
    if (!g_readWordBoxes(folder / "output/report.pdf", words, pages)) faults += "\n  its words could not be read";
  }
  const SOwnProfile own;
  TempDir folder;
  std::string faults;
  std::vector<SWordBox> words;
};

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
      // A barcode inside an inline element is left out; the words after it are not.
      {"a barcode inside bold words", "",
       "<p>a1 <b>a2 <barcode type=\"ean13\" value=\"4006381333931\"/> a3 a4</b> a5</p><p>b1</p>"},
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
      // A cell beside a float in the second column counts the float's stretch from its
      // own left, not from the left of the float's parent: its lines keep clear of it.
      {"a table beside a float in the second column",
       "p.f { float: left; width: 40pt; } column.n { width: 90pt; } column.r { width: 1*; }",
       "<p>" + numbered("a", 150) + "</p><p class=\"f\">f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12</p><table><columns>"
       "<column class=\"n\"/><column class=\"r\"/></columns><tbody><trow><entry>" + numbered("b", 12) +
           "</entry><entry>c1 c2</entry></trow></tbody></table><p>after1</p>",
       {},
       2},
      // A cell beside a float whose room is narrower than the cell's first word: the line
      // goes below the float, as a line with no room at all does, not over the float.
      {"a cell's first word wider than the room beside a float",
       "p.f { float: left; width: 100pt; } entry { padding: 4pt; }",
       "<p class=\"f\">f1 f2 f3 f4 f5 f6 f7 f8</p><table><columns count=\"2\"/><tbody><trow><entry>"
       "widewidewide1 a2 a3</entry><entry>b1 b2 b3</entry></trow></tbody></table><p>after1</p>"},
      // A float with a top margin starts below the top of the line beside it: the line,
      // as high as its words, keeps clear of it all the same.
      {"a float whose top margin puts it beside a line's lower part",
       "p.f { float: left; width: 90pt; margin-top: 40pt; }",
       "<p class=\"f\">f1 f2 f3 f4</p><p>" + numbered("a", 120) + "</p>"},
      // The room a leader fills ends where the float after its band starts: the words after
      // it stay beside the float, on the page.
      {"a leader on a right-aligned line before a right float",
       "p.f { float: right; width: 100pt; } p.l { text-align: right; }",
       "<p class=\"f\">f1 f2 f3 f4</p><p class=\"l\">c1<leader/>c2</p><p>after1</p>"},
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
      // Kept whole, a block that does not fit the rest of the page moves on as one; one
      // taller than a page is broken as any other, so that nothing past the page end is lost.
      {"block-break: no on a table taller than a page", "table.k { block-break: no; }",
       "<p>b1 b2</p><table class=\"k\"><columns count=\"1\"/><tbody>" + oneWordRows("r", 60) +
           "</tbody></table><p>after1</p>",
       {"b1", "r1", "*", "*"}},
      {"block-break: no on a table at the page end", "table.k { block-break: no; }",
       "<p>" + numbered("w", 200) + "</p><table class=\"k\"><columns count=\"1\"/><tbody>" + oneWordRows("r", 20) +
           "</tbody></table><p>after1</p>",
       {"w1", "r1"}},
      {"block-break: no on a paragraph at the page end", "p.k { block-break: no; }",
       "<p>" + numbered("w", 280) + "</p><p class=\"k\">" + numbered("k", 100) + "</p><p>after1</p>", {"w1", "k1"}},
      {"block-break: no on a paragraph taller than a page", "p.k { block-break: no; }",
       "<p>b1 b2</p><p class=\"k\">" + numbered("k", 400) + "</p><p>after1</p>", {"b1", "k1", "*"}},
      // Kept together, a block taller than a page that starts the page after a break
      // cannot be kept whole there either: it splits at once, on no empty page.
      {"block-break: avoid on a paragraph taller than a page, after page-break: after",
       "p.a { page-break: after; } p.k { block-break: avoid; }",
       "<p class=\"a\">z1</p><p class=\"k\">" + numbered("k", 400) + "</p><p>after1</p>", {"z1", "k1", "*"}},
      // So does one inside a topic, with nothing before it in the topic's piece but
      // titles going along with it; at the document's start too, and a table as well.
      {"block-break: avoid in a topic, after page-break: after",
       "p.a { page-break: after; } p.k { block-break: avoid; }",
       "<topic><p class=\"a\">z1</p><p class=\"k\">" + numbered("k", 400) + "</p><p>after1</p></topic>",
       {"z1", "k1", "*"}},
      {"block-break: avoid behind a title in a nested topic, after page-break: after",
       "p.a { page-break: after; } p.k { block-break: avoid; }",
       "<topic><p class=\"a\">z1</p><topic><title>t1</title><p class=\"k\">" + numbered("k", 400) +
           "</p></topic><p>after1</p></topic>",
       {"z1", "t1", "*"}},
      // Kept whole ("no"), a block that finds no room on a page holding nothing else (but
      // blocks going along with it) splits there as well, those blocks before it: moved
      // on, by itself or with them, it left the page empty.
      {"block-break: no on a paragraph taller than a page, at the document's start", "p.k { block-break: no; }",
       "<p class=\"k\">" + numbered("k", 400) + "</p><p>after1</p>", {"k1", "*"}},
      {"block-break: no on a paragraph taller than a page, first in a topic", "p.k { block-break: no; }",
       "<topic><p class=\"k\">" + numbered("k", 400) + "</p></topic><p>after1</p>", {"k1", "*"}},
      {"block-break: no behind a block going along with it, at the document's start",
       "p.t { follow-next: always; } p.k { block-break: no; }",
       "<p class=\"t\">t1</p><p class=\"t\">t2</p><p class=\"k\">" + numbered("k", 345) + "</p><p>after1</p>",
       {"t1", "*"}},
      {"block-break: no on a table behind a title, at the document's start", "table.k { block-break: no; }",
       "<topic><title>t1</title><table class=\"k\"><columns count=\"1\"/><tbody>" + oneWordRows("r", 60) +
           "</tbody></table></topic><p>after1</p>",
       {"t1", "*", "*"}},
      {"block-break: no behind a title in a nested topic, after page-break: after",
       "p.a { page-break: after; } p.k { block-break: no; }",
       "<p class=\"a\">z1</p><topic><title>t1</title><topic><title>t2</title><p class=\"k\">" + numbered("k", 400) +
           "</p></topic></topic><p>after1</p>",
       {"z1", "t1", "*"}},
      // Moved on once with the block going along with it, it splits on the next page
      // rather than leave that block alone there.
      {"block-break: no behind a block going along with it, at the page end",
       "p.t { follow-next: always; } p.k { block-break: no; }",
       "<p>" + numbered("w", 100) + "</p><p class=\"t\">t1</p><p class=\"k\">" + numbered("k", 345) +
           "</p><p>after1</p>",
       {"w1", "t1", "*"}},
      {"block-break: avoid on a table taller than a page, first in a topic", "table.k { block-break: avoid; }",
       "<topic><table class=\"k\"><columns count=\"1\"/><tbody>" + oneWordRows("r", 60) +
           "</tbody></table><p>after1</p></topic>",
       {"r1", "*", "*"}},
      // A tab a hair before a stop would leave the words beside it touching: it goes on to
      // the next stop.
      {"a tab just short of a stop", "p.t { font-family: courier; font-size: 8pt; stops: 112pt; }",
       "<p class=\"t\">bramist268 plin269<tab/>quarnor270</p>"},
      // A full line leaves a leader the room of one or two dots, drawn against the words on
      // both sides: both words stay on the line, each read once, inside the body.
      {"a leader with room for one dot", "p.l { font-family: courier; }",
       "<p class=\"l\">alpha1 beta2 gamma3 delta4 epsilon55<leader/>eta7</p><p>b1</p>"},
      {"a leader with room for two dots", "p.l { font-family: courier; text-align: center; stops: 110pt; }",
       "<p class=\"l\">alpha1 beta2 gamma3 delta4 epsilon5<leader/>eta7</p><p>b1</p>"},
      // A break before the first block: the document starts with it, on no empty page.
      {"page-break: before on the first block", "p.b { page-break: before; }", "<p class=\"b\">a1 a2</p><p>b1</p>",
       {"a1"}},
      // A block that goes along with the next one starts the page, and the next one finds
      // no room after it: it stays, and the next block starts the next page (moved on
      // with it, it started every page the same way, page after page).
      {"follow-next on a block that starts its page",
       "p.a { font-family: courier; font-size: 8pt; text-align: right; follow-next: always; } "
       "p.b { font-size: 16pt; line-height: 19.2pt; margin-top: 30mm; }",
       "<topic><p class=\"a\">" + numbered("a", 330) + "</p><p class=\"b\">b1 b2 b3</p></topic>", {"a1", "b1"}},
      // The same at the body's level, the block that goes along filling the page: the
      // next block starts the next page by itself, whole when kept whole, and a block
      // that goes along and is taller than a page splits, last in the body too (both
      // moved on together, or the block reset after its split, page after page until the
      // frame gave up).
      {"follow-next on a block that fills the page", "p.a { follow-next: always; }",
       "<p class=\"a\">" + numbered("a", 344) + "</p><p>b1</p>", {"a1", "b1"}},
      {"follow-next on a block that fills the page, before a block kept whole",
       "p.a { follow-next: always; } p.n { block-break: no; }",
       "<p class=\"a\">" + numbered("a", 344) + "</p><p class=\"n\">" + numbered("b", 40) + "</p>", {"a1", "b1"}},
      {"follow-next on a block taller than a page, last in the body", "p.a { follow-next: always; }",
       "<p class=\"a\">" + numbered("a", 700) + "</p>", {"a1", "*", "*"}},
      // Behind a title, a block that goes along with a canvas that finds no room after it,
      // the two taller than a page: the topic's piece holds only blocks going along with
      // the canvas, and was taken back whole, page after page, until the frame gave up
      // (or, after a block of the topic on the page before, for ever: the pieces it left
      // empty counted as placed). The canvas starts the next page alone; so in a list item.
      {"follow-next behind a title, before a canvas, together taller than a page",
       "p.a { follow-next: always; } canvas.c { margin-top: 34pt; }",
       "<topic><title>t1</title><p class=\"a\">" + numbered("a", 300) + "</p>" + kCanvas + "</topic>", {"t1", "s1"}},
      {"follow-next behind a title in a nested topic, after a block of the topic around it",
       "p.a { follow-next: always; } canvas.c { margin-top: 34pt; }",
       "<topic><topic><p>z1 z2</p><topic><title>t1</title><p class=\"a\">" + numbered("a", 300) + "</p>" + kCanvas +
           "</topic></topic></topic>",
       {"z1", "t1", "s1"}},
      {"follow-next: page in a list item, before a canvas, together taller than a page",
       "p.a { follow-next: page; } canvas.c { margin-top: 34pt; }",
       "<ul><li><p class=\"a\">" + numbered("a", 290) + "</p>" + kCanvas + "</li></ul>", {"*", "s1"}},
      // A table whose header alone finds room at the page's end moves on whole, with the
      // title going along with it: left there, the header stood over no row and came again
      // on the next page.
      {"a table whose header alone fits at the page's end", "entry { border: 0.5pt solid black; padding: 6pt; }",
       "<p>" + numbered("a", 300) + "</p><topic><title>t1</title><table><columns count=\"1\"/><theader><trow><entry>"
       "h1 h2</entry></trow></theader><tbody>" + oneWordRows("r", 5) + "</tbody></table></topic>",
       {"a1", "t1"}},
      // A word wider than the shape that holds it starts at the shape's left: centred, it
      // began left of the body.
      {"a word wider than its shape at the canvas's left", "",
       "<canvas><circle id=\"s0\" x=\"0\" y=\"10\" w=\"30\">quarbram1287</circle><doc id=\"s1\" x=\"100\" "
       "y=\"10\" w=\"20\"><b>bramplin1486</b></doc></canvas><p>after1</p>"},
      // A table of small text that opens a list item: the marker, on the baseline of the
      // first cell's text, stood above the item and over the marker of the empty item before.
      {"a list item's table of small text after an empty item",
       "ul { list-style-type: disc; font-family: helvetica; font-size: 11pt; } "
       "entry { border: 0.5pt solid black; padding: 1pt; font-family: times; font-size: 8pt; }",
       "<ul><li>a1</li><li/><li><table><columns><column style=\"width: 90.0pt\"/></columns><tbody><trow>"
       "<entry>b1</entry></trow></tbody></table>b2</li></ul><p>after1</p>"},
      // A table that opens a list item: its cells' lines take no marker of the item (a
      // copy of it went into a cell's words on every try, without end).
      {"a table as a list item's first content",
       "ul { list-style-type: disc; font-family: helvetica; font-size: 11pt; } "
       "entry { border: 0.5pt solid black; padding: 4pt; text-align: right; } entry.s { column-span: 2; } "
       "entry.r { row-span: 2; } tfooter { repeated: true; }",
       "<topic>" "<ul ><li><table><columns><column style=\"width: 90.0pt\"/><column style=\"width: 2*\"/></columns><tbody>"
       "<trow><entry>tembram1851 mer1852</entry></trow><trow><entry>zunel1876 gol1877 ulcor1878 ber1879</ent"
       "ry><entry class=\"r\">eldun1880 gol1881 sul1882 bram1883 sul1884 frafra1885 plin1886 ostfra1887</entry"
       "></trow><trow><entry><i>zun1888 yelul1889</i></entry></trow><trow><entry>zun1890 ros1891 yelplin1892"
       " wen1893<br/> ros1894 kal1895 <b>sul1896 ul1897</b></entry><entry>cor1898 quar1899 zunul1900</entry>"
       "</trow><trow><entry>pim1901 yel1902 vorul1903 elul1904 tem1905 ost1906 ist1907 vorsul1908</entry><en"
       "try class=\"r\">cor1909<br/> zunvor1910</entry></trow><trow><entry>fra1911 <u>plin1912 hem1913 ulmer19"
       "14</u> nor1915</entry></trow><trow><entry class=\"s\">al1916</entry></trow><trow><entry>wen1917 ber191"
       "8 ros1919 <i>tem1920 gol1921</i> lum1922 yelel1923 lumvor1924</entry><entry>fra1925 ost1926 tem1927 "
       "cor1928 <u>nor1929 plin1930 plin1931 gol1932</u> <i link=\"t3\">ros1933</i></entry></trow><trow><entry"
       ">elpim1934 mer1935 ul1936 fra1937 plin1938 hemgol1939 berkal1940 cor1941</entry><entry>gol1942 alsul"
       "1943 <i link=\"t4\">tem1944</i></entry></trow><trow><entry>sulmer1945 normer1946 alel1947 <b>ost1948 r"
       "osel1949</b></entry><entry>vor1950 yelcor1951 bram1952 hem1953</entry></trow><trow><entry>quar1954 l"
       "um1955 <u>plin1956 ulul1957 bram1958 bram1959</u> <u link=\"t9\">tem1960 bram1961</u></entry><entry>su"
       "l1962 quarros1963 el1964</entry></trow><trow><entry class=\"r\">hem1965 lum1966 dunvor1967 lum1968</en"
       "try><entry>ber1969</entry></trow><trow><entry>yel1970 pim1971 jor1972 zun1973</entry></trow><trow><e"
       "ntry>ul1974 fra1975 <u link=\"t7\">cor1976 lumel1977 vordun1978</u> dun1979 <b>el1980 jor1981 al1982</"
       "b></entry><entry><u link=\"t1\">ber1983</u></entry></trow><trow><entry>sul1984 yel1985 mer1986 corfra1"
       "987 <b>hemyel1988 ostnor1989 bram1990</b> dun1991 rosplin1992 mer1993</entry><entry>vorost1994</entr"
       "y></trow></tbody><tfooter><trow><entry class=\"s\">tem1995 ber1996</entry></trow></tfooter></table></l"
       "i><li>bram1997 quar1998 ost1999 el2000 kalul2001 gol2002 sul2003 nor2004 mer2005 golal2006 kal2007 d"
       "un2008 ber2009 fra2010 pim2011 wen2012</li><li>bram2013 bernor2014 zun2015 cor2016</li></ul>" "</topic>"},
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
      // A topic that goes on over the page, whose last block is a list with one item taller
      // than a page after titles going along with it: the item is split at once there (moved
      // on with the titles it started the next page the same way, the page before left
      // empty), and the topic's later piece that keeps nothing goes on where it stopped
      // rather than start again, drawing its beginning a second time.
      {"a list behind titles that start the page, in a topic that goes on",
       "title { font-weight: bold; font-size: 12pt; } "
       "entry.k6 { border: 0.5pt solid #555555; padding: 2pt; font-family: times; font-size: 8pt; line-height: 11.2pt; } "
       "p.k9 { font-family: helvetica; margin-top: 3pt; padding: 4pt; } p.k10 { margin-bottom: 8pt; } "
       "p.k11 { margin-top: 7pt; padding: 6pt; } p.k18 { font-size: 14pt; margin-left: 0pt; padding: 3pt; } "
       "ol.k19 { margin-top: 10pt; margin-left: 18pt; padding: 5pt; } ul.k20 { margin-top: 9pt; }",
       "<topic><table><columns><column style=\"width: 1*\"/></columns><tbody><trow><entry class=\"k6\">ost160"
       " ost161 yel162 mer163<br/> pim164 osthem166 dun167</entry></trow><trow><entry class=\"k6\">"
       " pimfra169</entry></trow><trow><entry class=\"k6\">zun184 hem185 temvor186 stor188 dun190 ostpim191"
       " merber192</entry></trow><trow><entry class=\"k6\"> sul200 quar201"
       " cortem202</entry></trow><trow><entry class=\"k6\">bram203 sul204 yelzun207"
       " </entry></trow><trow><entry class=\"k6\"> elvor216 yelgol217 yel218 vorost219 el220"
       " el221</entry></trow><trow><entry class=\"k6\">normer225</entry></trow><trow><entry class=\"k6\">"
       " kalkal234 ber235 ber236 mer237 gol238 alfra239 gol240 </entry></trow><trow><entry class=\"k6\"> ul249"
       " </entry></trow><trow><entry class=\"k6\"> rossul255 storwen256 jor257 jor258 ost262"
       " kalplin263</entry></trow><trow><entry> vorquar265</entry></trow><trow><entry class=\"k6\">zun270"
       " tem271 lum272 yel273 ros274 sulros275 stor276</entry></trow><trow><entry class=\"k6\">ros277 alzun278"
       " al280 dun281 plinel282 bram284</entry></trow><trow><entry class=\"k6\"> tem291 kal292 bram293 stor294"
       " cor295 hembram296</entry></trow><trow><entry class=\"k6\">pimal297 ist298 lummer299 corstor300 pim301"
       " dun302 wenel303 mer304</entry></trow><trow><entry class=\"k6\">vorist308 fraal309 brammer310 kal312"
       " fra313 kal314 ros315 bram316</entry></trow></tbody></table></topic><topic><p class=\"k9\">lumdun326"
       " gol327 ist328 bramtem329 gol332 bertem333 kal334 vortem335 vor336 al337 quarnor338 plingol345"
       " dun346 stor347 fra348 ul349 al350 hem351 golcor352 merros353 vor354 al360 dun361 cor362 yel363"
       " vorgol364 wen365 bramros366 ulbram367 norzun368 wen369 lumplin370 stornor371 yelsul372 hemhem375"
       " quar376</p></topic><topic><p class=\"k10\"> zun386 <b>frawen387 jor389</b> ber390 pim391 cor392"
       " mercor393</p><p class=\"k11\"> zuncor395 <i>ber396 </i> vor398 nor399 fra400 lum401"
       " quar402</p><table><columns><column style=\"width:"
       " 1*\"/></columns><theader><trow><entry><b></b></entry></trow></theader></table></topic><p> stor461"
       " bram462 lum464 <b>zunquar465 ost466 vor467 lum468</b><br/> quar469 </p><topic><title>nor471"
       " </title><topic><title></title><ol><li/></ol><image src=\"res://logo.svg\"/><p class=\"k18\"> ber481"
       " fra482 stor483 jorlum484 yeljor485 lum486 kal487 zuncor488 yel489 stor490 dun491 lum492 tem493"
       " istwen494 ber495 ist496 jor497 yel498 fra499 vorber500 pim501 hem502 sultem503 wenul504 ist505"
       " wen506 ber507 pimkal508 pimber509 wen510 vor511 al512 norros513 plin514 corlum515 lumal516 lum517"
       " ber518 <u>ostber519 elpim520 sul521 </u> stor523 ros524 ros525 pimlum526 ist527 quar528 el529"
       " nor530 dunnor531 cordun532 dun533 ber534 ul535 pim536 cor537 stor538<br/> plin540 tem541 yel542"
       " isthem543 rosnor544 quar545 yel546 quar547 wenel548 yel549 dun550 osthem551 <b>cormer552 cor553"
       " dun554</b> tem555 kal556 vorlum557 istfra558 dun559 nor560 iststor561 tem562 tem563 jornor564"
       " jor567 yel568 ber569 dunnor570 nor571 gol573 elzun574 tem575 ros576 ros577 wenbram578 ist579"
       " al580</p></topic><topic><title></title><topic><title>wencor586 pim587 dunist588 bramlum589"
       " quar590</title><ol class=\"k19\"><li> zun593 al594 berist595 hemdun596 ist597 bramros598 tem599"
       " quar600 nor602 vor603 quar604 ostsul605 stor606 dun607 lum608 wenmer609 roskal610 kal611 sulul612"
       " ber613 stor614 zun615 wen616 ul617 ul618 lum619 sul620 <ol><li> lum657 quar658 bram659 kal664"
       " ullum665 temhem666 <ul class=\"k20\"><li>quarfra671 tem672 tem673 fra674 plin675 ostvor676 stor677"
       " ulquar678 fraros679 nor680 vor683</li><li></li><li>ostcor687 wen689 stor690 vor691 stor692"
       " fravor693 lum694 lum695 ros696 ist697 bram698 ist699</li></ul></li><li><br/> wen703 cor704 el705"
       " al706 yelpim707 bram708 stor709 stor710 quar711 tem712 pimul713 nor714 sul715</li><li> yel719"
       " ros720 wen721 cor722 stor723 al724 ul725 quarost726 tem727 merber728 mer729 vor730 </li><li><br/>"
       " cor735 kal736 el739 vor740 pim741 ber742 wen743</li></ol></li></ol></topic></topic></topic>",
       {"ost160", "lumplin370", "ber507", "wencor586", "*"}},
      // A line wider than its room starts where a left-aligned one would, and overflows
      // at its end: centred in a shape at the canvas's left, or aligned right in a cell,
      // the word went out past the start, out of the body or over the cell before.
      {"a word wider than its shape, at the canvas's left", "",
       "<canvas><circle id=\"s0\" x=\"0\" y=\"4\" w=\"30\">quarstor1064</circle><caption id=\"s1\" x=\"120\" "
       "y=\"4\" w=\"30\" h=\"30\">merwen567</caption><arrow from-right=\"s0\" to-left=\"s1\"/></canvas><p>after1</p>"},
      {"a word wider than its cell, aligned right", "entry.r { text-align: right; } column.n { width: 40pt; }",
       "<table><columns><column class=\"n\"/></columns><tbody><trow><entry class=\"r\">quarstorbram1064</entry>"
       "</trow></tbody></table><p>after1</p>"},
      {"a word wider than its room on a centred line", "p.c { text-align: center; margin-right: 160pt; }",
       "<p>a1 a2</p><p class=\"c\">quarstorbrammerwen1064</p><p>b1</p>"},
      // A canvas beside a float that leaves it too little room goes below the float, not
      // over it; the text of its shapes is laid out in the shapes alone.
      {"a canvas beside a float that leaves it too little room", "p.f { float: right; width: 100pt; }",
       "<p class=\"f\">" + numbered("f", 12) + "</p><canvas><rectangle id=\"s0\" x=\"0\" y=\"0\" w=\"90\" "
       "h=\"30\">s1</rectangle><rectangle id=\"s1\" x=\"120\" y=\"0\" w=\"90\" h=\"30\">s2</rectangle><arrow "
       "from-right=\"s0\" to-left=\"s1\"/></canvas><p>after1</p>"},
      // Moved below a float in a topic that goes on over the page, the canvas stays below it
      // when the topic's piece is stacked again.
      {"a canvas below a float in a topic that breaks", "p.f { float: right; width: 100pt; }",
       "<topic><p class=\"f\">" + numbered("f", 12) + "</p><canvas><rectangle id=\"s0\" x=\"0\" y=\"0\" "
       "w=\"90\" h=\"30\">s1</rectangle><rectangle id=\"s1\" x=\"120\" y=\"0\" w=\"90\" h=\"30\">s2</rectangle>"
       "</canvas><p>" + numbered("a", 300) + "</p></topic>"},
      // Floats make room for each other: a left and a right one too wide to stand side by
      // side, and one after a block whose float reaches below the block's end, start below
      // the float before; and a float's lines are as wide as the float, whatever stands
      // beside it.
      {"a left and a right float too wide to stand side by side", "p.f { float: left; width: 150pt; }",
       "<p class=\"f\">" + numbered("l", 12) + "</p><p class=\"f\" style=\"float: right\">" + numbered("r", 12) +
           "</p><p>" + numbered("a", 60) + "</p>"},
      // A topic whose last block is a float, in a topic that goes on over the page: the
      // topic after it, laid out below the float, stays there when the piece's blocks are
      // stacked again (moved up to the end of the topic before, its title crossed the float).
      {"a topic after a topic that ends with a float, in a topic that breaks",
       "title { font-weight: bold; font-size: 14pt; } p.f { float: left; width: 90pt; } p.m { margin-top: 60pt; }",
       "<topic><p>" + numbered("a", 300) + "</p><topic><title>t1</title><p class=\"m\">" + numbered("b", 29) +
           "</p><p class=\"f\">" + numbered("f", 16) + "</p></topic><topic><title>" + numbered("u", 15) +
           "</title></topic></topic>"},
      {"a float after a topic whose float reaches below it", "p.f { float: left; width: 90pt; }",
       "<topic><p>a1 a2</p><p class=\"f\">" + numbered("f", 20) + "</p></topic><p class=\"f\">" + numbered("g", 6) +
           "</p><p>" + numbered("b", 60) + "</p>"},
      // Two right floats, the first the taller, leave too little room for a left float: it
      // goes below them, not to the right of the first (off the page, its words lost).
      {"a left float with no room beside two right floats", "p.f { float: left; width: 90pt; }",
       "<topic><p class=\"f\" style=\"float: right; margin-left: 4pt\">" + numbered("r", 24) +
           "</p><p class=\"f\" style=\"float: right; margin-left: 4pt\">" + numbered("s", 6) + "</p><p class=\"f\">" +
           numbered("l", 8) + "</p></topic>"},
      // A float begun in the top margin of a float of an earlier row grew down into its
      // words: it starts below that float.
      {"a float begun in the top margin of an earlier float", "p.f { float: left; width: 82pt; }",
       "<topic><p class=\"f\" style=\"margin-top: 60pt\">f1</p><p>" + numbered("a", 40) + "</p><p class=\"f\">" +
           numbered("g", 30) + "</p></topic>"},
      // The same with the earlier float alone in a topic that ended before the topic
      // holding the later one, after its title.
      {"a float begun in the top margin of a float in a topic before", "p.f { float: left; width: 88pt; }",
       "<topic><topic><p class=\"f\" style=\"margin-top: 150pt\">f1 f2</p></topic><topic><title>t1 t2</title>"
       "<p>a1 a2</p><p class=\"f\">" + numbered("g", 60) + "</p></topic></topic>"},
      // A left float with no room beside the left one before it, for a right float, went
      // below the right float and started a row over the taller left one.
      {"a float below a right float, beside a taller left float", "p.f { float: left; width: 100pt; }",
       "<p class=\"f\">" + numbered("a", 24) + "</p><p class=\"f\" style=\"float: right\">b1 b2</p><p class=\"f\">" +
           numbered("c", 8) + "</p><p>" + numbered("d", 60) + "</p>"},
      // A later line of a larger font, without a line height, reached down a descent short
      // of its words and ran over a float starting beside its lower part.
      {"a float starting beside the lower part of a line of a larger font",
       "p.f { float: left; width: 80pt; } p.g { font-size: 16pt; }",
       "<p class=\"f\" style=\"margin-top: 35pt\">" + numbered("f", 6) + "</p><p class=\"g\">" + numbered("a", 40) +
           "</p>"},
      {"a left float's lines beside a right float", "p.f { float: left; width: 80pt; }",
       "<p class=\"f\" style=\"float: right\">" + numbered("r", 12) + "</p><p class=\"f\">" + numbered("l", 30) +
           "</p><p>" + numbered("b", 60) + "</p>"},
      // The stretch a float takes is counted from the left of the lines beside it, and from
      // where each line stands: a left margin or a top padding of their paragraph does not
      // move them over the float.
      {"a paragraph with a left margin beside a right float",
       "p.f { float: right; width: 100pt; } p.m { margin-left: 20pt; }",
       "<p class=\"f\">" + numbered("f", 12) + "</p><p class=\"m\">" + numbered("a", 60) + "</p>"},
      {"a padded paragraph beside the last line of a float",
       "p.f { float: left; width: 90pt; font-size: 9pt; } p.b { padding: 6pt; }",
       "<p class=\"f\">" + numbered("f", 6) + "</p><p class=\"b\">" + numbered("a", 60) + "</p>"},
      // A float in a topic that finds no room in its row starts the next one: taken back and
      // placed again, it ends no page (which drew the topic's floats again on the next).
      {"a float in a topic that starts a new row", "p.f { float: right; width: 100pt; }",
       "<topic><p class=\"f\">" + numbered("a", 7) + "</p><p class=\"f\">" + numbered("b", 7) + "</p><p class=\"f\">" +
           numbered("c", 6) + "</p></topic><p>after1</p>",
       {"*"}},
      // A cell's line whose lower part a float with a top margin stands beside, leaving the
      // word no room there, goes below the float rather than over the next cell.
      {"a cell's line beside the top of a float with a top margin",
       "p.f { float: left; width: 86pt; margin-top: 60pt; } entry { font-family: courier; padding: 2pt; } "
       "column.n { width: 90pt; } column.r { width: 1*; }",
       "<p class=\"f\">" + numbered("f", 12) + "</p><table><columns><column class=\"n\"/><column class=\"r\"/>"
       "</columns><tbody><trow><entry>" + numbered("a", 30) + "</entry><entry>" + numbered("b", 30) +
           "</entry></trow></tbody></table><p>after1</p>"},
      // An item that goes on in the second column, where its nested items all move on
      // (each the first time it finds no room), keeps its piece of the column before:
      // reset, it was measured again from its start and drew its first line twice.
      {"an item that keeps nothing in a later column",
       "p.a { page-break: after; }",
       "<topic><p class=\"a\">z1</p><ul><li>a1<ul><li><ul><li><table><columns count=\"1\"/><tbody>" +
           oneWordRows("r", 40) + "</tbody></table></li></ul></li></ul></li></ul></topic><p>after1</p>",
       {"z1", "*", "*"},
       2},
      // A list in a topic that goes on over the page, its items of two lines, and a bottom
      // margin taller than what the lines after the first of each item add: the block after
      // the list is measured below that margin, where it is drawn, so its lines that would
      // end past the body start the next page.
      {"a block after a list that goes on over the page, in a topic", "ul.m { margin-bottom: 40pt; }",
       "<topic><p>" + numbered("a", 200) + "</p><ul class=\"m\">" + items("b", 8, 15) + "</ul><p>" +
           numbered("c", 400) + "</p></topic>"},
      // The second row, measured below the whole of the cell spanning both rows, lays out
      // its lines clear of the float there: it keeps that place rather than move up beside
      // the float when the spanning cell's height is shared out.
      {"a row below a cell spanning two rows, beside a float",
       "p.f { float: right; width: 90pt; margin-top: 12pt; } entry { border: 0.5pt solid black; } "
       "entry.s { row-span: 2; } column.n { width: 80pt; } column.r { width: 1*; }",
       "<topic><p class=\"f\">" + numbered("f", 12) + "</p></topic><table><columns><column class=\"n\"/>"
       "<column class=\"r\"/></columns><tbody><trow><entry class=\"s\">" + numbered("a", 16) +
           "</entry></trow><trow><entry>" + numbered("b", 18) + "</entry></trow></tbody></table>"},
      // A block going along with an image that finds no room after it in either column of
      // the page: moved on to the second column with it, the block leaves the topic's piece
      // in the first empty, which held nothing, so the block stays on the page and the image
      // moves on (counted as content, it took the block along, page after page).
      {"follow-next in a topic, before an image with no room in either column",
       "p.a { follow-next: always; } image.i { width: 100pt; }",
       "<topic><p>z1 z2</p><p class=\"a\">" + numbered("a", 160) + "</p><image class=\"i\" src=\"res://logo.svg\"/>"
       "</topic>",
       {},
       2},
      // A block going along with the next, longer than a column, alone in its column: moved
      // on whole to a column no taller, it found no room there either, and came back page
      // after page from its start (its lines drawn again, or the time ran out).
      {"follow-next longer than a column, in a two-column body",
       "p.a { follow-next: always; }",
       "<p class=\"a\">" + numbered("a", 500) + "</p>",
       {},
       2},
      // The same block alone in the last column of a page, after a paragraph in the first:
      // moved on to the next page, it left its lines drawn on this one too.
      {"follow-next longer than a column, alone in the last column",
       "p.a { follow-next: always; }",
       "<p>z1</p><p class=\"a\">" + numbered("a", 300) + "</p>",
       {},
       2},
      // A list item opening with a table or a canvas beside a float keeps its marker off
      // the float, as the item's lines of text do. A table without rows beside a float that
      // starts a little lower: the marker, taller than the table, stood over the float.
      {"a list item's empty table above a float's top margin",
       "p.f { float: left; width: 105pt; margin-top: 5pt; }",
       "<topic><p class=\"f\">f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12</p><ul><li><table><columns><column "
       "style=\"width: 2*\"/></columns><tbody></tbody></table>b1 b2 b3 b4</li></ul></topic>"},
      // A table whose only row goes below a float: the marker, on the row's line while it
      // was measured, stood beside the float's last line.
      {"a list item's table with only a footer below a float",
       "p.f { font-size: 14pt; line-height: 18.2pt; margin-top: 9pt; float: left; width: 164pt; } "
       "ol { padding: 6pt; list-style-type: lower-alpha; } entry { padding: 3pt; font-size: 7pt; }",
       "<topic><p class=\"f\">f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12 f13 f14 f15 f16</p><ol><li><table><columns>"
       "<column style=\"width: 90pt\"/><column style=\"width: 2*\"/></columns><tfooter><trow><entry>a1 a2</entry>"
       "</trow></tfooter></table></li></ol></topic>"},
      // A table and a canvas narrow enough to stand beside a float: moved right of it, they
      // leave the marker its room there.
      {"a list item's table beside a float",
       "p.f { float: left; width: 60pt; } table.n { width: 80pt; }",
       "<p class=\"f\">" + numbered("f", 30) + "</p><ul><li><table class=\"n\"><columns><column style=\"width: "
       "60pt\"/></columns><tbody>" + oneWordRows("r", 2) + "</tbody></table>b1 b2</li></ul>"},
      {"a list item's canvas beside a float", "p.f { float: left; width: 60pt; }",
       "<p class=\"f\">" + numbered("f", 30) + "</p><ul><li><canvas><rectangle x=\"0\" y=\"0\" w=\"60\" "
       "h=\"30\">s1</rectangle></canvas>b1 b2</li></ul>"},
  };
  const SOwnProfile own;
  for (const auto& c : cases) {
    const SMadeDocument doc = madeOf(c);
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

// A float moves with the text laid out beside it when the block holding both is stacked
// again (here a topic after a table with a repeated header and a cell spanning two rows,
// whose rows stood lower while they were measured): the float stayed where it was, over
// the lines that had made room for it.
TEST(ReducedDocuments, AFloatMovesWithTheTextBesideIt) {
  const std::string body =
      "<topic>"
      "<p class=\"k\"/>"
      "<table>"
      "<columns><column style=\"width: 1*\"/><column style=\"width: 2*\"/><column style=\"width:"
      " 1*\"/></columns>"
      "<theader>"
      "<trow><entry>quarjor2168 ber2169 ber2170</entry></trow>"
      "</theader>"
      "<tbody>"
      "<trow><entry>yel2171 ros2172 stor2173 al2174 ost2175</entry><entry>ros2176"
      " tem2177</entry><entry>corel2178 vor2179 nor2180 gol2181 quar2182 lum2183 pim2184 kal2185"
      " wenhem2186 nor2187</entry></trow>"
      "<trow><entry> hem2191 mer2192 pim2193 norfra2194 quar2195 vor2196</entry><entry>ulhem2197"
      " al2198</entry><entry class=\"s\">lumist2199 stor2200 vorul2201 storstor2202 ber2203 pimsul2204"
      " fraul2205</entry></trow>"
      "<trow><entry>zun2213 sul2214 pim2215 jor2216 corsul2217 ul2218 tem2219 <image class=\"a\""
      " src=\"res://logo.svg\"/> quar2220</entry></trow>"
      "<trow><entry>sul2221 gol2222 pim2223 merdun2224 sul2225</entry></trow>"
      "<trow><entry>temnor2227 ost2228 dun2229 ros2230</entry></trow>"
      "<trow><entry>norsul2242 zun2243 lum2244 hem2245</entry></trow>"
      "</tbody>"
      "</table>"
      "<p class=\"f\">bram2246 dun2247 sul2248 wen2249 plinal2250 quarel2251</p>"
      "<ol>"
      "<li>stor2252 plinstor2253 isttem2254 quar2258 plin2259 ost2260 wen2261 sul2262 ros2263 <image"
      " class=\"b\" src=\"res://logo.svg\"/> lum2264 <br/> ist2268 vor2269 ost2270 ber2271 yelbram2272"
      " al2273 corstor2274 ulel2275 ber2276 dunpim2277 cor2278</li>"
      "<li>duncor2279 wen2280 bramber2281 plin2282 lum2286 yel2287 stor2288 pim2289 bram2290 gol2291"
      " yeltem2292 vor2293 hemtem2294 al2295 iststor2296 frayel2297 ulvor2298 fra2299 gol2300 tem2301"
      " nor2302 zun2303 </li>"
      "<li> merwen2306 sul2307 lumros2308 pim2309 ost2310 jor2311 yelkal2312 yel2313</li>"
      "<li>yel2314 kal2315 framer2316 yel2317 ost2318 ber2319 wenquar2320 stor2321<br/> bram2323 ost2324"
      " lum2325 quar2326 wen2327 nor2328 temgol2329 tem2330 ostsul2331 cor2332 quar2333 al2334 sul2335"
      " plin2336 ost2337 gol2338 yelost2341</li>"
      "</ol>"
      "</topic>";
  SMadeDocument doc;
  doc.css = "frame { size: A4; margin: 20mm; font-family: courier; font-size: 11pt; region-before { extent: 25pt; } "
            "region-after { extent: 15pt; } }\nentry { border: 0.5pt solid #555555; padding: 2pt; text-align: justify; } "
            "entry.s { row-span: 2; } image.a { width: 28pt; } image.b { width: 33pt; } "
            "p.k { margin-top: 4pt; margin-bottom: 3pt; } p.f { font-size: 7pt; margin-top: 7pt; float: left; "
            "width: 168.7pt; margin-right: 4pt; space-right: 4pt; }\n";
  doc.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document><output name=\"report\"/>"
            "<style location=\"report.css\"/><frame><region-before/><region-after/><region-body>" +
            body + "</region-body></frame></document>\n";
  doc.expect = expectOf(body);
  const float margin = 20.0f * 72.0f / 25.4f;
  doc.expect.bodyLeft = margin;
  doc.expect.bodyRight = 210.0f * 72.0f / 25.4f - margin;
  doc.expect.bodyTop = margin + 25.0f;
  doc.expect.bodyBottom = 297.0f * 72.0f / 25.4f - margin - 15.0f;
  doc.usesImages = true;
  const SFormatted out(doc);
  EXPECT_TRUE(out.faults.empty()) << out.faults;
}

// A footer's page number is measured as a placeholder while the pages are made: the line
// with the real number, wider from page 10 on, stands where its alignment says.
TEST(ReducedDocuments, AlignedFooterWithGrowingPageNumbers) {
  const SOwnProfile own;
  const float pageWidth = 105.0f * 72.0f / 25.4f, margin = 9.0f * 72.0f / 25.4f;
  struct SCase {
    const char* align;
    float want;  // where the line ends (right) or its middle (center)
  } const cases[] = {{"right", pageWidth - margin}, {"center", pageWidth / 2.0f}};
  for (const SCase& c : cases) {
    std::string body;
    for (int i = 1; i <= 12; ++i) body += "<p class=\"b\">a" + std::to_string(i) + "</p>";
    SMadeDocument doc;
    doc.css = std::string("frame { size: A6; margin: 9mm; font-family: times; font-size: 10pt; "
                          "region-after { extent: 20pt; } }\np.b { page-break: before; }\np.s { text-align: ") +
              c.align + "; }\n";
    doc.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document><output name=\"report\"/>"
              "<style location=\"report.css\"/><frame><region-after><p class=\"s\">Page <ng style=\"mode: "
              "page\"/> of <ng style=\"mode: pages\"/></p></region-after><region-body>" +
              body + "</region-body></frame></document>\n";
    doc.expect = expectOf(body);
    TempDir folder;
    const std::vector<std::string> faults = g_formatAndCheck(doc, folder.path());
    EXPECT_TRUE(faults.empty()) << c.align << ": " << (faults.empty() ? "" : faults.front());
    std::vector<SWordBox> words;
    std::vector<SPageSize> pages;
    ASSERT_TRUE(g_readWordBoxes(folder / "output/report.pdf", words, pages));
    ASSERT_EQ(pages.size(), 12u);
    for (int page = 1; page <= 12; ++page) {
      float from = 1e9f, to = -1e9f;
      for (const SWordBox& w : words)
        if (w.page == page && w.text.rfind("a", 0) != 0) from = std::min(from, w.xMin), to = std::max(to, w.xMax);
      const float got = std::string(c.align) == "right" ? to : (from + to) / 2.0f;
      EXPECT_NEAR(got, c.want, 0.5f) << c.align << ", page " << page;
    }
  }
}

// A table that opens a list item stands right of the marker's room, and the marker beside
// its first row, on the line of the first cell's text: not inside the cell, and on the
// first piece of the table only.
TEST(ReducedDocuments, MarkerBesideATableThatOpensAnItem) {
  const SReduced c = {"marker beside a table", "entry { border: 0.5pt solid black; padding: 8pt; }",
                      "<ul><li><table><columns><column style=\"width: 1*\"/><column style=\"width: 1*\"/></columns>"
                      "<tbody><trow><entry>a1</entry><entry>b1</entry></trow>" +
                          oneWordRows("r", 40) + "</tbody></table></li><li>e1</li></ul>"};
  const SMadeDocument doc = madeOf(c);
  const SFormatted out(doc);
  ASSERT_TRUE(out.faults.empty()) << out.faults;
  const std::vector<SWordBox>& words = out.words;
  std::vector<const SWordBox*> markers;
  for (const SWordBox& w : words)
    if (w.text == "\u2013") markers.push_back(&w);
  const SWordBox* a1 = wordNamed(words, "a1");
  ASSERT_TRUE(a1);
  ASSERT_EQ(markers.size(), 2u) << "one marker for each item";
  const SWordBox& m = *markers.front();
  EXPECT_EQ(m.page, a1->page);
  EXPECT_NEAR(m.xMin, doc.expect.bodyLeft, 0.5f) << "the marker stands at the item's left, outside the cell";
  EXPECT_LT(m.xMax + 8.0f, a1->xMin) << "the cell's padding lies between the marker and its text";
  EXPECT_NEAR(m.yMax, a1->yMax, 0.5f) << "the marker stands on the line of the first cell's text";
}

// A canvas that opens a list item stands right of the marker's room, and the marker at
// the item's left on the line of the canvas's highest text, not inside a shape. A
// canvas after the item's first line takes no blank of the marker into its shapes either,
// and a canvas lower than the marker keeps the next item below the marker.
TEST(ReducedDocuments, MarkerBesideACanvasThatOpensAnItem) {
  const SReduced c = {
      "marker beside a canvas", "",
      "<canvas><rectangle x=\"0\" y=\"0\" w=\"60\" h=\"30\">s0</rectangle></canvas><ol><li><canvas>"
      "<rectangle id=\"a\" x=\"0\" y=\"30\" w=\"60\" h=\"30\">s1</rectangle><ellipse id=\"b\" x=\"80\" y=\"0\" "
      "w=\"60\" h=\"30\">s2</ellipse><arrow from-right=\"a\" to-left=\"b\"/></canvas> b1 b2</li><li>c1 c2<canvas>"
      "<rectangle x=\"0\" y=\"0\" w=\"60\" h=\"30\">s3</rectangle></canvas></li><li><canvas><rectangle x=\"0\" "
      "y=\"0\" w=\"60\" h=\"3\"/></canvas></li><li>e1</li></ol>"};
  const SMadeDocument doc = madeOf(c);
  const SFormatted out(doc);
  ASSERT_TRUE(out.faults.empty()) << out.faults;
  const std::vector<SWordBox>& words = out.words;
  const SWordBox *m1 = wordNamed(words, "1."), *m3 = wordNamed(words, "3."), *m4 = wordNamed(words, "4.");
  const SWordBox *s0 = wordNamed(words, "s0"), *s1 = wordNamed(words, "s1"), *s2 = wordNamed(words, "s2"),
                 *s3 = wordNamed(words, "s3");
  ASSERT_TRUE(m1 && m3 && m4 && s0 && s1 && s2 && s3) << "a marker for each item, every shape's text";
  EXPECT_NEAR(m1->xMin, doc.expect.bodyLeft, 0.5f) << "the marker stands at the item's left, outside the shapes";
  EXPECT_GE(s1->xMin - s0->xMin, m1->xMax - m1->xMin) << "the canvas stands right of the marker's room";
  EXPECT_NEAR(m1->yMax, s2->yMax, 0.5f) << "the marker stands on the line of the highest shape's text";
  EXPECT_NEAR(s3->xMin, s0->xMin, 0.5f) << "a canvas after the first line takes no blank into its shapes";
  EXPECT_LE(m3->yMax, m4->yMin + 0.5f) << "the next item starts below the marker beside a low canvas";
}

// A list that goes on over the page keeps its whole bottom margin before the block after
// it, as one that ends on the page it starts on does: the lines after the first of its
// items took their room out of the margin.
TEST(ReducedDocuments, ListBottomMarginAfterAPageBreak) {
  const SOwnProfile own;
  // The lines before the list: the first count keeps it on one page, the others break it
  // after some of its items.
  float whole = 0.0f;
  for (const int before : {20, 200, 222}) {
    const SReduced c = {"list margin", "ul.m { margin-bottom: 40pt; }",
                        "<p>" + numbered("a", before) + "</p><ul class=\"m\">" + items("b", 8, 15) +
                            "</ul><p>c1 c2</p>"};
    const SFormatted out(madeOf(c));
    ASSERT_TRUE(out.faults.empty()) << before << ":" << out.faults;
    const SWordBox *last = wordNamed(out.words, "b8w15"), *after = wordNamed(out.words, "c1");
    ASSERT_TRUE(last && after) << before;
    ASSERT_EQ(last->page, after->page) << before;
    const float gap = after->yMin - last->yMin;
    if (before == 20) whole = gap;
    EXPECT_NEAR(gap, whole, 0.5f) << before << " words before the list";
  }
  EXPECT_GT(whole, 40.0f) << "the margin stands between the list and the block after it";
}
