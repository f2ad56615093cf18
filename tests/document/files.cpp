#include "pdf/document/files.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/testutil.h"

namespace {

std::unique_ptr<TPDFFile> file(const std::string& src, const std::string& type, const std::string& bytes = "x") {
  return std::make_unique<TPDFFile>(src, type, TBuffer(std::string_view(bytes)));
}

}  // namespace

TEST(PDFFile, ConstructorSetsAttributes) {
  auto f = file("de.json", "HYPHENATION", "abc");
  EXPECT_EQ(f->getAttribute("src"), "de.json");
  EXPECT_EQ(f->getAttribute("type"), "HYPHENATION");
  EXPECT_TRUE(f->hasSrc("de.json"));
  EXPECT_FALSE(f->hasSrc("fr.json"));
  EXPECT_EQ(f->family(), "");
  EXPECT_EQ(f->weight(), Weight::Normal);
  EXPECT_EQ(f->MD5(), TBuffer(std::string_view("abc")).MD5());
}

TEST(PDFFile, FromSource) {
  auto f = TPDFFile::fromSource("id: logo ;data:image/png;base64,aGVsbG8=");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->src(), "logo");
  EXPECT_EQ(f->type(), "PNG");
  EXPECT_EQ(f->data().to_string(), "hello");
  // The name runs to the last marker of the line (the pattern's greedy group).
  auto g = TPDFFile::fromSource("id:a;data:font/ttf;base64,;data:font/otf;base64,aGk=");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->src(), "a;data:font/ttf;base64,");
  EXPECT_EQ(g->type(), "OTF");
  EXPECT_EQ(g->data().to_string(), "hi");
  // The first line that has both parts.
  auto h = TPDFFile::fromSource("id:x\nid:y;data:image/gif;base64,aGk=");
  ASSERT_TRUE(h);
  EXPECT_EQ(h->src(), "y");
}

TEST(PDFFile, FromSourceWithoutTheDataPart) {
  EXPECT_FALSE(TPDFFile::fromSource("id:logo"));
  EXPECT_FALSE(TPDFFile::fromSource("id:logo;data:image/tiff;base64,aGk="));
  EXPECT_FALSE(TPDFFile::fromSource("logo;data:image/png;base64,aGk="));
  EXPECT_FALSE(TPDFFile::fromSource(""));
}

TEST(PDFFile, FromSourceIsLinearOnHostileText) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "id:;data:";
  EXPECT_FALSE(TPDFFile::fromSource(text));
}

TEST(Files, SecondFileOfOneSourceIsRefusedAndTheFirstStays) {
  TFiles files;
  EXPECT_TRUE(files.addFile(file("a.png", "PNG", "first")));
  EXPECT_FALSE(files.addFile(file("a.png", "PNG", "second")));
  EXPECT_EQ(files.count(), 1u);
  ASSERT_EQ(files.getImageFiles().size(), 1u);
  EXPECT_EQ(files.getImageFiles()[0]->data().to_string(), "first");
  EXPECT_FALSE(files.addFile(nullptr));
}

TEST(Files, HyphenationFileByLanguage) {
  TFiles files;
  files.addFile(file("de.json", "HYPHENATION"));
  files.addFile(file("fr.json", "JSON"));
  EXPECT_TRUE(files.getHyphenatorPatternFileByLang("de"));
  EXPECT_FALSE(files.getHyphenatorPatternFileByLang("fr"));  // registered, but of another type
  EXPECT_FALSE(files.getHyphenatorPatternFileByLang(""));
  EXPECT_FALSE(files.getHyphenatorPatternFileByLang("it"));
}

TEST(Files, FontFilesByTypeInAnyCase) {
  TFiles files;
  files.addFile(file("a.ttf", "TTF"));
  files.addFile(file("b.otf", "otf"));
  files.addFile(file("c.png", "PNG"));
  EXPECT_EQ(files.getFontFiles().size(), 2u);
  EXPECT_TRUE(files.hasImagesFiles());
  EXPECT_FALSE(files.findFontFile("x", Weight::Normal, Style::Normal));
  EXPECT_TRUE(files.findFontFile("", Weight::Normal, Style::Normal));
}

TEST(Files, FindResourceByID) {
  TempDir dir;
  TFiles files;
  EXPECT_FALSE(files.findResourceByID(dir / "missing.png"));
  EXPECT_EQ(files.count(), 0u);
  std::string path = dir.write("logo.png", "PNGDATA");
  TPDFFile* first = files.findResourceByID(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->type(), "PNG");
  EXPECT_EQ(first->data().to_string(), "PNGDATA");
  EXPECT_EQ(files.findResourceByID(path), first);
}

TEST(Files, LoadedMarksAndFreeing) {
  TFiles files;
  EXPECT_FALSE(files.isHyphenationFilesLoaded());
  EXPECT_FALSE(files.isColorProfilesLoaded());
  files.hyphenationFilesLoaded();
  files.colorProfilesLoaded();
  EXPECT_TRUE(files.isHyphenationFilesLoaded());
  EXPECT_TRUE(files.isColorProfilesLoaded());
  files.addFile(file("a", "X"));
  files.freeFiles();
  EXPECT_EQ(files.count(), 0u);
}

// Documents on several threads register and look up files at once.
TEST(Files, ConcurrentRegistrationAndLookups) {
  TFiles files;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&files, t] {
      for (int i = 0; i < 500; ++i) {
        files.addFile(file(std::to_string(t * 1000 + i) + ".png", "PNG"));
        files.addFile(file("shared.json", "HYPHENATION"));
        (void)files.getImageFiles();
        (void)files.getHyphenatorPatternFileByLang("shared");
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(files.count(), 2001u);
}
