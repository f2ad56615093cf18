// Reading one document for a package: which top-level elements become frames, what is
// collected from them, style sheets and their imports, languages and fonts.
#include <gtest/gtest.h>

#include <vector>

#include "commons/files.h"
#include "commons/inventory.h"
#include "commons/workers.h"
#include "fnt/fontslib.h"
#include "pac/docpackger.h"
#include "pac/document.h"
#include "tests/pac/packagefixture.h"

namespace {

struct Document : PacPackage {
  // Reads the document named in the package folder as a run does; the packager's outcome.
  void scan(const std::string& name, const std::string& xml, bool validate = false,
            const std::string& session = "") {
    pkg.write(name, xml);
    const TCurrentDirGuard inPackage(pkg.path());
    pac::TDocPackger packger;
    packger.prepare(name, validate, session);
    packger.loadResources();
    if (packger.document()) frames = packger.document()->frames().size();
  }
  std::size_t frames = 0;
};

TEST_F(Document, EveryElementFromTheFirstFrameOnIsAFrame) {
  scan("doc.xml", documentXml("<title>T</title>\n<frame/>\n<title>late</title>\n<page/>"));
  EXPECT_EQ(frames, 3u);
  EXPECT_NE(log().find(": Resources: doc.xml (Success)"), std::string::npos) << log();
}

TEST_F(Document, AnUnknownTopLevelElementStopsTheScan) {
  pkg.write("resources/images/a.png", "png");
  scan("doc.xml", documentXml("<foo/>\n<frame><region-body><image src=\"res://a.png\"/></region-body></frame>"));
  EXPECT_NE(log().find("! Generating document failed: Undefined node 'foo' - [doc.xml]"), std::string::npos) << log();
  EXPECT_TRUE(collected().empty());
  EXPECT_EQ(frames, 0u);
}

TEST_F(Document, WhatTheTopLevelAndTheContentNameIsCollectedOnce) {
  for (const char* f : {"resources/images/a.png", "resources/images/b.png", "resources/xml/vars.xml",
                        "resources/pdf/form.pdf", "resources/xml/extra.xml", "resources/hyphenation/de.json"})
    pkg.write(f, f);
  scan("doc.xml",
       documentXml("<variables src=\"res://vars.xml\"/>\n<files><file src=\"res://extra.xml\"/><file/></files>\n"
                   "<frame import=\"res://form.pdf\"><region-body><p lang=\"de\">x</p>"
                   "<image src=\"res://a.png\"/><image src=\"res://a.png\"/></region-body></frame>\n"
                   "<page><region-body><image src=\"res://b.png\"/></region-body></page>"));
  EXPECT_EQ(collected(), (std::vector<std::string>{"resources/hyphenation/de.json", "resources/images/a.png",
                                                   "resources/images/b.png", "resources/pdf/form.pdf",
                                                   "resources/xml/extra.xml", "resources/xml/vars.xml"}));
}

TEST_F(Document, ARootLanguageNamesItsPatternFileInLowerCase) {
  pkg.write("resources/hyphenation/en.json", "{}");
  scan("doc.xml", documentXml("<frame/>", " lang=\"EN\""));
  EXPECT_EQ(collected(), std::vector<std::string>{"resources/hyphenation/en.json"});
  scan("other.xml", documentXml("<frame/>", " lang=\"fi\""));
  EXPECT_NE(log().find("! File 'fi.json' does not exists"), std::string::npos) << log();
}

TEST_F(Document, StyleSheetsAndTheirImportsTakeSessionNames) {
  pkg.write("doc.css", "@import \"more.css\";\nframe { font-family: helvetica; }\n");
  pkg.write("more.css", "p { color: red; }\n");
  pkg.write("other.css", "p { color: blue; }\n");
  scan("doc.xml", documentXml("<style location=\".\"/>\n<frame/>"), false, "H");
  EXPECT_EQ(collected(), (std::vector<std::string>{"doc~session~H.css", "more~session~H.css"}));
  g_files->freeFiles();
  scan("two.xml", documentXml("<style location=\"other.css\"/>\n<frame/>"), false, "");
  EXPECT_EQ(collected(), std::vector<std::string>{"other.css"});
  g_files->freeFiles();
  scan("inline.xml", documentXml("<style>@import \"more.css\"; p { color: green; }</style>\n<frame/>"), false, "S");
  EXPECT_EQ(collected(), std::vector<std::string>{"more~session~S.css"});
}

TEST_F(Document, AStyleSheetAmongTheResourcesTravelsAsTextUnderItsBareName) {
  scan("doc.xml", documentXml("<style location=\"res://sheets/look.css\"/>\n<frame/>"));
  EXPECT_EQ(collected(), std::vector<std::string>{"look.css"});
}

TEST_F(Document, AnEmptyStyleSheetIsReported) {
  scan("doc.xml", documentXml("<style location=\"missing.css\"/>\n<frame/>"));
  EXPECT_NE(log().find("! Failed to load CSS into the document (LibPac)"), std::string::npos) << log();
}

TEST_F(Document, ReferencesOutsideThePackageAreRefusedBeforeReading) {
  TempDir secret;
  secret.write("id_rsa", "secret");
  pkg.write("resources/images/ok.png", "png");
  scan("doc.xml", documentXml("<frame><region-body><image src=\"../../x.png\"/><image src=\"" + secret / "id_rsa" +
                              "\"/><image src=\"a\\..\\..\\y.png\"/><image src=\"res://ok.png\"/></region-body></frame>"));
  EXPECT_EQ(collected(), std::vector<std::string>{"resources/images/ok.png"});
  for (const std::string& ref : {std::string("../../x.png"), secret / "id_rsa", std::string("a\\..\\..\\y.png")})
    EXPECT_NE(log().find("! The reference '" + ref + "' leads outside the package: it is not collected"),
              std::string::npos)
        << ref << "\n" << log();
}

TEST_F(Document, AReceiversInventoryLeavesOutWhatItHoldsInTheSameVersion) {
  pkg.write("resources/images/same.png", "same bytes");
  pkg.write("resources/images/changed.png", "new bytes");
  pac::g_inventory->parse(R"({"resources":{"images":{"same.png":")" + md5("same bytes") +
                          R"(","changed.png":")" + md5("old bytes") + R"("}}})");
  scan("doc.xml", documentXml("<frame><region-body><image src=\"res://same.png\"/>"
                              "<image src=\"res://changed.png\"/></region-body></frame>"));
  EXPECT_EQ(collected(), std::vector<std::string>{"resources/images/changed.png"});
}

TEST_F(Document, BrokenDocumentsAreReportedAndNothingIsScanned) {
  scan("bad.xml", "<document><frame></document>");
  EXPECT_NE(log().find("! Could not load XML document 'bad.xml'"), std::string::npos) << log();
  EXPECT_NE(log().find(": Resources: bad.xml (Failed!)"), std::string::npos) << log();
  pkg.write("resources/images/a.png", "png");
  scan("invalid.xml", documentXml("<frame><nonsense src=\"res://a.png\"/></frame>"), true);
  EXPECT_NE(log().find(": Resources: invalid.xml (Failed!)"), std::string::npos) << log();
  EXPECT_TRUE(collected().empty());
  const TCurrentDirGuard inPackage(pkg.path());
  pac::TDocPackger packger;
  packger.prepare("gone.xml", false, "");
  packger.loadResources();
  EXPECT_NE(log().find("! Could not load XML document 'gone.xml'"), std::string::npos) << log();
}

TEST_F(Document, AMissingSchemaFailsTheValidation) {
  std::remove((pkg.path() + "resources/morvik.xsd").c_str());
  const EnvGuard home("MORVIK_HOME", out.path().c_str());
  scan("doc.xml", documentXml("<frame/>"), true);
  EXPECT_NE(log().find("! Schema file '"), std::string::npos) << log();
  EXPECT_NE(log().find("' is missing"), std::string::npos) << log();
  EXPECT_NE(log().find(": Resources: doc.xml (Failed!)"), std::string::npos) << log();
}

TEST_F(Document, AValidDocumentPassesTheSchema) {
  scan("doc.xml", documentXml("<frame><region-body><p>x</p></region-body></frame>"), true);
  EXPECT_NE(log().find(": Resources: doc.xml (Success)"), std::string::npos) << log();
}

TEST_F(Document, TheWorkerCountIsHeldFromPrepareToTheEndOfTheJob) {
  const std::int32_t before = gs_curThreads.load();
  {
    pac::TDocPackger dropped;
    dropped.prepare("never.xml", false, "");
    EXPECT_EQ(gs_curThreads.load(), before + 1);
  }  // dropped without its job: the count goes with it
  EXPECT_EQ(gs_curThreads.load(), before);
  scan("doc.xml", documentXml("<foo/>"));  // a job that throws
  EXPECT_EQ(gs_curThreads.load(), before);
}

// A fonts proxy that knows only "known" and the default family, and records every lookup.
class TRecordingFonts : public TFontsLib {
public:
  TRecordingFonts() : TFontsLib(LogOut::Quiet) {}
  struct SAsk {
    std::string family;
    Weight weight;
    Style style;
    bool standard;
    bool operator==(const SAsk&) const = default;
  };
  std::vector<SAsk> asked;
  TFont* loadFont(const std::string& family, Weight weight, Style style, bool standard) override {
    asked.push_back({family, weight, style, standard});
    static char known;
    return family == "known" || family == "helvetica" ? reinterpret_cast<TFont*>(&known) : nullptr;
  }
};

TEST_F(Document, AnUnknownFamilyIsLookedUpFourTimesThenTheStandardDefault) {
  auto* fonts = new TRecordingFonts;
  g_fontsLib.reset(fonts);
  pkg.write("doc.css", "p { font-family: nowhere; font-weight: bold; font-style: italic; }\n"
                       "b { font-family: known; }\n");
  scan("doc.xml", documentXml("<style location=\"doc.css\"/>\n<frame><region-body><p>x</p></region-body></frame>"));
  const std::vector<TRecordingFonts::SAsk> nowhere = {
      {"nowhere", Weight::Bold, Style::Italic, false},
      {"nowhere", Weight::Normal, Style::Italic, false},
      {"nowhere", Weight::Bold, Style::Italic, false},
      {"nowhere", Weight::Normal, Style::Normal, false},
      {"helvetica", Weight::Bold, Style::Italic, true}};
  std::vector<TRecordingFonts::SAsk> forP;
  for (const auto& a : fonts->asked)
    if (a.family == "nowhere" || a.standard) forP.push_back(a);
  EXPECT_EQ(forP, nowhere);
  const std::string text = log();
  const std::string warning = "! The font 'nowhere' cannot be found, let's try the standard version";
  ASSERT_NE(text.find(warning), std::string::npos) << text;
  EXPECT_EQ(text.find(warning, text.find(warning) + 1), std::string::npos);
  fonts->asked.clear();
  scan("two.xml", documentXml("<style location=\"doc.css\"/>\n<frame><region-body><b>x</b></region-body></frame>"));
  bool knownOnce = false;
  for (const auto& a : fonts->asked) {
    EXPECT_NE(a.family, "nowhere");
    knownOnce = knownOnce || a.family == "known";
  }
  EXPECT_TRUE(knownOnce);
}

}  // namespace
