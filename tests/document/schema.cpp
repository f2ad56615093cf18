// The document schema: the vocabulary validates, structure and keywords are checked,
// and a refused document names the line to fix.
#include <gtest/gtest.h>

#include "commons/buildinfo.h"
#include "tests/pdf/loading.h"

namespace {

class Schema : public DocumentTest {
protected:
  // Validates and loads; "" when the document loaded, else the reason. Every element kind
  // has its model: an answer that a kind is not supported is a failure too.
  std::string check(const std::string& xml) {
    try {
      bool ok = false;
      doc(xml, true, &ok);
      if (ok) return "";
      return "refused";
    } catch (const std::exception& e) {
      return e.what();
    }
  }
};

std::string inBody(const std::string& content) {
  return documentXml("<frame><region-body>" + content + "</region-body></frame>");
}

struct SValidCase {
  const char* name;
  std::string xml;
};

std::vector<SValidCase> validCases() {
  return {
      {"Information", documentXml("<title>T</title><subject>S</subject><keywords>k</keywords><tags>#a</tags>"
                                  "<output name=\"$\" formats=\"pdf\"/><style location=\".\">p{}</style>"
                                  "<files><file src=\"res://a.png\" id=\"a\"/></files>"
                                  "<variables src=\"res://v.xml\"><variable id=\"x\" value=\"1\"/></variables>"
                                  "<frame><region-body/></frame>",
                                  " lang=\"en\" timestamp=\"0\" time-limit=\"30\"")},
      {"Frames", documentXml("<page><region-body/></page><toc/><frame import=\"res://x.pdf\"><region-before/>"
                             "<region-after page=\"even\"/><region-start page=\"odd\"/><region-end/>"
                             "<region-body page=\"auto\"/></frame>")},
      {"TextBlocks", inBody("<title tagged=\"t\" link=\"a\" linkref=\"b\">T</title><p lang=\"de\">x</p><fig>f</fig>"
                            "<collection select=\"/x\"><p/>text</collection><region page=\"odd\"><p/></region>")},
      {"Inlines", inBody("<p>a <b>b</b> <i>i</i> <u>u</u> <h>h</h> <sup>1</sup> <sub>2</sub> "
                         "<inline link=\"l\" linkref=\"r\">in<b>x</b></inline> <var ref=\"v\" default=\"d\"/>"
                         "<var select=\"../title\"/><quote ref=\"q\" copy=\"title\"/>"
                         "<with-variable id=\"w\" value=\"1\"/><tab stops=\"2\"/><leader/><uni c=\"2014\"/>"
                         "<ng id=\"n\" as-link=\"yes\" link=\"l\"/><rn ref=\"n\"/><br/><image src=\"a.png\"/>"
                         "<barcode type=\"ean13\" value=\"123\"/></p>")},
      {"Topics", inBody("<topic><title>T</title><body><p>x</p><topic><title>U</title></topic></body>"
                        "<topic><title>V</title></topic></topic>")},
      {"Lists", inBody("<ul><li>a<p>b</p></li><li><ol><li/></ol></li></ul><ol/>")},
      {"Tables", inBody("<table><columns count=\"2\"><column/></columns><theader><trow><entry>h</entry></trow>"
                        "</theader><tbody><trow><entry><p>x</p></entry><entry/></trow></tbody><tfooter/></table>")},
      {"Canvas", inBody("<canvas><rectangle id=\"r\" x=\"1mm\" y=\"2mm\" w=\"3cm\" h=\"1cm\">text <b>x</b></rectangle>"
                        "<caption>c</caption><ellipse/><circle w=\"1cm\"/><diamond/><doc/>"
                        "<pen><path x=\"0\" y=\"0\"/><path x=\"1cm\" y=\"1cm\"/></pen>"
                        "<arrow from-right=\"r\" to-left=\"r\" detour=\"5pt\" detour-x=\"1pt\"/>"
                        "<arrow><path x=\"0\" y=\"0\"/></arrow><image src=\"a.png\" x=\"1cm\"/>"
                        "<barcode type=\"C39+\" value=\"ABC\" x=\"1cm\" y=\"1cm\"/></canvas>")},
      {"Blocks", inBody("<image src=\"a.png\"/><barcode type=\"i25b+\" value=\"12\"/><br/>"
                        "<template src=\"res://t.xml\"><p/></template>")},
      {"BarcodeTypes", inBody("<barcode type=\"C39\" value=\"1\"/><barcode type=\"c39e+\" value=\"1\"/>"
                              "<barcode type=\"C128A\" value=\"1\"/><barcode type=\"Ean128c\" value=\"1\"/>"
                              "<barcode type=\"C93\" value=\"1\"/><barcode type=\"S25+\" value=\"1\"/>"
                              "<barcode type=\"MSI+\" value=\"1\"/><barcode type=\"codabar\" value=\"1\"/>"
                              "<barcode type=\"CODE11\" value=\"1\"/><barcode type=\"ISBN\" value=\"1\"/>"
                              "<barcode type=\"issn\" value=\"1\"/>")},
      {"FreeAttributes", inBody("<p data-kind=\"note\" level=\"2\" xml:lang=\"en\">x</p><collection role=\"x\"/>")},
      {"CommentsAndCData", inBody("<!-- c --><p>a<!-- c --><![CDATA[b]]><?pi x?></p>")},
      {"WizardPlain", readFile(std::string(MORVIK_TEST_DATA) + "pdf/wizard-plain.xml")},
      {"WizardFull", readFile(std::string(MORVIK_TEST_DATA) + "pdf/wizard-full.xml")},
      {"WizardPreview", readFile(std::string(MORVIK_TEST_DATA) + "pdf/wizard-preview.xml")},
  };
}

}  // namespace

class SchemaValid : public Schema, public testing::WithParamInterface<SValidCase> {};

TEST_P(SchemaValid, Validates) {
  EXPECT_EQ(check(GetParam().xml), "");
  EXPECT_EQ(pkg.log().find("Line "), std::string::npos) << pkg.log();
}

INSTANTIATE_TEST_SUITE_P(Cases, SchemaValid, testing::ValuesIn(validCases()),
                         [](const testing::TestParamInfo<SValidCase>& i) { return std::string(i.param.name); });

TEST_F(Schema, ValidDocumentsOfBuiltKindsLoad) {
  EXPECT_TRUE(loads(readFile(std::string(MORVIK_TEST_DATA) + "pdf/wizard-plain.xml"), true));
  EXPECT_TRUE(loads(inBody("<title>T</title><p>x</p><fig>f</fig><collection><p/></collection><region/>"), true));
}

struct SInvalidCase {
  const char* name;
  std::string xml;
  const char* line;  // the start of the logged message
};

std::vector<SInvalidCase> invalidCases() {
  return {
      {"UnknownElement", documentXml("<frame>\n<region-body>\n<nothing/>\n</region-body>\n</frame>"),
       "Line 5: Element 'nothing': This element is not expected."},
      {"ParagraphUnderFrame", documentXml("<frame>\n<p>x</p>\n</frame>"), "Line 4: Element 'p': This element is not expected."},
      {"TitleAfterFrame", documentXml("<frame/>\n<title>t</title>"), "Line 4: Element 'title': This element is not expected."},
      {"AuthorAtTheRoot", documentXml("<author>me</author>\n<frame/>"), "Line 3: Element 'author': This element is not expected."},
      {"PageKeyword", documentXml("<frame>\n<region-after page=\"first\"/>\n</frame>"),
       "Line 4: Element 'region-after', attribute 'page': [facet 'enumeration']"},
      {"PageKeywordCase", documentXml("<frame>\n<region-after page=\"Odd\"/>\n</frame>"),
       "Line 4: Element 'region-after', attribute 'page': [facet 'enumeration']"},
      {"NoFrame", documentXml("<title>t</title>"), "Line 2: Element 'document': Missing child element(s)."},
      {"TextInARegion", documentXml("<frame>\n<region-body>loose text</region-body>\n</frame>"),
       "Line 4: Element 'region-body': Character content other than whitespace is not allowed"},
      {"BarcodeType", inBody("\n<barcode type=\"C40\" value=\"1\"/>"), "Line 4: Element 'barcode', attribute 'type':"},
      {"BarcodeValue", inBody("\n<barcode type=\"C39\"/>"), "Line 4: Element 'barcode': The attribute 'value' is required"},
      {"TableWithoutColumns", inBody("\n<table><tbody/></table>"), "Line 4: Element 'tbody': This element is not expected."},
      {"WrongRoot", "<frame/>", "Line 1: Element 'frame': No matching global declaration"},
  };
}

class SchemaInvalid : public Schema, public testing::WithParamInterface<SInvalidCase> {};

TEST_P(SchemaInvalid, RefusedWithTheLine) {
  EXPECT_EQ(check(GetParam().xml), "refused");
  EXPECT_NE(pkg.log().find(std::string("! ") + GetParam().line), std::string::npos) << pkg.log();
}

INSTANTIATE_TEST_SUITE_P(Cases, SchemaInvalid, testing::ValuesIn(invalidCases()),
                         [](const testing::TestParamInfo<SInvalidCase>& i) { return std::string(i.param.name); });

TEST(SchemaFile, BuildCommentLineEndsAndVersion) {
  std::string text = readFile(schemaCopy());
  ASSERT_FALSE(text.empty());
  std::size_t first = text.find("\r\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.substr(0, first), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  std::size_t second = text.find("\r\n", first + 2);
  EXPECT_EQ(text.substr(first + 2, second - first - 2), std::string("<!-- Build ") + MORVIK_BUILD + " -->");
  // Every line ends in CR LF.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "line feed alone at byte " << i;
    }
  }
  EXPECT_EQ(text.find("minVersion"), std::string::npos);
  EXPECT_EQ(readFile(std::string(MORVIK_SOURCE_DIR) + "resources/morvik.xsd"), text);
}
