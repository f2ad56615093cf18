// Document fonts of real faces (DejaVu Sans, Liberation Sans and the standard fonts)
// served by the built fonts library, and the files written with them, checked with
// qpdf, pdffonts, pdftotext, pdftoppm and mutool.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "commons/core/buffer.h"
#include "commons/core/encoding.h"
#include "commons/directobj.h"
#include "commons/indirectobj.h"
#include "commons/objects.h"
#include "commons/settings.h"
#include "fnt/font.h"
#include "fnt/fontslib.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/docfonts/docfontcid.h"
#include "pdf/docfonts/docfontstandard.h"
#include "pdf/docfonts/docfontttf.h"
#include "pdf/document/document.h"
#include "tests/fntlib/fntfixture.h"
#include "tests/support/pdffixture.h"
#include "tests/support/systemfiles.h"

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// One package home, fonts library and proxy for the whole program: the registry keeps
// its fonts between the tests, as it does between documents.
struct SFontsWorld {
  // home stays above morvikHome because members are initialised in declaration order and the
  // guard's initialiser reads home.path(). fnt likewise follows libDir, so it is destroyed before
  // the directory its library was copied to.
  TempDir home;
  EnvGuard morvikHome{"MORVIK_HOME", home.path().c_str()};
  TempDir libDir;
  SFntApi fnt;
  std::string pkg;
  bool ready = false;
  // A constructor cannot use the ASSERT macros, so failure is kept as state: ready stays false on
  // each early return and SetUp prints this text. The default stands for the binding steps; a
  // missing system font replaces it with its own message.
  std::string problem = "the fonts library could not be bound";

  SFontsWorld() {
    for (const std::string& path : {kDejaVu, kDejaVuBold, kLiberation})
      if (std::string missing = missingSystemFile(path); !missing.empty()) {
        problem = missing;
        return;
      }
    home.write(".conf.json", kLoggingConf);
    pkg = TSettings::testPackageFolder(home.path() + "pkg");
    initLibrarySettings(pkg, LogOut::File, -1);
    if (!fnt.open(copyFontsLibrary(libDir.path())) || !fnt.init(pkg.c_str(), 1)) return;
    g_fontsLib = std::make_unique<TFontsLib>(LogOut::File);
    if (!g_fontsLib->initLibrary(fnt.handle)) return;
    // One file under several family names gives several faces, one per embedding kind.
    for (const char* family : {"dejavu sans", "dejavu ttf", "dejavu cid", "dejavu full"}) {
      const SFontFamilyInfo info{family, kDejaVu, kDejaVuBold, "", ""};
      g_fontsLib->addFontFamilyInfo(&info);
    }
    const SFontFamilyInfo liberation{"liberation sans", kLiberation, "", "", ""};
    g_fontsLib->addFontFamilyInfo(&liberation);
    ready = true;
  }
  // g_fontsLib is a global bound to fnt.handle and would otherwise outlive this object. The
  // destructor body runs before the members are destroyed, so the proxy is gone before fnt is.
  ~SFontsWorld() {
    g_fontsLib.reset();
    releaseLibrarySettings();
  }
};

// Built on the first call and kept to the end of the program. A failed set-up is not tried again,
// so each later test fails in SetUp with the same message.
SFontsWorld& world() {
  static SFontsWorld w;
  return w;
}

TFont* face(const std::string& family, Weight weight = Weight::Normal) {
  return g_fontsLib->loadFont(family, weight, Style::Normal, false);
}
TFont* standard(const std::string& family) { return g_fontsLib->loadFont(family, Weight::Normal, Style::Normal, true); }

std::string entry(const TBaseObject* o, const std::string& name) {
  for (const SArgs& a : o->argList())
    if (a.name == name) return a.value;
  return "<no entry>";
}

class Embedding : public testing::Test {
protected:
  // A fatal failure here keeps the test body from running without a fonts library. doc and objects
  // are new for each test, so font keys start at 1 again although the faces are shared.
  void SetUp() override { ASSERT_TRUE(world().ready) << world().problem; }
  TPDFDocument doc{"doc.xml", false, ""};
  TObjects objects;
};

TEST_F(Embedding, RealFacesGetTheirKindsAndKeys) {
  TFont* dejavu = face("DejaVu Sans");
  TFont* bold = face("DejaVu Sans", Weight::Bold);
  TFont* liberation = face("Liberation Sans");
  TFont* helvetica = standard("helvetica");
  TFont* times = standard("times");
  ASSERT_TRUE(dejavu && bold && liberation && helvetica && times);
  // Keys are given from 1 in the order in which fonts first reach the document, so the checks by
  // key further down depend on the order of these calls.
  EXPECT_EQ(doc.toSubsets(dejavu, FontSubset::Ttf, "Ab"), 1);
  EXPECT_EQ(doc.toSubsets(bold, FontSubset::Cid, "Ab"), 2);
  EXPECT_EQ(doc.toSubsets(liberation, FontSubset::Full, "Ab"), 3);
  // Standard faces are standard document fonts, whatever the mode asks.
  EXPECT_EQ(doc.toSubsets(helvetica, FontSubset::Cid, "Ab"), 4);
  EXPECT_EQ(doc.toSubsets(times, FontSubset::Ttf, "Ab"), 5);
  // A second request for a registered font returns its first key, and the kind chosen then holds:
  // key 1 is still a TDocFontTTF below, although Cid is asked for here.
  EXPECT_EQ(doc.toSubsets(dejavu, FontSubset::Cid, "\u00e9"), 1);
  EXPECT_NE(dynamic_cast<TDocFontTTF*>(doc.getFontByKey(1)), nullptr);
  EXPECT_NE(dynamic_cast<TDocFontStandard*>(doc.getFontByKey(4)), nullptr);
  EXPECT_NE(dynamic_cast<TDocFontStandard*>(doc.getFontByKey(5)), nullptr);
  EXPECT_EQ(doc.getFontByKey(1)->fontStyleKey(), "dejavu sans-normal-normal");
  EXPECT_EQ(doc.getFontByKey(2)->fontStyleKey(), "dejavu sans-bold-normal");
  EXPECT_EQ(doc.getFontByKey(4)->fontStyleKey(), "helvetica-normal-normal-standard");
  EXPECT_EQ(doc.getFontByKey(1)->getFontObject(), dejavu);
  EXPECT_EQ(doc.getFontByKey(4)->getFontObject(), helvetica);
  // Metrics as the fonts library gives them.
  EXPECT_EQ(doc.getFontByKey(1)->ascent(), dejavu->typoAscender());
  EXPECT_EQ(doc.getFontByKey(1)->xHeight(10.0f), dejavu->xHeight() / 1000.0f * 10.0f);
  EXPECT_EQ(doc.getFontByKey(1)->hasKernData(), dejavu->hasKernData());
  EXPECT_TRUE(doc.getFontByKey(1)->hasKernData());
  EXPECT_FALSE(doc.getFontByKey(4)->hasKernData());

  const std::uint64_t h = doc.getFontByKey(4)->objSpecs(objects);
  EXPECT_EQ(entry(objects.get(h), "BaseFont"), "/Helvetica");
  EXPECT_EQ(entry(objects.get(h), "WinAnsiEncoding"), "&br;");
  const std::uint64_t t = doc.getFontByKey(5)->objSpecs(objects);
  EXPECT_EQ(entry(objects.get(t), "BaseFont"), "/Times-Roman");
  TFont* symbol = standard("symbol");
  ASSERT_NE(symbol, nullptr);
  const std::uint64_t s = doc.getFontByKey(doc.toSubsets(symbol, FontSubset::Standard, "a"))->objSpecs(objects);
  EXPECT_EQ(entry(objects.get(s), "BaseFont"), "/Symbol");
  EXPECT_EQ(entry(objects.get(s), "Encoding"), "<no entry>");
}

TEST_F(Embedding, TtfOfDejaVu) {
  TFont* dejavu = face("DejaVu Sans");
  ASSERT_NE(dejavu, nullptr);
  std::uint32_t pos = 0;
  // Codes 0 to 127 stand for ASCII itself, so the first character beyond it gets code 128.
  doc.toSubsets(dejavu, FontSubset::Ttf, "\u00e9", &pos);
  EXPECT_EQ(pos, 128u);
  auto& ttf = dynamic_cast<TDocFontTTF&>(*doc.getFontByKey(1));
  const std::uint64_t n = ttf.objSpecs(objects);
  EXPECT_EQ(entry(objects.get(n), "BaseFont"), "/DejaVuSans");
  EXPECT_EQ(entry(objects.get(n), "LastChar"), "128");
  // The objects are numbered in a row: n is the font dictionary, n + 1 the widths array and n + 2
  // the descriptor.
  const std::string widths = dynamic_cast<TDirectObject&>(*objects.get(n + 1)).value();
  std::istringstream in(widths.substr(1, widths.size() - 2));
  std::vector<int> w;
  for (int v; in >> v;) w.push_back(v);
  ASSERT_EQ(w.size(), 129u);
  EXPECT_EQ(w[65], dejavu->getCharWidth(65));
  EXPECT_EQ(w[128], dejavu->getCharWidth(0xE9));
  EXPECT_EQ(w[0], dejavu->defaultWidth());
  EXPECT_EQ(entry(objects.get(n + 2), "MissingWidth"), std::to_string(dejavu->defaultWidth()));
  EXPECT_EQ(entry(objects.get(n + 2), "FontName"), "/DejaVuSans");
  // In a PDF font descriptor 32 marks a font as nonsymbolic and 4 as symbolic, and the two exclude
  // each other. The subset uses codes of its own, so it is marked symbolic: flags of 96 become 64,
  // then 68.
  EXPECT_EQ(entry(objects.get(n + 2), "Flags"), std::to_string((dejavu->flags() & ~32) | 4));
  // The shared font is untouched by the subset made from its copy.
  EXPECT_EQ(dejavu->getCharWidth(65), w[65]);
}

// ---- Files checked with real tools ---------------------------------------------------

const std::string kLatin = "ASCII, \u00e9 \u00fc \u20ac \u2013 done";
// Kept apart from kLatin because Windows-1252, which the standard fonts use here, has no Greek
// letters. The leading blank separates the word from "done" when the two are joined.
const std::string kGreek = " \u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac";

// The UTF-8 text of one character of the Basic Multilingual Plane.
std::string utf8Of(char16_t u) {
  // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9; U+20AC gives E2 82 AC. Surrogates must
  // not be passed, since the three bytes made for one are not valid UTF-8.
  std::string s;
  if (u < 0x80) return std::string(1, static_cast<char>(u));
  if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
  } else {
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  }
  s += static_cast<char>(0x80 | (u & 0x3F));
  return s;
}

// The string operand a content stream needs for the text in a document font: Windows-1252
// for standard fonts, subset positions for ttf, UTF-16 units for the composite kinds.
std::string shown(TPDFDocument& doc, const TFont* font, FontSubset mode, std::int32_t key, const std::string& text) {
  // The kind is read from the document font and not from mode, since a standard face ignores the
  // mode and a registered font keeps its first kind.
  TDocFont* f = doc.getFontByKey(key);
  if (dynamic_cast<TDocFontStandard*>(f)) return TBuffer::escapedStringISORaw(text).to_string();
  if (dynamic_cast<TDocFontTTF*>(f)) {
    std::string bytes;
    forEachUtf16Unit(text, [&](char16_t u) {
      if (u < 0x80) {
        bytes += static_cast<char>(u);
        return;
      }
      // Asking again for a registered character returns the position it already has. That position
      // goes out as a single byte, so it has to stay within 255.
      std::uint32_t pos = 0;
      doc.toSubsets(font, mode, utf8Of(u), &pos);
      bytes += static_cast<char>(pos & 0xFF);
    });
    return TBuffer::escapedIndexStringRaw(bytes).to_string();
  }
  return TBuffer::escapedWStringRaw(utf8ToUtf16(text), false).to_string();
}

struct SPage {
  std::int32_t key = 0;
  std::string operand;
  int size = 16;
};

// Every document font's objects, then one page per entry showing its operand in its
// font and size, the page tree (1) and the catalog (2).
std::string writeFile(TPDFDocument& doc, TObjects& objects, const std::vector<SPage>& pages) {
  // Maps a font's key to the number of its dictionary. The fonts are written before the pages,
  // whose resources need these numbers, and after the texts are registered, because a subset is
  // made from the characters known by then.
  std::map<std::int32_t, std::uint64_t> fontNums;
  for (const auto& [styleKey, font] : doc.docFonts().byStyleKey()) fontNums[font->fontKey()] = font->objSpecs(objects);
  std::string kids;
  for (const SPage& p : pages) {
    TIndirectObject* page = objects.add(0);
    TIndirectObject* content = objects.add(0);
    page->args({"Type", "Page"});
    // Object 1 does not exist yet: the page tree is added after the loop, when the list of kids is
    // complete. The numbers 1 and 2 must therefore still be free at that point.
    page->args("Parent").value = "1 0 R";
    page->args("MediaBox").value = "[0 0 400 100]";
    // The resource name has to equal the one before Tf in the content below. at() throws for a key
    // that belongs to no font of the document.
    page->args("Resources").value =
        "<< /Font << /F" + std::to_string(p.key) + " " + std::to_string(fontNums.at(p.key)) + " 0 R >> >>";
    page->args("Contents").value = std::to_string(content->num()) + " 0 R";
    const TMemory ops("BT\n/F" + std::to_string(p.key) + " " + std::to_string(p.size) + " Tf\n1 0 0 1 10 40 Tm\n" +
                      p.operand + " Tj\nET\n");
    content->setStream(&ops, "");
    kids += (kids.empty() ? "" : " ") + std::to_string(page->num()) + " 0 R";
  }
  TIndirectObject* tree = objects.add(1);
  tree->args({"Type", "Pages"});
  tree->args("Kids").value = "[" + kids + "]";
  tree->args("Count").value = std::to_string(pages.size());
  TIndirectObject* catalog = objects.add(2);
  catalog->args({"Type", "Catalog"});
  catalog->args("Pages").value = "1 0 R";
  return assemblePdf(objects, 2);
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\f' || s.back() == ' ')) s.pop_back();
  return s;
}

// pdffonts' rows: "name|type|encoding|emb|uni", in its order.
std::vector<std::string> fontRows(const std::string& pdf) {
  const SToolRun run = runTool({"pdffonts", pdf});
  std::vector<std::string> rows;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  // Columns are cut at the positions of the header's words and not at blanks, because values such
  // as "Type 1" and "CID TrueType" hold blanks themselves.
  const std::size_t typeAt = line.find("type");
  const std::size_t encAt = line.find("encoding");
  const std::size_t embAt = line.find("emb");
  std::getline(lines, line);  // dashes
  while (std::getline(lines, line)) {
    // "emb sub uni" takes 11 characters, so a shorter line is no font row, and the cuts below stay
    // within the line.
    if (line.size() < embAt + 11) continue;
    auto field = [&](std::size_t from, std::size_t to) {
      std::string f = line.substr(from, to - from);
      while (!f.empty() && f.back() == ' ') f.pop_back();
      return f;
    };
    std::istringstream flags(line.substr(embAt));
    std::string emb, sub, uni;
    flags >> emb >> sub >> uni;
    rows.push_back(field(0, typeAt) + "|" + field(typeAt, encAt) + "|" + field(encAt, embAt) + "|" + emb + "|" + uni);
  }
  return rows;
}

// What mutool said beyond its page lines and the note about its own build.
std::string mutoolProblems(const std::string& err) {
  // rfind with position 0 serves as a prefix test. Whatever is not filtered is kept, so an empty
  // result means that mutool had nothing else to say.
  std::string out;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.rfind("page ", 0) != 0 && line != "warning: ICC support is not available")
      out += line + "\n";
  return out;
}

TEST_F(Embedding, APagePerKindReadsAndRendersBack) {
  struct SKind {
    const char* family;
    bool isStandard;
    FontSubset mode;
    std::string text;
  };
  // The order is relied on below: entry i is page i + 1, and entries 2 to 4 are one font file in
  // three kinds, whose images are compared.
  const SKind kinds[] = {
      {"helvetica", true, FontSubset::Standard, kLatin},
      {"times", true, FontSubset::Standard, kLatin},
      {"dejavu ttf", false, FontSubset::Ttf, kLatin + kGreek},
      {"dejavu cid", false, FontSubset::Cid, kLatin + kGreek},
      {"dejavu full", false, FontSubset::Full, kLatin + kGreek},
      {"liberation sans", false, FontSubset::Cid, kLatin + kGreek},
  };
  std::vector<SPage> pages;
  for (const SKind& k : kinds) {
    TFont* font = k.isStandard ? standard(k.family) : face(k.family);
    ASSERT_NE(font, nullptr) << k.family;
    // Measuring registers each word, drawing each string again.
    std::int32_t key = 0;
    std::istringstream words(k.text);
    for (std::string word; words >> word;) key = doc.toSubsets(font, k.mode, word);
    pages.push_back({key, shown(doc, font, k.mode, key, k.text)});
  }
  TempDir dir;
  const std::string pdf = dir.write("kinds.pdf", writeFile(doc, objects, pages));

  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;

  // Each font with its type, encoding, embedding and Unicode map, page by page. A simple
  // TrueType font without an Encoding entry is listed as WinAnsi.
  const std::vector<std::string> expected = {
      "Helvetica|Type 1|WinAnsi|no|no",
      "Times-Roman|Type 1|WinAnsi|no|no",
      "DejaVuSans|TrueType|WinAnsi|yes|yes",
      "DejaVuSans|CID TrueType|Identity-H|yes|yes",
      "DejaVuSans-FULL|CID TrueType|Identity-H|yes|yes",
      "LiberationSans|CID TrueType|Identity-H|yes|yes",
  };
  EXPECT_EQ(fontRows(pdf), expected) << runTool({"pdffonts", pdf}).out;

  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    const std::string page = std::to_string(i + 1);
    const SToolRun text = runTool({"pdftotext", "-enc", "UTF-8", "-f", page, "-l", page, pdf, "-"});
    EXPECT_EQ(trimmed(text.out), kinds[i].text) << "page " << page << " " << text.err;
    const SToolRun mu = runTool({"mutool", "draw", "-F", "txt", "-o", "-", pdf, page});
    // mutool can warn about a file and still exit with 0, so its messages are checked as well as
    // its code.
    EXPECT_EQ(mu.code, 0) << mu.err;
    EXPECT_EQ(trimmed(mu.out), kinds[i].text) << "page " << page;
    EXPECT_EQ(mutoolProblems(mu.err), "") << "page " << page;
  }

  // Every page shows glyphs; the three kinds of the same face show the same ones.
  std::vector<SGrayImage> images;
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    std::string err;
    images.push_back(renderPage(pdf, static_cast<int>(i + 1), 72, &err));
    // A fatal check, since the images are compared by index below and two empty ones would count
    // as equal.
    ASSERT_FALSE(images.back().pixels.empty()) << err;
    int dark = 0;
    for (unsigned char p : images.back().pixels) dark += p < 128;
    EXPECT_GT(dark, 200) << "page " << i + 1;
  }
  EXPECT_EQ(images[2].pixels, images[3].pixels) << "ttf and cid differ";
  EXPECT_EQ(images[3].pixels, images[4].pixels) << "cid and full differ";
  const SToolRun draw = runTool({"mutool", "draw", "-o", dir / "page%d.png", pdf});
  EXPECT_EQ(draw.code, 0) << draw.err;
  EXPECT_EQ(mutoolProblems(draw.err), "");
}

TEST_F(Embedding, ATtfFontPastItsRoomStaysAValidFile) {
  // 192 characters beyond ASCII: the first 128 take the codes 128 to 255, the others are
  // shown as code 0.
  std::string text;
  std::string fits;
  int n = 0;
  // Blocks of 64 from U+00C0, U+0410 and U+0391: n reaches 128 after the first two, so the Greek
  // block finds no room.
  for (char16_t u : {u'\u00c0', u'\u0410', u'\u0391'}) {
    for (int k = 0; k < 64; ++k, ++n) {
      const std::string utf8 = utf8Of(static_cast<char16_t>(u + k));
      text += utf8;
      if (n < 128) fits += utf8;
    }
  }
  TFont* font = face("dejavu ttf");
  ASSERT_NE(font, nullptr);
  const std::int32_t key = doc.toSubsets(font, FontSubset::Ttf, text);
  // Size 2 keeps the line on the page: even at a full em each, 192 characters take 384 of its 400
  // units.
  std::vector<SPage> pages = {{key, shown(doc, font, FontSubset::Ttf, key, text), 2}};
  // The 128 ASCII codes and the 128 added ones fill the list; it stops at 256, the number of codes
  // one byte can hold.
  EXPECT_EQ(dynamic_cast<TDocFontTTF&>(*doc.getFontByKey(key)).charList().size(), 256u);
  TempDir dir;
  const std::string pdf = dir.write("full.pdf", writeFile(doc, objects, pages));
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const SToolRun out = runTool({"pdftotext", "-enc", "UTF-8", pdf, "-"});
  EXPECT_EQ(out.err, "");
  // Just the 128 characters with a code of their own are compared; the 64 shown as code 0 cannot
  // be read back as themselves.
  EXPECT_EQ(trimmed(out.out).substr(0, fits.size()), fits);
  EXPECT_EQ(mutoolProblems(runTool({"mutool", "draw", "-o", dir / "p.png", pdf}).err), "");
}

}  // namespace
