// Hyphenation through morvik: a narrow justified English column, its lines read back
// with pdftotext. With hyphens auto, lines end in "-" only at the points the package's
// en.json gives; with none no word is broken; with manual only at soft hyphens and dashes.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/hyphenation/hyphenator.h"
#include "tests/hyphenation/hyphenfiles.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

const char* kStyle = R"(
frame {
    width: 200pt;
    height: 800pt;
    margin: 20pt;
    font-family: helvetica;
    font-size: 11pt;
}
p {
    width: 110pt;
    text-align: justify;
}
p.auto {
    hyphens: auto;
}
p.none {
    hyphens: none;
}
p.manual {
    hyphens: manual;
}
p.narrow {
    width: 50pt;
    text-align: left;
    hyphens: auto;
}
)";

const char* kText =
    "International organizations coordinate considerable responsibilities: documentation, "
    "standardization and communication between governments, universities and manufacturers "
    "require extraordinary administrative capabilities and understanding.";

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string squeezed;
    for (std::string w; words >> w;) squeezed += (squeezed.empty() ? "" : " ") + w;
    if (!squeezed.empty()) out.push_back(squeezed);
  }
  return out;
}

std::string lastWord(const std::string& line) { return line.substr(line.rfind(' ') + 1); }
std::string firstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

// Letters only, so "-" and punctuation do not count as characters of the word.
std::string letters(const std::string& word) {
  std::string out;
  for (char c : word)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out.push_back(c);
  return out;
}

class Hyphenation : public testing::Test {
protected:
  SPackage pkg;
  TempDir out;
  SToolRun run;

  // The lines of the one paragraph, formatted with the given class and language.
  std::vector<std::string> format(const std::string& cls, const std::string& text, const char* extra = "-q",
                                  const std::string& lang = "en") {
    pkg.write("report.css", kStyle);
    const std::string doc = pkg.write(
        "report.xml", documentXml("<output name=\"report\"/>\n<style location=\"report.css\"/>\n<frame><region-body>"
                                  "<p class=\"" + cls + "\" lang=\"" + lang + "\">" + text +
                                  "</p></region-body></frame>",
                                  ""));
    const std::string pdf = out / "report.pdf";
    run = runTool({kMorvik, doc, "-o", pdf, "-t", "0", extra});
    EXPECT_EQ(run.code, 0) << run.err;
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
    // -layout: the plain mode joins a word hyphenated at a line's end.
    return lines(runTool({"pdftotext", "-layout", pdf, "-"}).out);
  }
};

}  // namespace

// The package's en.json reaches the library through resources/hyphenation, and every
// broken word is broken at one of its points.
TEST_F(Hyphenation, AutoBreaksOnlyAtPatternPoints) {
  pkg.write("resources/hyphenation/en.json", readFile(builtPatternFile("en")));
  const std::vector<std::string> got = format("auto", kText);
  ASSERT_GT(got.size(), 3u);
  SHyphenationFiles files;
  files.addBuilt("en");
  THyphenator en("en");
  ASSERT_TRUE(en.initialize());
  int broken = 0;
  std::string all;
  for (std::size_t i = 0; i < got.size(); ++i) {
    all += got[i] + "\n";
    const std::string last = lastWord(got[i]);
    if (last.back() != '-') continue;
    ASSERT_LT(i + 1, got.size()) << all;
    const std::string head = letters(last), word = head + letters(firstWord(got[i + 1]));
    ++broken;
    const std::vector<std::int32_t> points = en.getHyphensIndexesByWord(word);
    EXPECT_NE(std::find(points.begin(), points.end(), static_cast<std::int32_t>(head.size())), points.end())
        << word << " broken after " << head << " (" << en.hyphenWord(word) << ")\n" << all;
  }
  EXPECT_GT(broken, 0) << all;
}

// Without a pattern file for the language (neither the package's, the home's nor one
// that came with morvik) no word is broken, and the document says so once, without -v.
TEST_F(Hyphenation, AutoWithoutPatternFile) {
  const std::vector<std::string> got = format("auto", kText + std::string(" ") + kText, "-q", "nl");
  std::string all;
  for (const std::string& l : got) {
    all += l + "\n";
    EXPECT_NE(l.back(), '-') << l;
  }
  const std::string said = "No hyphenation patterns for the language 'nl'";
  const std::size_t first = run.err.find(said);
  EXPECT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(said, first + 1), std::string::npos) << run.err;
}

// The patterns that came with morvik serve a package without its own.
TEST_F(Hyphenation, AutoWithTheInstalledPatterns) {
  const std::vector<std::string> got = format("auto", kText);
  int broken = 0;
  for (const std::string& l : got) broken += l.back() == '-' ? 1 : 0;
  EXPECT_GT(broken, 0);
  EXPECT_EQ(run.err.find("hyphenation"), std::string::npos) << run.err;
}

TEST_F(Hyphenation, NoneBreaksNoWord) {
  pkg.write("resources/hyphenation/en.json", readFile(builtPatternFile("en")));
  const std::vector<std::string> got = format("none", kText);
  ASSERT_GT(got.size(), 3u);
  for (const std::string& l : got) EXPECT_NE(l.back(), '-') << l;
}

// Manual: at the soft hyphens and the dashes of the text only, never at pattern points.
TEST_F(Hyphenation, ManualBreaksAtSoftHyphensAndDashes) {
  pkg.write("resources/hyphenation/en.json", readFile(builtPatternFile("en")));
  const std::string text =
      "Extra\xC2\xAD" "ordinary well-established inter\xC2\xAD" "national responsibilities "
      "self-explanatory documentation non-negotiable standardization";
  const std::vector<std::string> got = format("manual", text);
  const std::vector<std::string> allowed = {"Extra-", "well-", "inter-", "self-", "non-"};
  int broken = 0;
  std::string all;
  for (const std::string& l : got) all += l + "\n";
  for (const std::string& l : got) {
    const std::string last = lastWord(l);
    if (last.back() != '-') continue;
    ++broken;
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), last), allowed.end()) << last << "\n" << all;
  }
  EXPECT_GT(broken, 0) << all;
  // A soft hyphen where its line does not break shows nothing.
  for (const std::string& l : got) {
    EXPECT_EQ(l.find("\xC2\xAD"), std::string::npos) << all;
    EXPECT_EQ(l.find("Extra-o"), std::string::npos) << all;
    EXPECT_EQ(l.find("inter-n"), std::string::npos) << all;
  }
}

// A word wider than its column is broken across lines at its points, where it can be,
// rather than standing whole on a line of its own past the column's edge.
TEST_F(Hyphenation, AWordWiderThanItsColumnIsBrokenAcrossLines) {
  pkg.write("resources/hyphenation/en.json", readFile(builtPatternFile("en")));
  const std::string text = "internationalization characteristically";
  const std::vector<std::string> got = format("narrow", text);
  std::string all, joined;
  for (const std::string& l : got) {
    all += l + "\n";
    joined += letters(l);
  }
  EXPECT_EQ(joined, letters(text)) << all;
  EXPECT_GT(got.size(), 3u) << all;
  // Every word ends inside the column: the frame's margin of 20 points and 50 of width.
  const std::string boxes = runTool({"pdftotext", "-bbox", out / "report.pdf", "-"}).out;
  const std::regex word(R"re(<word xMin="[0-9.]+" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  int seen = 0;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it, ++seen)
    EXPECT_LE(std::stod((*it)[1].str()), 70.5) << (*it)[2].str() << "\n" << all;
  EXPECT_GT(seen, 3) << boxes;
}

// A word inside b, i or u hyphenated at the end of a page's last line: the line goes to the
// next page, and the word must come whole with it (its head was lost). The page holds two
// lines; moving the word along the first line's words brings it to the page's end.
TEST_F(Hyphenation, AnInlineWordHyphenatedAtAPagesEndKeepsItsHead) {
  pkg.write("resources/hyphenation/en.json", readFile(builtPatternFile("en")));
  pkg.write("short.css",
            "frame { width: 200pt; height: 70pt; margin: 20pt; font-family: helvetica; font-size: 11pt; }\n"
            "p { width: 110pt; text-align: justify; hyphens: auto; }\n");
  const std::vector<std::string> before = {"The", "committee", "agreed", "that", "the", "new", "arrangements", "were"};
  for (const char* element : {"b", "i", "u"})
    for (std::size_t n = 1; n <= before.size(); ++n) {
      std::string text;
      for (std::size_t i = 0; i < n; ++i) text += before[i] + " ";
      const std::string tail = " considerations of international organizations.";
      const std::string doc = pkg.write(
          "short.xml", documentXml("<style location=\"short.css\"/>\n<frame><region-body><p>" + text + "<" + element +
                                       ">notwithstanding</" + element + ">" + tail + "</p></region-body></frame>",
                                   " lang=\"en\""));
      const std::string pdf = out / "short.pdf";
      const SToolRun r = runTool({kMorvik, doc, "-o", pdf, "-t", "0", "-q"});
      ASSERT_EQ(r.code, 0) << r.err;
      const std::string got = runTool({"pdftotext", "-layout", pdf, "-"}).out;
      EXPECT_EQ(letters(got), letters(text + "notwithstanding" + tail)) << element << " after " << n << " words:\n" << got;
    }
}
