// The texts the environment library embeds are the resource files of the tree, byte for
// byte, in the layout the library keeps them in; the schema carries this build's number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/buildinfo.h"
#include "commons/core/buffer.h"
#include "environment/morvikxsd.h"
#include "environment/previewimg.h"
#include "tests/support/testutil.h"

namespace {

struct SEmbedded {
  const char* base64;
  const char* file;
};
const SEmbedded kEmbedded[] = {{MORVIK_XSD_BASE64, "resources/morvik.xsd"},
                               {MORVIK_PREVIEW_IMAGE_BASE64, "resources/preview-logo.svg"}};

// The embedded text has a line feed after each row, so it is cleaned before it is decoded.
std::string decoded(const char* base64) {
  return TBuffer::createByBase64CodedString(TMemory::cleanBase64CodedData(base64)).to_string();
}

// The path is joined without a separator, so MORVIK_SOURCE_DIR has to end in "/".
std::string source(const char* rel) { return readFile(std::string(MORVIK_SOURCE_DIR) + rel); }

// Splits at each end mark and keeps what follows the last one as a row of its own: "a\nb\n" gives
// "a", "b" and "". A text without the mark gives one row. The mark must not be empty, or the
// search would stay in one place and the loop would not end.
std::vector<std::string> lines(const std::string& text, const std::string& end) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, from)) {
    out.push_back(text.substr(from, at - from));
    from = at + end.size();
  }
  out.push_back(text.substr(from));
  return out;
}

// Checks that each line feed follows a carriage return; i == 0 is tested first so that text[i - 1]
// stays inside the text. A text without line feeds passes.
bool crlfOnly(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  return true;
}

}  // namespace

TEST(EmbeddedTexts, AreTheResourceFilesByteForByte) {
  for (const SEmbedded& e : kEmbedded) {
    const std::string file = source(e.file);
    // Two empty texts would compare equal, so an empty resource file has to stop the test first.
    ASSERT_FALSE(file.empty()) << e.file;
    EXPECT_EQ(decoded(e.base64), file) << e.file << " and the text the library embeds differ";
  }
}

TEST(EmbeddedTexts, AreBase64LinesOf72CharactersEachEndedByALineFeed) {
  for (const SEmbedded& e : kEmbedded) {
    SCOPED_TRACE(e.file);
    const std::vector<std::string> rows = lines(e.base64, "\n");
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back(), "");  // the last line ends in a line feed too
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      // The final row is the empty rest after the last line feed, so the last row with characters
      // is the one before it: of three rows, that is index 1. It alone may be shorter than 72.
      const bool last = i + 2 == rows.size();
      if (last) {
        EXPECT_GT(rows[i].size(), 0u);
        EXPECT_LE(rows[i].size(), 72u);
      } else {
        EXPECT_EQ(rows[i].size(), 72u) << "line " << i + 1;
      }
      EXPECT_EQ(rows[i].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                std::string::npos)
          << "line " << i + 1;
    }
  }
}

// The schema check compares the build comment of a package's schema with this build.
TEST(EmbeddedTexts, SchemaCarriesThisBuild) {
  const std::string schema = decoded(MORVIK_XSD_BASE64);
  EXPECT_TRUE(crlfOnly(schema));
  const std::vector<std::string> rows = lines(schema, "\r\n");
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(rows[1], std::string("<!-- Build ") + MORVIK_BUILD + " -->")
      << "resources/morvik.xsd names another build than commons/buildinfo.h";
}

TEST(EmbeddedTexts, PictureIsASquareOf500) {
  const std::string svg = decoded(MORVIK_PREVIEW_IMAGE_BASE64);
  EXPECT_TRUE(crlfOnly(svg));
  const std::size_t root = svg.find("<svg ");
  ASSERT_NE(root, std::string::npos);
  // Cuts out the opening tag up to its ">", so that the same attributes on an inner element can't
  // satisfy the checks.
  const std::string tag = svg.substr(root, svg.find('>', root) - root);
  for (const char* attribute : {"width=\"500\"", "height=\"500\"", "viewBox=\"0 0 500 500\"",
                                "xmlns=\"http://www.w3.org/2000/svg\""})
    EXPECT_NE(tag.find(attribute), std::string::npos) << attribute << " in " << tag;
}
