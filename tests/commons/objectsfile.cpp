// Whole files written from an object table, checked with the real tools.
#include <gtest/gtest.h>

#include <string>

#include "commons/indirectobj.h"
#include "commons/objects.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

// A 200 x 100 point page with a 60 x 20 rectangle 30 points from the left, 40 from the top.
std::string rectangleFile(TObjects& t) {
  const std::uint64_t root = addRectanglePage(t, 200, 100, 30, 40, 60, 20);
  return assemblePdf(t, root);
}

}  // namespace

TEST(ObjectsFile, ToolsReadTheFileWithoutRepair) {
  TempDir dir;
  TObjects t;
  const std::string pdf = dir.write("page.pdf", rectangleFile(t));
  // Page, contents, page tree, resources, catalog.
  EXPECT_EQ(t.order(), (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));

  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;

  const SToolRun page = runTool({"mutool", "show", pdf, "3"});
  EXPECT_EQ(page.code, 0);
  EXPECT_EQ(page.err, "");  // a repaired file makes mutool warn here
  EXPECT_NE(page.out.find("/Type /Page"), std::string::npos) << page.out;
  EXPECT_NE(page.out.find("/Contents 4 0 R"), std::string::npos) << page.out;
  const SToolRun trailer = runTool({"mutool", "show", pdf, "trailer"});
  EXPECT_EQ(trailer.err, "");
  EXPECT_NE(trailer.out.find("/Size 6"), std::string::npos) << trailer.out;
  const SToolRun contents = runTool({"mutool", "show", "-b", pdf, "4"});
  EXPECT_EQ(contents.err, "");
  EXPECT_NE(contents.out.find("30.000 40.000 60.000 20.000 re"), std::string::npos) << contents.out;

  std::string err;
  const SGrayImage img = renderPage(pdf, 1, 72, &err);
  ASSERT_EQ(img.width, 200) << err;
  ASSERT_EQ(img.height, 100);
  // Inside the rectangle black, around it white: drawn from the top-left corner.
  EXPECT_LT(img.at(31, 41), 64);
  EXPECT_LT(img.at(88, 58), 64);
  EXPECT_LT(img.at(60, 50), 64);
  EXPECT_GT(img.at(28, 50), 192);
  EXPECT_GT(img.at(92, 50), 192);
  EXPECT_GT(img.at(60, 38), 192);
  EXPECT_GT(img.at(60, 62), 192);
  EXPECT_GT(img.at(5, 5), 192);
}

TEST(ObjectsFile, GapsAndALowLastNumberStayReadable) {
  // Objects 1 to 5 as above, unreferenced objects 9 and 11, then a second catalog with the
  // explicit number 7 added last: numbers 6, 8 and 10 are missing and cur is below the highest.
  TempDir dir;
  TObjects t;
  addRectanglePage(t, 200, 100, 30, 40, 60, 20);
  TIndirectObject* unused = t.add(9);
  unused->args("Unused").value = "true";
  unused->args({"Font", "My Font(1)"});
  t.add(11);  // neither entries nor stream
  TIndirectObject* catalog = t.add(7);
  catalog->args({"Type", "Catalog"});
  catalog->args("Pages").value = "1 0 R";
  const std::string pdf = dir.write("gaps.pdf", assemblePdf(t, 7));

  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const SToolRun seven = runTool({"mutool", "show", pdf, "7"});
  EXPECT_EQ(seven.err, "");
  EXPECT_NE(seven.out.find("/Type /Catalog"), std::string::npos) << seven.out;
  const SToolRun nine = runTool({"mutool", "show", pdf, "9"});
  EXPECT_EQ(nine.err, "");
  EXPECT_NE(nine.out.find("/Unused true"), std::string::npos) << nine.out;
  EXPECT_NE(nine.out.find("/Font /My#20Font#281#29"), std::string::npos) << nine.out;
  const SToolRun eleven = runTool({"mutool", "show", pdf, "11"});
  EXPECT_EQ(eleven.err, "");
  EXPECT_NE(eleven.out.find("<<"), std::string::npos) << eleven.out;
  const SToolRun trailer = runTool({"mutool", "show", pdf, "trailer"});
  EXPECT_NE(trailer.out.find("/Size 12"), std::string::npos) << trailer.out;
  // qpdf reads the escaped name back as the name it was given.
  const SToolRun json = runTool({"qpdf", "--json=2", "--json-key=qpdf", pdf});
  EXPECT_NE(json.out.find("\"/Font\": \"/My Font(1)\""), std::string::npos) << json.out;
  std::string err;
  const SGrayImage img = renderPage(pdf, 1, 72, &err);
  ASSERT_EQ(img.width, 200) << err;
  EXPECT_LT(img.at(60, 50), 64);
}
