// The names the library gives a document's output and the PDF file it writes, which
// the command-line formatter must know before the library runs.
#include <gtest/gtest.h>

#include <string>

#include "commons/pdfoutputname.h"
#include "commons/propertytext.h"

namespace {

TEST(PdfOutputName, FromTheOutputElementToTheFile) {
  const struct {
    const char* given;
    const char* document;
    const char* output;
    const char* pdf;
  } cases[] = {
      {"$", "report.v2.xml", "report.v2.pdf", "report.v2.pdf"},
      {"report.v2", "a.xml", "report", "report.pdf"},
      {"annual", "a.xml", "annual", "annual.pdf"},
      {".hidden", "a.xml", ".hidden", ".hidden.pdf"},
      {"../../escape", "a.xml", "../../escape", "escape.pdf"},
      {"/tmp/abs.pdf", "a.xml", "/tmp/abs", "abs.pdf"},
      {"dir/", "a.xml", "dir/", "out.pdf"},
      {"", "a.xml", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(g_documentOutputName(c.given, c.document), c.output);
    if (*c.output) {
      EXPECT_EQ(g_outputPdfFileName(c.output), c.pdf);
    }
  }
}

TEST(PdfOutputName, DateVariablesAreReplaced) {
  EXPECT_EQ(g_documentOutputName("report-%Y", "a.xml"), replaceDateVars("report-%Y"));
  EXPECT_EQ(g_documentOutputName("report-%Y", "a.xml").find('%'), std::string::npos);
}

}  // namespace
