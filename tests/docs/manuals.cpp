// The style sheet and elements manuals, as the build formats them: every property the
// style engine reads and every element of the schema has its place, and the files are
// sound PDF with an outline.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "css/sheetcheck.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

std::string manual(const char* name) { return std::string(MORVIK_OUT_DIR) + "product-docs/" + name + ".pdf"; }

std::string textOf(const std::string& pdf) {
  const SToolRun run = runTool({"pdftotext", "-enc", "UTF-8", pdf, "-"});
  EXPECT_EQ(run.code, 0) << run.err;
  return run.out;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A name as a word of its own: not part of a longer property name.
bool holdsWord(const std::string& text, const std::string& word) {
  auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !part(text[at - 1])) && (end == text.size() || !part(text[end]))) return true;
  }
  return false;
}

// A numbered heading of its own: "6.1.3 name".
bool hasHeading(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& l : lines) {
    const std::size_t blank = l.find(' ');
    if (blank == std::string::npos || blank == 0 || l.substr(blank + 1) != name) continue;
    if (l.find_first_not_of("0123456789.") == blank) return true;
  }
  return false;
}

std::set<std::string> schemaElements() {
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadFile((std::string(MORVIK_SOURCE_DIR) + "resources/morvik.xsd").c_str(), nullptr, XML_PARSE_NONET),
      xmlFreeDoc);
  std::set<std::string> names;
  if (!doc) return names;
  std::vector<xmlNode*> todo{xmlDocGetRootElement(doc.get())};
  while (!todo.empty()) {
    xmlNode* n = todo.back();
    todo.pop_back();
    for (xmlNode* c = n->children; c; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      if (std::string(reinterpret_cast<const char*>(c->name)) == "element")
        if (xmlChar* name = xmlGetProp(c, reinterpret_cast<const xmlChar*>("name"))) {
          names.insert(reinterpret_cast<const char*>(name));
          xmlFree(name);
        }
      todo.push_back(c);
    }
  }
  return names;
}

}  // namespace

TEST(Manuals, AreSoundPdfWithAnOutline) {
  for (const char* name : {"Morvik-CSS-Manual", "Morvik-Elements"}) {
    const std::string pdf = manual(name);
    const SToolRun check = runTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.code, 0) << name << "\n" << check.out << check.err;
    const SToolRun outline = runTool({"mutool", "show", pdf, "outline"});
    EXPECT_EQ(outline.code, 0) << name << outline.err;
    EXPECT_GT(linesOf(outline.out).size(), 20u) << name << ": the outline has too few entries\n" << outline.out;
    // The contents page: lines with dotted leaders to the page numbers.
    const SToolRun first = runTool({"pdftotext", "-f", "1", "-l", "1", pdf, "-"});
    EXPECT_NE(first.out.find("1. "), std::string::npos) << name << first.out;
    EXPECT_NE(first.out.find("....."), std::string::npos) << name << first.out;
    const std::string text = textOf(pdf);
    EXPECT_NE(text.find("Page 2 of "), std::string::npos) << name << ": no \"Page N of M\" footer";
  }
}

// Every property the sheet check accepts is written in the style sheet manual; those
// with a help record of their own have a numbered heading.
TEST(Manuals, TheStyleSheetManualNamesEveryProperty) {
  const std::string text = textOf(manual("Morvik-CSS-Manual"));
  const std::vector<std::string> lines = linesOf(text);
  std::size_t headings = 0;
  for (std::string_view known : knownStyleProperties()) {
    const std::string name(known);
    EXPECT_TRUE(holdsWord(text, name)) << name;
    if (hasHeading(lines, name)) ++headings;
  }
  EXPECT_TRUE(hasHeading(lines, "line-height"));
  EXPECT_TRUE(hasHeading(lines, "heading-number-format"));
  EXPECT_GT(headings, knownStyleProperties().size() / 2);
  EXPECT_EQ(text.find("TODO"), std::string::npos);
}

TEST(Manuals, TheElementsManualHasAnEntryForEveryElementOfTheSchema) {
  const std::vector<std::string> lines = linesOf(textOf(manual("Morvik-Elements")));
  const std::set<std::string> elements = schemaElements();
  ASSERT_GT(elements.size(), 50u);
  for (const std::string& name : elements) EXPECT_TRUE(hasHeading(lines, name)) << name;
}
