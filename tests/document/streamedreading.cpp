// A document read as the parser goes: the models, the PDF, the log and the refusals are
// those of reading the whole tree, whatever the document holds and wherever it goes wrong.
#include "pdf/document/streamedreading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "commons/files.h"
#include "pdf/document/files.h"
#include "pdf/models/model.h"
#include "tests/pdf/loading.h"
#include "tests/words/testfonts.h"

namespace {

// The same document, but read whole: the mark after the root keeps it from being read part
// by part and changes no line.
std::string whole(const std::string& xml) { return xml + "<!-- <template -->"; }

// The log without its time stamps.
std::string linesOf(const std::string& log) {
  std::string out;
  for (std::size_t at = 0; at < log.size();) {
    std::size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(at, end - at);
    if (line.size() > 2 && line[0] == '[')
      if (std::size_t close = line.find("] "); close != std::string::npos) line = line.substr(close + 2);
    out += line + "\n";
    at = end + 1;
  }
  return out;
}

// The file without the time it was made ("(D:...)" in its information).
std::string withoutDates(std::string pdf) {
  for (std::size_t at = pdf.find("(D:"); at != std::string::npos; at = pdf.find("(D:", at + 1))
    for (std::size_t i = at + 3; i < pdf.size() && pdf[i] != ')'; ++i) pdf[i] = '0';
  return pdf;
}

std::string inBody(const std::string& content) { return "<frame><region-body>" + content + "</region-body></frame>"; }

std::string manyParagraphs(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "<p>paragraph " + std::to_string(i) + "</p>\n";
  return out;
}

// What one reading of a document shows.
struct SReading {
  bool loaded = false;
  std::string error;  // what load threw
  std::string log;
  std::uint64_t elements = 0;
  std::string pdf;  // generated when it loaded and asked for
  std::vector<std::string> linkrefs;
};

class StreamedReading : public DocumentTest {
protected:
  SReading read(const std::string& xml, bool validate = false, bool generate = false,
                std::uint64_t elementLimit = 0) {
    SReading r;
    // A library of its own: the log writes a line repeated within a second once per log.
    releaseInstances();
    EXPECT_TRUE(initInstances(pkg.path(), LogOut::File, "", -1));
    if (generate) g_fontsLib = std::make_unique<TTestFontsLib>();
    const std::size_t logBefore = pkg.log().size();
    TPDFDocument d("report.xml", validate, "");
    if (elementLimit) d.setElementLimit(elementLimit);
    try {
      r.loaded = d.load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()));
      if (r.loaded && generate) {
        const std::string path = pkg.home / "out.pdf";
        EXPECT_TRUE(d.writeTo(path));
        EXPECT_TRUE(d.generate());
        EXPECT_TRUE(d.make());
        EXPECT_EQ(d.save(path, false), 1);
        r.pdf = withoutDates(readFile(path));
      }
    } catch (const std::exception& e) {
      r.error = e.what();
    }
    r.elements = d.elementSerial();
    for (const TPDFObjectPtr& f : d.frames()) collectLinkrefs(f.get(), r.linkrefs);
    r.log = linesOf(pkg.log().substr(logBefore));
    return r;
  }
  // Reads the document part by part and whole; both readings must show the same.
  SReading bothWays(const std::string& xml, bool validate = false, bool generate = false,
                    std::uint64_t elementLimit = 0) {
    EXPECT_TRUE(g_readsAsItGoes(xml));
    EXPECT_FALSE(g_readsAsItGoes(whole(xml)));
    const SReading streamed = read(xml, validate, generate, elementLimit);
    const SReading read2 = read(whole(xml), validate, generate, elementLimit);
    EXPECT_EQ(streamed.loaded, read2.loaded);
    EXPECT_EQ(streamed.error, read2.error);
    EXPECT_EQ(streamed.log, read2.log);
    EXPECT_EQ(streamed.elements, read2.elements);
    EXPECT_EQ(streamed.linkrefs, read2.linkrefs);
    EXPECT_TRUE(streamed.pdf == read2.pdf) << "the PDF files differ";
    return streamed;
  }
  static void collectLinkrefs(TPDFObject* o, std::vector<std::string>& out) {
    if (TModel* m = o->asModel(); m && !m->linkref().empty()) out.push_back(m->linkref());
    for (const TPDFObjectPtr& c : o->children()) collectLinkrefs(c.get(), out);
  }
};

}  // namespace

TEST_F(StreamedReading, TheSamePdfAndModelsAsTheWholeTree) {
  std::string body = "<title linkref=\"%%\">Report</title>\n" + manyParagraphs(40);
  body += "<ul><li>one</li><li>two <b>bold</b> <i>it</i></li></ul>\n";
  body += "<table><columns><column/><column/></columns><theader><trow><entry>A</entry><entry>B</entry></trow>"
          "</theader><tbody><trow><entry>1</entry><entry>x</entry></trow><trow><entry>2</entry><entry/></trow>"
          "</tbody></table>\n<!-- a comment --><?pi x?>\n";
  body += manyParagraphs(5) + "<p linkref=\"%%\">late <b>one</b></p>\n<ul><li>a</li><li linkref=\"%%\">b</li></ul>" +
          "<title>End</title>";
  const std::string xml =
      documentXml("<title>T</title><subject>S</subject><keywords>k</keywords><output name=\"$\"/>\n"
                  "<style location=\".\">p { margin: 0pt 0pt 2pt 0pt; }</style>\n"
                  "<frame>\n<region-before><p>head</p></region-before>\n<region-body>\n" +
                      body + "\n</region-body>\n<region-after><p>foot</p></region-after>\n</frame>\n"
                             "<page><region-body><p linkref=\"%%\">one page</p></region-body></page>",
                  " timestamp=\"0\" lang=\"en\"");
  const SReading r = bothWays(xml, true, true);
  EXPECT_TRUE(r.loaded) << r.log;
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.pdf.empty());
  EXPECT_GT(r.elements, 60u);
  // Sibling indexes count the siblings already read and gone.
  ASSERT_EQ(r.linkrefs.size(), 4u);
  EXPECT_EQ(r.linkrefs[0], "/{0}document/{0}frame/{0}region-body/{0}title");
  EXPECT_EQ(r.linkrefs[1], "/{0}document/{0}frame/{0}region-body/{45}p");
  EXPECT_EQ(r.linkrefs[2], "/{0}document/{0}frame/{0}region-body/{1}ul/{1}li");
  EXPECT_EQ(r.linkrefs[3], "/{0}document/{0}page/{0}region-body/{0}p");
}

TEST_F(StreamedReading, WarningsComeInDocumentOrder) {
  const SReading r = bothWays(documentXml(
      "<files><file src=\"res://a.png\" id=\"a\"/></files>\n<frame><region-body>\n<p><region-after/>x</p>\n" +
      manyParagraphs(20) + "<p>y<region-before/></p>\n</region-body></frame>"));
  EXPECT_TRUE(r.loaded);
  const std::size_t first = r.log.find("Element <region-after> (line 5) cannot stand here");
  const std::size_t second = r.log.find("Element <region-before> (line 26) cannot stand here");
  EXPECT_NE(first, std::string::npos) << r.log;
  EXPECT_NE(second, std::string::npos) << r.log;
  EXPECT_LT(first, second);
}

// A document that goes wrong late says only that, as a whole reading does: nothing of what
// the parts read before it told goes to the log.
TEST_F(StreamedReading, AFaultLateInTheDocumentIsAllItSays) {
  const std::string early = "<p><region-after/>early</p>\n";
  const std::string many = manyParagraphs(2000);
  const SReading malformed = bothWays(documentXml(frame(early + many + "<p>x</b>")));
  EXPECT_FALSE(malformed.loaded);
  EXPECT_NE(malformed.log.find("Opening and ending tag mismatch: p line 2004 and b (line 2004, column"),
            std::string::npos)
      << malformed.log;
  EXPECT_EQ(malformed.log.find("cannot stand here"), std::string::npos) << malformed.log;

  // Without validation an element the models do not know ends the document, unless the
  // document is not well-formed further on.
  const SReading unknown = bothWays(documentXml(frame(early + "<nothing/>\n" + many)));
  EXPECT_NE(unknown.error, "");
  EXPECT_NE(unknown.log.find("cannot stand here"), std::string::npos) << unknown.log;
  const SReading both = bothWays(documentXml(frame(early + "<nothing/>\n" + many + "<p>x</b>")));
  EXPECT_EQ(both.error, "");
  EXPECT_FALSE(both.loaded);
  EXPECT_NE(both.log.find("Opening and ending tag mismatch"), std::string::npos) << both.log;
}

struct SInvalidCase {
  const char* name;
  std::string xml;
  const char* message;  // in the log
};

std::vector<SInvalidCase> invalidCases() {
  const std::string many = manyParagraphs(3000);
  std::string longBody;  // past the line numbers a node can hold (65535)
  for (int i = 0; i < 70000; ++i) longBody += "<p/>\n";
  return {
      {"UnknownElementLate", documentXml(inBody(many + "<nothing/>")),
       "Line 3003: Element 'nothing': This element is not expected."},
      {"AttributeLate", documentXml(inBody(many + "<barcode type=\"C40\" value=\"1\"/>")),
       "Line 3003: Element 'barcode', attribute 'type':"},
      {"MissingChildAcrossLines", documentXml("<title>t</title>\n" + std::string(5, '\n')),
       "Line 2: Element 'document': Missing child element(s)."},
      {"TableAcrossLines", documentXml(inBody(many + "<table>\n<tbody/>\n</table>")),
       "Line 3004: Element 'tbody': This element is not expected."},
      {"PastTheLinesOfANode", documentXml(inBody(longBody + "<nothing/>")), "Element 'nothing': This element"},
      // A default the document's DTD gives is not in the tree, which is what validates.
      {"DefaultFromTheDtd",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ATTLIST barcode value CDATA \"1\">]>\n<document>"
       "<frame><region-body>\n<barcode type=\"C39\"/>\n</region-body></frame></document>",
       "Line 4: Element 'barcode': The attribute 'value' is required"},
      {"EntityReference",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ENTITY e \"text\">]>\n<document><frame><region-body>\n"
       "<p>a &e; b</p>\n</region-body></frame></document>",
       ""},
  };
}

class StreamedInvalid : public StreamedReading, public testing::WithParamInterface<SInvalidCase> {};

TEST_P(StreamedInvalid, RefusedAsTheWholeTreeIs) {
  const SReading r = bothWays(GetParam().xml, true);
  EXPECT_FALSE(r.loaded);
  EXPECT_NE(r.log.find(GetParam().message), std::string::npos) << r.log.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamedInvalid, testing::ValuesIn(invalidCases()),
                         [](const testing::TestParamInfo<SInvalidCase>& i) { return std::string(i.param.name); });

TEST_F(StreamedReading, DoctypesEntitiesAndIncludes) {
  const std::string dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ENTITY e \"text\">]>\n";
  const SReading declared = bothWays(dtd + "<document><frame><region-body>\n<p>a</p>\n</region-body></frame></document>",
                                     true);
  EXPECT_TRUE(declared.loaded) << declared.log;
  const SReading referenced =
      bothWays(dtd + "<document><frame><region-body>\n" + manyParagraphs(50) + "<p>a &e; b</p>&e;\n"
                     "</region-body></frame></document>");
  EXPECT_TRUE(referenced.loaded) << referenced.log;
  EXPECT_NE(referenced.log.find("Entity reference '&e;' (line 54) is not read into the document"), std::string::npos)
      << referenced.log;
  // XInclude is not done: the element is refused as any other unknown one.
  const std::string include =
      documentXml(frame("<p>a</p><xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"other.xml\"/>"));
  pkg.write("other.xml", "<p>other</p>");
  const SReading unchecked = bothWays(include);
  EXPECT_NE(unchecked.error, "");
  const SReading checked = bothWays(include, true);
  EXPECT_FALSE(checked.loaded);
  EXPECT_NE(checked.log.find("Element '{http://www.w3.org/2001/XInclude}include'"), std::string::npos) << checked.log;
}

TEST_F(StreamedReading, DuplicateIdsAndTheFirstOutputAndFormats) {
  pkg.write("resources/images/a.png", "A");
  pkg.write("resources/images/b.png", "B");
  const SReading kept = bothWays(documentXml(
      "<files><file src=\"res://a.png\" id=\"a\"/><file src=\"res://b.png\" id=\"a\"/></files>\n" +
      frame("<p><region-after/>x</p>")));
  EXPECT_TRUE(kept.loaded);
  EXPECT_LT(kept.log.find("ID 'a' is already defined to file"), kept.log.find("cannot stand here")) << kept.log;
  const SReading refused = bothWays(documentXml("<output name=\"x\" formats=\"html\"/>" + frame()));
  EXPECT_FALSE(refused.loaded);
  EXPECT_NE(refused.log.find("do not include pdf"), std::string::npos) << refused.log;
  const SReading late = bothWays(documentXml(frame() + "\n<title>late</title>"));
  EXPECT_NE(late.error.find("Undefined node 'title'"), std::string::npos) << late.error;
}

TEST_F(StreamedReading, TheElementLimitEndsTheDocumentAtTheSamePlace) {
  const std::string xml = documentXml(frame("<p>a</p>\n" + manyParagraphs(300)));
  const SReading r = bothWays(xml, false, false, 200);
  EXPECT_NE(r.error.find("The document makes more than 200 elements"), std::string::npos) << r.error;
  const SReading fits = bothWays(xml, false, false, 10000);
  EXPECT_TRUE(fits.loaded);
  // The progress total counts every element made.
  EXPECT_EQ(fits.elements, 1u + 1u + 301u);
}

struct SHeadCase {
  const char* name;
  std::string bytes;
  bool asItGoes;
};

std::vector<SHeadCase> headCases() {
  return {
      {"Plain", "<document/>", true},
      {"Declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><document/>", true},
      {"DeclaredLowerAndSingle", "<?xml version='1.0' encoding='utf8'?><document/>", true},
      {"WithoutEncoding", "<?xml version=\"1.0\"?><document/>", true},
      {"ByteOrderMark", "\xEF\xBB\xBF<document/>", true},
      {"Latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><document/>", false},
      {"Utf16", std::string("<\0d\0o\0c\0/\0>\0", 12), false},
      {"Utf16Mark", "\xFF\xFE<\0/\0>", false},
      {"UnclosedDeclaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"", false},
      {"BlankFirst", " <document/>", false},
      {"Select", "<document><p select=\"/x\"/></document>", false},
      {"SelectWithBlanks", "<document><p select\n  =\"/x\"/></document>", false},
      {"SelectInText", "<document><p>select the rows</p></document>", true},
      {"SelectBlanksToTheEnd", "<document><p select  ", false},
      {"Template", "<document><template src=\"t.xml\"/></document>", false},
      {"TemplateInText", "<document><p>a template, templates</p></document>", true},
      {"Empty", "", false},
  };
}

class StreamedHeads : public testing::TestWithParam<SHeadCase> {};

TEST_P(StreamedHeads, ReadAsItGoesOrWhole) { EXPECT_EQ(g_readsAsItGoes(GetParam().bytes), GetParam().asItGoes); }

INSTANTIATE_TEST_SUITE_P(Cases, StreamedHeads, testing::ValuesIn(headCases()),
                         [](const testing::TestParamInfo<SHeadCase>& i) { return std::string(i.param.name); });

TEST_F(StreamedReading, AFileIsLookedThroughInBlocks) {
  const std::string path = pkg.home / "long.xml";
  const std::size_t block = std::size_t{1} << 20;
  auto reads = [&](const std::string& text) {
    {
      std::ofstream out(path, std::ios::binary);
      out << text;
    }
    return g_fileReadsAsItGoes(path);
  };
  for (std::size_t cut : {std::size_t{1}, std::size_t{4}, std::size_t{8}}) {
    std::string text = "<document>" + std::string(block - 10 - cut, ' ') + "<template/>" + "</document>";
    ASSERT_EQ(text.find("<template"), block - cut);
    EXPECT_FALSE(reads(text)) << cut;
    text.replace(text.find("<template"), 9, "<tempLate");
    EXPECT_TRUE(reads(text)) << cut;
  }
  // An attribute's name at a block's end, its "=" in the next block.
  const std::string name = "<document><p select";
  EXPECT_FALSE(reads(name + std::string(block - name.size() + 3, ' ') + "=\"/x\"/></document>"));
  EXPECT_TRUE(reads("<document><p>" + std::string(block, ' ') + "select it</p></document>"));
  EXPECT_FALSE(g_fileReadsAsItGoes(pkg.home / "missing.xml"));
}

// A document given by its file name is read part by part too, and reads as from memory.
TEST_F(StreamedReading, FromTheFile) {
  const std::string xml = documentXml(frame(manyParagraphs(30)));
  pkg.write("report.xml", xml);
  ASSERT_TRUE(g_fileReadsAsItGoes(pkg.home / "report.xml"));
  TPDFDocument d("report.xml", true, "");
  ASSERT_TRUE(d.load(nullptr, 0)) << pkg.log();
  EXPECT_EQ(bodyOf(d)->childCount(), 30u);
  EXPECT_EQ(d.xmlDocument(), nullptr);
  pkg.write("report.xml", documentXml(frame(manyParagraphs(30) + "<nothing/>")));
  TPDFDocument invalid("report.xml", true, "");
  EXPECT_FALSE(invalid.load(nullptr, 0));
  EXPECT_NE(pkg.log().find("Line 33: Element 'nothing': This element is not expected."), std::string::npos)
      << pkg.log();
}

// What the reading writes on the library's log (a style sheet's missing import, say)
// waits with the document's own lines: a document that goes wrong later says only that, and
// a sound one says it all in document order.
TEST_F(StreamedReading, TheLibrarysLinesWaitWithTheDocuments) {
  const std::string style = "<style>@import \"missing.css\";\np { margin: 0pt; }</style>\n";
  const SReading invalid = bothWays(documentXml(style + inBody(manyParagraphs(200) + "<nothing/>")), true);
  EXPECT_FALSE(invalid.loaded);
  EXPECT_NE(invalid.log.find("Element 'nothing': This element is not expected."), std::string::npos) << invalid.log;
  EXPECT_EQ(invalid.log.find("@import"), std::string::npos) << invalid.log;
  const SReading unclosed = bothWays(documentXml(style + inBody(manyParagraphs(200) + "<p>x</b>")));
  EXPECT_EQ(unclosed.log.find("@import"), std::string::npos) << unclosed.log;

  const SReading sound = bothWays(documentXml(style + frame("<p><region-after/>x</p>\n" + manyParagraphs(20))));
  EXPECT_TRUE(sound.loaded);
  const std::size_t import = sound.log.find("@import \"missing.css\"; does not exists");
  EXPECT_NE(import, std::string::npos) << sound.log;
  EXPECT_EQ(sound.log.find("@import", import + 1), std::string::npos) << sound.log;  // told once
  EXPECT_LT(import, sound.log.find("cannot stand here")) << sound.log;
}

// The registry of files keeps what it is given for the life of the process: the files of a
// document that proves unsound are not given to it, and those of one read again whole once.
TEST_F(StreamedReading, TheFilesOfADocumentAreRegisteredOnceItStands) {
  pkg.write("resources/images/a.png", "A");
  pkg.write("resources/images/b.png", "B");
  const std::string files = "<files><file src=\"res://a.png\" id=\"a\"/><file src=\"res://b.png\" id=\"b\"/></files>\n";
  const std::size_t before = g_files->count();
  bool loaded = true;
  doc(documentXml(files + inBody(manyParagraphs(50) + "<nothing/>")), true, &loaded);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(g_files->count(), before);
  doc(documentXml(files + inBody(manyParagraphs(50) + "<p>x</b>")), false, &loaded);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(g_files->count(), before);

  const std::string entity = "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ENTITY e \"t\">]>\n";
  const std::size_t logBefore = pkg.log().size();
  doc(entity + "<document>" + files + inBody(manyParagraphs(50) + "<p>&e;</p>") + "</document>", false, &loaded);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(g_files->count(), before + 2);
  EXPECT_EQ(pkg.log().find("already defined", logBefore), std::string::npos) << pkg.log().substr(logBefore);
  doc(documentXml(files + frame()), true, &loaded);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(g_files->count(), before + 2);
}

// A document that warns past what the log holds is read whole, which says every line: a
// fault after them is then all it says, and a sound one says them all.
TEST_F(StreamedReading, WarningsPastWhatIsHeldAreSaidByTheWholeReading) {
  std::string warned;
  for (int i = 0; i < 50000; ++i) warned += "<p><region-after/>" + std::to_string(i) + "</p>\n";
  const SReading unclosed = bothWays(documentXml(frame(warned + "<p>x</b>")));
  EXPECT_FALSE(unclosed.loaded);
  EXPECT_NE(unclosed.log.find("Opening and ending tag mismatch"), std::string::npos);
  EXPECT_EQ(unclosed.log.find("cannot stand here"), std::string::npos) << unclosed.log.substr(0, 1000);
  const SReading sound = bothWays(documentXml(frame(warned)));
  EXPECT_TRUE(sound.loaded);
  EXPECT_NE(sound.log.find("(line 50002) cannot stand here"), std::string::npos);
}

// Documents read and made at once on several threads share the library (its compiled
// schema, registry and logs): each makes the file it makes alone, read part by part or,
// going wrong late, whole.
TEST_F(StreamedReading, DocumentsAtOnceOnSeveralThreads) {
  g_fontsLib = std::make_unique<TTestFontsLib>();
  pkg.write("resources/images/a.png", "A");
  const std::string xml = documentXml(
      "<files><file src=\"res://a.png\" id=\"a\"/></files>\n<style>p { margin: 0pt 0pt 2pt 0pt; }</style>\n" +
          frame("<title>T</title>\n" + manyParagraphs(120)),
      " timestamp=\"0\"");
  const std::string unsound = documentXml(frame(manyParagraphs(120) + "<nothing/>"));
  auto made = [&](const std::string& text, const std::string& name) {
    TPDFDocument d("report.xml", true, "");
    if (!d.load(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::int32_t>(text.size())))
      return std::string();
    const std::string path = pkg.home / name;
    if (!d.writeTo(path) || !d.generate() || !d.make() || d.save(path, false) != 1) return std::string("not made");
    return withoutDates(readFile(path));
  };
  const std::string alone = made(xml, "alone.pdf");
  ASSERT_FALSE(alone.empty()) << pkg.log();
  constexpr int kThreads = 4;
  std::vector<std::string> results(kThreads * 2);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      results[2 * t] = made(xml, "thread" + std::to_string(t) + ".pdf");
      results[2 * t + 1] = made(unsound, "unsound" + std::to_string(t) + ".pdf");
    });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(results[2 * t] == alone) << "thread " << t;
    EXPECT_EQ(results[2 * t + 1], "") << "thread " << t;
  }
}
