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
  std::string body;  // the content of region-body, plain words between the tags
};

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
       "<p class=\"t\">p1 p2 p3 p4 p5 p6 p7 p8 p9 p10 p11 "
       "p12 p13 p14 p15 p16 p17 p18 p19 p20 p21 p22 p23 p24 p25 p26 p27 p28 p29 p30 p31 p32 p33 p34 p35 "
       "p36 p37 p38 p39 p40 p41 p42 p43 p44 p45 p46 p47 p48 p49 p50 p51 p52 p53 p54 p55 p56 p57 p58 p59 "
       "p60 p61 p62 p63 p64 p65 p66 p67 p68 p69 p70 p71 p72 p73 p74 p75 p76 p77 p78 p79 p80 p81 p82 p83 "
       "p84 p85 p86 p87 p88 p89 p90 p91 p92 p93 p94 p95 p96 p97 p98 p99 p100 p101 p102 p103 p104 p105 "
       "p106 p107 p108 p109 p110 p111 p112 p113 p114 p115 p116 p117 p118 p119 p120 p121 p122 p123 p124 "
       "p125 p126 p127 p128 p129 p130 p131 p132 p133 p134 p135 p136 p137 p138 p139 p140 p141 p142 p143 "
       "p144 p145 p146 p147 p148 p149 p150 p151 p152 p153 p154 p155 p156 p157 p158 p159 p160 p161 p162 "
       "p163 p164 p165 p166 p167 p168 p169 p170 p171 p172 p173 p174 p175 p176 p177 p178 p179 p180 p181 "
       "p182 p183 p184 p185 p186 p187 p188 p189 p190 p191 p192 p193 p194 p195 p196 p197 p198 p199 p200 "
       "p201 p202 p203 p204 p205 p206 p207 p208 p209 p210 p211 p212 p213 p214 p215 p216 p217 p218 p219 "
       "p220 p221 p222 p223 p224 p225 p226 p227 p228 p229 p230 p231 p232 p233 p234 p235 p236 p237 p238 "
       "p239 p240 p241 p242 p243 p244 p245 p246 p247 p248 p249 p250 p251 p252 p253 p254 p255 p256 p257 "
       "p258 p259 p260 p261 p262 p263 p264 p265 p266 p267 p268 p269 p270 p271 p272 p273 p274 p275 p276 "
       "p277 p278 p279 p280 p281 p282 p283 p284 p285 p286 p287 p288 p289 p290 p291 p292 p293 p294 p295 "
       "p296 p297 p298 p299 p300</p></topic>"},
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
