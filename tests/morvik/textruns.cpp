// Underlines, background colours and subscripts formatted through morvik: real tools
// accept the PDF, and the picture has the ink where each belongs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kPackage = std::string(MORVIK_OUT_DIR) + "examples/report/";

// The inked rows and the pale (background-coloured) pixels of a page picture.
struct SInk {
  int top = -1, bottom = -1;  // first and last row with dark ink
  int pale = 0;               // pixels neither white nor dark
};

SInk inkOf(const SGrayImage& image) {
  SInk ink;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const unsigned char v = image.at(x, y);
      if (v < 128) {
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
      } else if (v < 245) {
        ++ink.pale;
      }
    }
  return ink;
}

class TextRuns : public testing::Test {
protected:
  TempDir home, work;
  std::unique_ptr<EnvGuard> morvikHome;

  void SetUp() override {
    home.write(".conf.json", R"({"log": {"out": "file", "warnings": true}, "pathout": "$DEFAULT", "time-limit": 10})");
    morvikHome = std::make_unique<EnvGuard>("MORVIK_HOME", home.path().c_str());
    std::filesystem::copy(kPackage, work / "pkg", std::filesystem::copy_options::recursive);
    work.write("pkg/runs.css",
               "frame { size: A6; margin: 10mm; font-family: helvetica; font-size: 30pt; }\n"
               "p { text-align: left; }\n");
  }

  // Formats a document of the one paragraph and answers the picture of its page.
  SGrayImage format(const std::string& paragraph, const std::string& name) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document xmlns:xsi=\"http://www.w3.org/2001/"
        "XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"resources/morvik.xsd\">\n<output name=\"" +
        name + "\"/>\n<style location=\"runs.css\"/>\n<frame><region-body><p>" + paragraph +
        "</p></region-body></frame>\n</document>\n";
    const std::string doc = work.write("pkg/" + name + ".xml", xml);
    const std::string pdf = work / (name + ".pdf");
    SToolRun r = runTool({std::string(MORVIK_OUT_DIR) + "morvik", doc, "-o", pdf, "-q"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << name << ": " << report;
    std::string err;
    SGrayImage image = renderPage(pdf, 1, 72, &err);
    EXPECT_GT(image.height, 0) << err;
    return image;
  }
};

// Letters without descenders end on the baseline: what the line adds lies below it.
TEST_F(TextRuns, UnderlineBackgroundAndSubscriptShowWhereTheyBelong) {
  const SInk plain = inkOf(format("nnnn", "plain"));
  ASSERT_GT(plain.bottom, 0);
  EXPECT_LT(plain.pale, 200);  // antialiased edges only

  const SInk under = inkOf(format("<u>nnnn</u>", "under"));
  EXPECT_EQ(under.top, plain.top);
  EXPECT_GT(under.bottom, plain.bottom);

  // A yellow background reads pale grey in the picture, much more of it than edges.
  const SInk marked = inkOf(format("<h>nnnn</h>", "marked"));
  EXPECT_GT(marked.pale, plain.pale + 1000);

  // The subscript goes below the baseline of the letters before it.
  const SInk sub = inkOf(format("nnnn<sub>nn</sub>", "sub"));
  EXPECT_EQ(sub.top, plain.top);
  EXPECT_GT(sub.bottom, plain.bottom + 2);
}

}  // namespace
