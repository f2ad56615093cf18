// Loading a document: parsing, validation against the schema, the top-level elements,
// frames and regions, variables, style sheets and resource files.
#include "pdf/document/document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "commons/objects.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/tags.h"
#include "css/csspath.h"
#include "css/documentstyle.h"
#include "css/regionstyle.h"
#include "pdf/document/files.h"
#include "pdf/production/frame.h"
#include "pdf/library/libmain.h"
#include "pdf/document/links.h"
#include "pdf/models/contentstring.h"
#include "pdf/models/model.h"
#include "pdf/models/region.h"
#include "pdf/models/variables.h"
#include "tests/pdf/loading.h"

using Loading = DocumentTest;

// ---- Output name and formats -------------------------------------------------

struct SOutputCase {
  const char* name;
  const char* element;
  const char* output;
};

class OutputNames : public Loading, public testing::WithParamInterface<SOutputCase> {};

TEST_P(OutputNames, FromTheOutputElement) {
  auto d = doc(documentXml(std::string(GetParam().element) + frame()));
  EXPECT_EQ(d->output(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputNames,
    testing::Values(SOutputCase{"Dollar", "<output name=\"$\"/>", "report.pdf"},
                    SOutputCase{"NoName", "<output/>", "report.pdf"},
                    SOutputCase{"Empty", "<output name=\"\"/>", "document-000000.pdf"},
                    SOutputCase{"ExtensionDropped", "<output name=\"year.2024.pdf\"/>", "year.2024"},
                    SOutputCase{"NoExtension", "<output name=\"plain\"/>", "plain"},
                    SOutputCase{"DotFile", "<output name=\".hidden\"/>", ".hidden"},
                    SOutputCase{"DotInFolder", "<output name=\"a.b/c\"/>", "a.b/c"},
                    SOutputCase{"FolderKept", "<output name=\"../up.pdf\"/>", "../up"},
                    SOutputCase{"NoElement", "", ""}),
    [](const testing::TestParamInfo<SOutputCase>& i) { return std::string(i.param.name); });

TEST_F(Loading, FormatsMustHoldPdf) {
  EXPECT_TRUE(loads(documentXml("<output name=\"$\" formats=\"HTML, PDF\"/>" + frame())));
  EXPECT_TRUE(loads(documentXml("<output name=\"$\" formats=\"\"/>" + frame())));
  EXPECT_FALSE(loads(documentXml("<output name=\"$\" formats=\"html\"/>" + frame())));
  // Refused with a line that says why (the text of the element gave none).
  EXPECT_NE(pkg.log().find("The output formats 'html' of 'report.pdf' do not include pdf"), std::string::npos);
}

// ---- Top-level elements ------------------------------------------------------

TEST_F(Loading, ObjectTableShowsComments) {
  auto d = doc(documentXml(frame()));
  ASSERT_TRUE(d->objects());
  EXPECT_TRUE(d->objects()->showComments());
  EXPECT_TRUE(d->links());
  EXPECT_TRUE(d->variables());
  EXPECT_FLOAT_EQ(d->pdfVersion(), 1.5f);
  EXPECT_EQ(d->ID(), 0u);
}

TEST_F(Loading, InformationElements) {
  auto d = doc(documentXml("<title>The title</title><subject>S</subject><keywords>k1 k2</keywords>"
                           "<tags>#a #b</tags>" + frame()));
  EXPECT_EQ(d->title(), "The title");
  EXPECT_EQ(d->subject(), "S");
  EXPECT_EQ(d->keywords(), "k1 k2");
  EXPECT_EQ(d->tags(), "#a #b");
  ASSERT_EQ(d->frames().size(), 1u);
}

TEST_F(Loading, ElementsAfterTheFramesAreRefused) {
  EXPECT_TRUE(loads(documentXml("<title>t</title>" + frame())));
  EXPECT_EQ(failureOf(documentXml(frame() + "<title>t</title>")), "Undefined node 'title'");
  EXPECT_EQ(failureOf(documentXml("<author>me</author>" + frame())), "Undefined node 'author'");
  EXPECT_EQ(failureOf(documentXml("<unknown/>" + frame())), "Undefined node 'unknown'");
}

TEST_F(Loading, RootAttributes) {
  auto d = doc(documentXml(frame(), " lang=\"DE-at\" timestamp=\"2024-01-02T03:04:05\" time-limit=\"25\""));
  EXPECT_EQ(d->lang(), "de-at");
  EXPECT_EQ(d->timestampText, "2024-01-02T03:04:05");
  EXPECT_EQ(d->timeLimit(), 25);
  EXPECT_NE(pkg.log().find("Document '' time limit is set tuo 25 secods"), std::string::npos);
  auto e = doc(documentXml(frame(), " time-limit=\"soon\""));
  EXPECT_EQ(e->timeLimit(), 10);  // the configuration's
  EXPECT_EQ(e->lang(), "");
}

TEST_F(Loading, WithoutFramesTheDocumentFails) {
  bool ok = true;
  auto d = doc(documentXml("<title>t</title>"), false, &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(pkg.log().find("No frames were created in the document"), std::string::npos);
  EXPECT_NEAR(d->defaultPageWidth(), 595.28f, 0.01f);
  EXPECT_NEAR(d->defaultPageHeight(), 841.89f, 0.01f);
}

TEST_F(Loading, FramesOfEachKindInDocumentOrder) {
  auto d = doc(documentXml("<toc><region-body/></toc><page><region-body/></page>" + frame()));
  ASSERT_EQ(d->frames().size(), 3u);
  EXPECT_EQ(d->frames()[0]->tag(), Tag::Toc);
  EXPECT_TRUE(dynamic_cast<TToc*>(d->frames()[0].get()));
  EXPECT_TRUE(dynamic_cast<TFrame1Page*>(d->frames()[1].get()));
  EXPECT_EQ(d->frames()[2]->tag(), Tag::Frame);
  EXPECT_EQ(d->elementSerial(), 3u + 3u + 1u);  // frames, regions and the p
}

TEST_F(Loading, OnlyPageRegionsStandUnderAFrame) {
  EXPECT_EQ(failureOf(documentXml("<frame><p>x</p></frame>")), "Undentified element under <frame> 'p'");
  EXPECT_EQ(failureOf(documentXml("<frame><nothing/></frame>")), "Undentified element under <frame> '?'");
}

TEST_F(Loading, DuplicateFileIdKeepsTheFirst) {
  pkg.write("resources/images/a.png", "A");
  pkg.write("resources/images/b.png", "B");
  auto d = doc(documentXml("<files><file src=\"res://a.png\" id=\"logo\"/><file src=\"res://b.png\" id=\"logo\"/>"
                           "<file src=\"res://missing.png\" id=\"gone\"/></files>" + frame()));
  ASSERT_EQ(d->fileIds().size(), 1u);
  EXPECT_NE(d->fileIds().at("logo").find("resources/images/a.png"), std::string::npos);
  EXPECT_NE(pkg.log().find("ID 'logo' is already defined to file by src='"), std::string::npos);
  EXPECT_EQ(g_files->getImageFiles().size(), 2u);
}

// ---- Style sheets ----------------------------------------------------------------

TEST_F(Loading, AnOversizedSheetIsNamedAfterItsDocument) {
  std::string sheet;
  for (int i = 0; i < 18; ++i) sheet += "a,b{";
  auto d = doc(documentXml("<style>" + sheet + "</style>" + frame()), false, nullptr, "hostile.xml");
  EXPECT_NE(pkg.log().find("Style sheet \"hostile.xml\" makes too many rules"), std::string::npos) << pkg.log();
}

TEST_F(Loading, StyleSheets) {
  pkg.write("report.css", "p { color: red; }");
  auto d = doc(documentXml("<style location=\".\"/>" + frame()));
  EXPECT_EQ(d->cssBody().substr(0, 17), "p { color: red; }");
  auto inlineSheet = doc(documentXml("<style>document { color-space: gray; }</style>" + frame()));
  EXPECT_NE(inlineSheet->cssBody().find("color-space: gray"), std::string::npos);
  ASSERT_TRUE(inlineSheet->css());
  EXPECT_EQ(inlineSheet->css()->getDValue("color-space", "", 0, 0), "gray");
  auto missing = doc(documentXml("<style location=\"nothing.css\"/>" + frame()));
  EXPECT_EQ(missing->cssBody(), "");
  EXPECT_NE(pkg.log().find("Failed to load CSS into the document (LibPDF)"), std::string::npos);
}

TEST_F(Loading, FrameStyleInheritsTheDocumentStyle) {
  auto d = doc(documentXml("<style>document { font-size: 14pt; } frame { margin: 1cm; }</style>" + frame()));
  auto* f = static_cast<TFrame*>(d->frames()[0].get());
  TFrameStyle* s = f->css(true);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->parent(), d->css());
  EXPECT_EQ(s->getDValue("margin", "", 0, 0), "1cm");
}

// ---- Parsing and validation ---------------------------------------------------

TEST_F(Loading, MalformedDocumentNamesLineAndColumn) {
  bool ok = true;
  doc("<document>\n<frame>\n</document>", false, &ok);
  EXPECT_FALSE(ok);
  std::string log = pkg.log();
  EXPECT_NE(log.find("Could not load XML document 'report.xml'"), std::string::npos);
  EXPECT_NE(log.find("Opening and ending tag mismatch: frame line 2 and document (line 3, column 12)"),
            std::string::npos)
      << log;
}

// The document reaches the parser in pieces: texts that straddle them are read whole, and a
// fault far down is named at its own line and column.
TEST_F(Loading, ALongDocumentIsReadWholeAndItsFaultNamedWhereItStands) {
  std::vector<std::string> texts;
  std::string content;
  for (int i = 0; i < 300; ++i) {
    texts.emplace_back(static_cast<std::size_t>(i * 37 % 2999 + 1), static_cast<char>('a' + i % 26));
    content += "<p>" + texts.back() + "</p>\n";
  }
  auto d = body(content);
  ASSERT_TRUE(d);
  TPDFObject* region = bodyOf(*d);
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(region->children().size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(region->children()[i]->chainText(), texts[i]) << i;

  const std::string xml = documentXml(frame(content + "<p>x</b>"));
  const std::size_t fault = xml.find("</b>");
  ASSERT_GT(fault, 300000u);
  const std::size_t line = static_cast<std::size_t>(std::count(xml.begin(), xml.begin() + fault, '\n')) + 1;
  bool ok = true;
  doc(xml, false, &ok);
  EXPECT_FALSE(ok);
  const std::string log = pkg.log();
  EXPECT_NE(log.find("Opening and ending tag mismatch: p line " + std::to_string(line) + " and b (line " +
                     std::to_string(line) + ", column "),
            std::string::npos)
      << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
}

// The parser's own limit is said in the system's words, with its place.
TEST_F(Loading, NestingBeyondTheParsersDepthIsNamed) {
  std::string nested;
  for (int i = 0; i < 300; ++i) nested += "<collection>";
  bool ok = true;
  doc(documentXml(frame(nested)), false, &ok);
  EXPECT_FALSE(ok);
  const std::string log = pkg.log();
  EXPECT_NE(log.find("The document nests its elements more than 256 levels deep (line "), std::string::npos) << log;
  EXPECT_EQ(log.find("XML_PARSE_HUGE"), std::string::npos) << log;
}

TEST_F(Loading, EncodingErrorsGoToTheLogNotToStandardError) {
  testing::internal::CaptureStderr();
  bool ok = true;
  doc("<?xml version=\"1.0\" encoding=\"UTF-16\"?><document/>", false, &ok);
  doc(std::string("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><document>\x0e\x69\xd2\x64</document>"), false,
      &ok);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(ok);
  EXPECT_NE(pkg.log().find("Could not load XML document"), std::string::npos);
}

TEST_F(Loading, EmptyAndNegativeInput) {
  bool ok = true;
  doc("", false, &ok);
  EXPECT_FALSE(ok);
  auto d = std::make_unique<TPDFDocument>("x.xml", false, "");
  const std::uint8_t byte = '<';
  EXPECT_FALSE(d->load(&byte, -1));
  EXPECT_NE(pkg.log().find("The document's size is negative (-1)"), std::string::npos);
}

TEST_F(Loading, ParsingNeverReachesOutside) {
  // An external entity naming a local file is not read into the document.
  pkg.write("secret.txt", "SECRET");
  auto d = doc("<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ENTITY s SYSTEM \"secret.txt\">"
               "<!ENTITY n SYSTEM \"http://127.0.0.1:1/x\">]>\n"
               "<document><frame><region-body><p>a&s;&n;b</p></region-body></frame></document>");
  TPDFObject* p = bodyOf(*d)->child();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getTextAsChain(), "ab");
  EXPECT_NE(pkg.log().find("Entity reference '&s;' (line 3) is not read into the document"), std::string::npos);
}

TEST_F(Loading, InvalidDocumentNamesTheLine) {
  bool ok = true;
  doc(documentXml("<frame>\n<region-body page=\"first\"/>\n</frame>"), true, &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(pkg.log().find("Line 4: Element 'region-body', attribute 'page': [facet 'enumeration'] The value "
                           "'first' is not an element of the set {'auto', 'odd', 'even'}."),
            std::string::npos)
      << pkg.log();
}

TEST_F(Loading, WithoutValidationAnInvalidDocumentIsRead) {
  auto d = doc(documentXml("<frame><region-body page=\"first\"><p>x</p></region-body></frame>"));
  auto* body = dynamic_cast<TRegion*>(bodyOf(*d));
  ASSERT_TRUE(body);
  EXPECT_EQ(body->pageRepeat(), PageRepeat::Ignore);
}

TEST_F(Loading, MissingSchema) {
  removeFile(pkg.home / "resources/morvik.xsd");
  EXPECT_FALSE(loads(documentXml(frame()), true));
  EXPECT_NE(pkg.log().find("Xsd schema file if missing"), std::string::npos);
}

TEST_F(Loading, SchemaThatDoesNotCompile) {
  pkg.write("resources/morvik.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element/>"
                                    "</xs:schema>");
  EXPECT_FALSE(loads(documentXml(frame()), true));
  EXPECT_NE(pkg.log().find("could not be compiled: line 1:"), std::string::npos) << pkg.log();
}

// ---- Reading the content ---------------------------------------------------------

TEST_F(Loading, TextAfterCommentsAndCDataIsKept) {
  auto d = doc(documentXml(frame("<p>one <!-- note --> two<![CDATA[ <three> ]]>four</p>")));
  TPDFObject* p = bodyOf(*d)->child();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getTextAsChain(), "one  two <three> four");
  EXPECT_EQ(p->childCount(), 4u);
}

TEST_F(Loading, BlanksBetweenBlocksArePassedOver) {
  auto d = doc(documentXml(frame("\n  <p>a</p>\n  <!-- c -->\n  <p>b</p>\n")));
  EXPECT_EQ(bodyOf(*d)->childCount(), 2u);
  auto e = doc(documentXml(frame("<collection> <p>a</p> <p>b</p> </collection>")));
  EXPECT_EQ(bodyOf(*e)->child()->childCount(), 2u);
}

TEST_F(Loading, PageRegionInsideContentIsLeftOutAndReadingGoesOn) {
  auto d = doc(documentXml(frame("<p>a</p><region-body><p>lost</p></region-body><p>b</p><p>c</p>")));
  TPDFObject* body = bodyOf(*d);
  ASSERT_EQ(body->childCount(), 3u);
  EXPECT_EQ(body->child()->next()->getTextAsChain().substr(0, 1), "b");
  EXPECT_NE(pkg.log().find("Element <region-body> (line 3) cannot stand here and was left out"), std::string::npos)
      << pkg.log();
}

TEST_F(Loading, UnknownElementsAreRefused) {
  EXPECT_EQ(failureOf(documentXml(frame("<nothing/>"))), "Undefined element '?' when parsing XML");
}

TEST_F(Loading, PageRegionsOfAFrame) {
  auto d = doc(documentXml("<frame><region-before page=\"even\"/><region-before page=\"odd\"/>"
                           "<region-after/><region-body/></frame>"));
  auto* f = static_cast<TFrame*>(d->frames()[0].get());
  EXPECT_EQ(f->currentPageInProgress(), 1u);
  // No page yet: the even rule applies.
  ASSERT_TRUE(f->regionBefore());
  EXPECT_EQ(f->regionBefore()->pageRepeat(), PageRepeat::Even);
  EXPECT_TRUE(f->regionAfter());
  EXPECT_FALSE(f->regionStart());
  EXPECT_FALSE(f->regionEnd());
  EXPECT_TRUE(f->regionBody());
}

TEST_F(Loading, AutoPageRegionPathCarriesThePageInProgress) {
  auto d = doc(documentXml("<style>region-body[page=\"1\"] { columns: 2; }</style>"
                           "<frame><region-body page=\"auto\" class=\"main\"/><region-after page=\"odd\"/></frame>"));
  auto* body = dynamic_cast<TRegion*>(bodyOf(*d));
  ASSERT_TRUE(body);
  EXPECT_EQ(body->endPath(false), "/document/frame/region-body.main@page=1/");
  EXPECT_EQ(body->child(), nullptr);
  auto* after = dynamic_cast<TRegion*>(body->next());
  EXPECT_EQ(after->endPath(false), "/document/frame/region-after@page=odd/");
  ASSERT_TRUE(body->css(true));
  EXPECT_EQ(body->css(true)->getDValue("columns", "", 0, 0), "2");
}

// ---- Variables -------------------------------------------------------------------

TEST_F(Loading, DeclaredVariablesAndTheFileAfterThem) {
  pkg.write("resources/xml/vars.xml", "<variables><variable id=\"b\" value=\"from file\"/>"
                                      "<variable id=\"c\" value=\"$Price\"/></variables>");
  auto d = doc(documentXml("<variables src=\"res://vars.xml\"><variable id=\"a\" value=\"1\"/>"
                           "<variable id=\"b\" value=\"doc\"/><variable id=\"d\" value=\"$date\"/></variables>" +
                               frame(),
                           " timestamp=\"2024-03-05T06:07:08\""));
  TVariables* v = d->variables();
  ASSERT_TRUE(v->get("a"));
  EXPECT_EQ(v->get("a")->value(), "1");
  EXPECT_EQ(v->get("b")->value(), "from file");
  EXPECT_EQ(v->get("c")->value(), "$PRICE");
  EXPECT_EQ(v->get("d")->value(), "2024-03-05");
  EXPECT_EQ(v->get("zz"), nullptr);
}

TEST_F(Loading, VariablesFileProblemsAreWarnings) {
  pkg.write("resources/xml/wrong.xml", "<vars><variable id=\"x\" value=\"1\"/></vars>");
  pkg.write("resources/xml/broken.xml", "<variables>");
  auto d = doc(documentXml("<variables src=\"res://wrong.xml\"><variable id=\"a\" value=\"1\"/></variables>" +
                           frame()));
  EXPECT_TRUE(d->variables()->get("a"));
  EXPECT_FALSE(d->variables()->get("x"));
  doc(documentXml("<variables src=\"res://broken.xml\"/>" + frame()));
  doc(documentXml("<variables src=\"res://none.xml\"/>" + frame()));
  std::string log = pkg.log();
  EXPECT_NE(log.find("Invalid variables xml file, root node should be <variables>"), std::string::npos);
  EXPECT_NE(log.find("File can not be read 'res://broken.xml'"), std::string::npos);
  EXPECT_NE(log.find("File not found 'res://none.xml'"), std::string::npos);
}

TEST_F(Loading, SystemVariables) {
  auto d = doc(documentXml("<variables><variable id=\"t\" value=\"$TIME\"/><variable id=\"s\" "
                           "value=\"$timestamp\"/><variable id=\"p\" value=\"plain\"/></variables>" + frame(),
                           " timestamp=\"2024-03-05T06:07:08\""));
  EXPECT_EQ(d->variables()->get("t")->value(), "06:07:08");
  EXPECT_EQ(d->variables()->get("s")->value(), "2024-03-05 06:07:08");
  EXPECT_EQ(d->variables()->get("p")->value(), "plain");
}

TEST_F(Loading, PushedValuesAreUsedOnceInOrder) {
  auto d = doc(documentXml("<variables><variable id=\"x\" value=\"0\"/></variables>" + frame()));
  TVariables* v = d->variables();
  v->push("x", "1");
  v->push("x", "2");
  v->push("y", "$DATE");
  EXPECT_EQ(v->get("x")->value(), "1");
  EXPECT_EQ(v->get("x")->value(), "2");
  EXPECT_EQ(v->get("x")->value(), "0");
  v->checkSystemVariables();
  EXPECT_EQ(v->get("y")->value(), "$DATE");  // pushed values are not converted
  v->push("x", "");
  EXPECT_EQ(v->get("x")->value(), "0");  // an empty push gives the declared value
}

// ---- Templates ------------------------------------------------------------------

namespace {

// The texts of the paragraphs under an object, in order, "[" and "]" around templates.
std::string outline(TPDFObject* o) {
  std::string out;
  for (TPDFObject* c = o->child(); c; c = c->next()) {
    if (c->tag() == Tag::Template) {
      out += "[" + outline(c) + "]";
    } else if (c->tag() == Tag::P) {
      out += (out.empty() || out.back() == '[' ? "" : " ") + c->getNodeText() + c->child()->getNodeText();
    }
  }
  return out;
}

}  // namespace

TEST_F(Loading, TemplatesPullTheirFileInAfterTheirOwnContent) {
  pkg.write("resources/xml/part.xml", "<template><p>file</p><p>second</p></template>");
  pkg.write("resources/xml/other.xml", "<other><p>no</p></other>");
  pkg.write("resources/xml/broken.xml", "<template><p>");
  struct SCase {
    const char* src;
    const char* outline;
    const char* logged;
  } cases[] = {
      {"res://part.xml", "[own file second] after", ""},
      {"res://none.xml", "[own] after", "File not found 'res://none.xml'"},
      {"res://other.xml", "[own] after", "Invalid template xml file, root node should be <template>"},
      {"res://broken.xml", "[own] after", "File can not be read 'res://broken.xml'"},
  };
  for (const SCase& c : cases) {
    auto d = body(std::string("<template src=\"") + c.src + "\"><p>own</p></template><p>after</p>");
    EXPECT_EQ(outline(bodyOf(*d)), c.outline) << c.src;
    if (*c.logged) {
      EXPECT_NE(pkg.log().find(c.logged), std::string::npos) << c.src;
    }
  }
}

// A template that includes itself, directly or through another file, is read once: the
// inner reference is refused with a warning naming it, and the outer content stays.
TEST_F(Loading, ATemplateThatIncludesItselfIsReadOnce) {
  pkg.write("resources/xml/self.xml", "<template><p>s</p><template src=\"res://self.xml\"><p>inner</p></template></template>");
  pkg.write("resources/xml/a.xml", "<template><p>a</p><template src=\"res://b.xml\"/></template>");
  pkg.write("resources/xml/b.xml", "<template><p>b</p><template src=\"res://a.xml\"/></template>");
  auto d = body("<template src=\"res://self.xml\"/><template src=\"res://a.xml\"/><p>after</p>");
  EXPECT_EQ(outline(bodyOf(*d)), "[s[inner]][a[b[]]] after");
  EXPECT_NE(pkg.log().find("The template 'res://self.xml' includes itself and is not read again"), std::string::npos);
  EXPECT_NE(pkg.log().find("The template 'res://a.xml' includes itself and is not read again"), std::string::npos);
}

// A template's own content comes before its file is read: a template there may name the
// same file, and a file's content spliced in next to text keeps both.
TEST_F(Loading, ATemplatesOwnContentMayNameItsFile) {
  pkg.write("resources/xml/leaf.xml", "<template>\n<p>l</p>\n</template>");
  auto d = body("<template src=\"res://leaf.xml\">\n<template src=\"res://leaf.xml\"/>\n</template><p>after</p>");
  EXPECT_EQ(outline(bodyOf(*d)), "[[l] l] after");
  EXPECT_EQ(pkg.log().find("includes itself"), std::string::npos);
}

// Content repeated from a template's data ("select" into the file) reads the file's nodes
// while measuring: the file lives as long as the template.
TEST_F(Loading, RepeatedContentOfATemplateKeepsItsFile) {
  pkg.write("resources/xml/rows.xml",
            "<template><fig><title>one</title></fig><fig><title>two</title></fig>"
            "<collection select=\"/template/fig\"><p><var select=\"../title\"/></p></collection></template>");
  auto d = body("<template src=\"res://rows.xml\"/>");
  TPDFObject* t = bodyOf(*d)->child();
  ASSERT_EQ(t->tag(), Tag::Template);
  std::size_t copies = 0;
  for (TPDFObject* c = t->child(); c; c = c->next())
    if (auto* m = c->asModel(); m && m->tag() == Tag::Collection) {
      ASSERT_NE(m->getXPathNode(), nullptr);
      EXPECT_EQ(g_xmlNodeText(m->getXPathNode()), copies == 0 ? "one" : "two");
      ++copies;
    }
  EXPECT_EQ(copies, 2u);
}

// The models hold what the document says: the tree goes once they are made, unless
// repeated content ("select") reads its nodes while measuring.
TEST_F(Loading, TheTreeGoesOnceReadUnlessRepeatedContentReadsIt) {
  EXPECT_EQ(body("<p>one</p><p>two</p>")->xmlDocument(), nullptr);
  auto repeated = body("<collection><p>a</p><p>b</p></collection><p select=\"/frame/region-body/collection/p\">c</p>");
  EXPECT_NE(repeated->xmlDocument(), nullptr);
}

// ---- Links --------------------------------------------------------------------

TEST_F(Loading, LinksAreRegisteredWhileReading) {
  auto d = doc(documentXml(frame("<title linkref=\"intro\">I</title><p link=\"intro\">see</p>")));
  TPDFObject* title = bodyOf(*d)->child();
  auto* p = bodyOf(*d)->child()->next()->asModel();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->link(), "@intro");
  EXPECT_EQ(d->searchRefObjectByLink("@intro"), title);
  EXPECT_EQ(d->searchRefObjectByLink("@other"), nullptr);
  EXPECT_EQ(d->frames()[0]->findTitleByRef("intro"), title);
}
