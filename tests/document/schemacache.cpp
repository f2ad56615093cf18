// The compiled schema is kept per schema file and modification time: later documents
// of the process validate against it without reading the file again, a changed file is
// compiled anew, and documents on several threads share it with their own messages.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "commons/xml/xmlfuncs.h"
#include "pdf/document/schemacache.h"
#include "tests/pdf/loading.h"

namespace fs = std::filesystem;

namespace {

const char* kBroken = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element/></xs:schema>";
const char* kBrokenMessage = "could not be compiled: line 1:";

class SchemaCache : public DocumentTest {
protected:
  std::string schema() const { return pkg.home / "resources/morvik.xsd"; }
  // Writes the schema file and gives it the modification time.
  void rewrite(const std::string& text, fs::file_time_type modified) const {
    pkg.write("resources/morvik.xsd", text);
    fs::last_write_time(schema(), modified);
  }
};

TEST_F(SchemaCache, OneCompilationPerFileAndModificationTime) {
  const std::string good = readFile(schema());
  const fs::file_time_type first = fs::last_write_time(schema());
  EXPECT_TRUE(loads(documentXml(frame()), true)) << pkg.log();
  const auto compiled = g_compiledSchema(schema());
  ASSERT_TRUE(compiled->schema);
  EXPECT_EQ(g_compiledSchema(schema()), compiled);

  // The same modification time: the file is not read again.
  rewrite(kBroken, first);
  EXPECT_TRUE(loads(documentXml(frame()), true)) << pkg.log();
  EXPECT_EQ(g_compiledSchema(schema()), compiled);

  // A changed file is compiled again. Its failure is kept for that time too, and
  // refuses the documents with the compiler's message.
  rewrite(kBroken, first + std::chrono::seconds(1));
  EXPECT_FALSE(loads(documentXml(frame()), true));
  EXPECT_NE(pkg.log().find(kBrokenMessage), std::string::npos) << pkg.log();
  rewrite(good, first + std::chrono::seconds(1));
  EXPECT_FALSE(loads(documentXml(frame()), true));

  rewrite(good, first + std::chrono::seconds(2));
  EXPECT_TRUE(loads(documentXml(frame()), true)) << pkg.log();
  EXPECT_NE(g_compiledSchema(schema()), compiled);

  // The library's end lets go of the schemas; the next start compiles again.
  const auto kept = g_compiledSchema(schema());
  releaseInstances();
  ASSERT_TRUE(initInstances(pkg.path(), LogOut::File, "", -1));
  EXPECT_NE(g_compiledSchema(schema()), kept);
  EXPECT_TRUE(kept->schema);  // still whole for whoever holds it
}

// Documents validated together on several threads share one schema, and each thread
// reports its own document's first error.
TEST_F(SchemaCache, DocumentsOnSeveralThreads) {
  const std::string valid = documentXml(frame());
  const std::string invalid = documentXml("<frame>\n<p>x</p>\n</frame>");
  const std::string expected = "Line 4: Element 'p': This element is not expected.";
  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        const bool bad = (i + t) % 2 == 0;
        bool ok = false;
        doc(bad ? invalid : valid, true, &ok);
        if (ok == bad) ++wrong[t];
        if (bad && gs_lastSchemaError.rfind(expected, 0) != 0) ++wrong[t];
        if (!bad && !gs_lastSchemaError.empty()) ++wrong[t];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  EXPECT_NE(pkg.log().find("! " + expected), std::string::npos);
}

}  // namespace

// A schema validates while the document is parsed only when nothing in it needs the tree:
// types checked against the document's tree, or other schema files it would take in.
TEST_F(SchemaCache, WhatValidatesWhileParsing) {
  EXPECT_TRUE(g_compiledSchema(schema())->validatesWhileParsing);
  const std::string head = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">";
  struct SCase {
    const char* content;
    bool whileParsing;
  };
  const SCase cases[] = {
      {"<xs:element name=\"document\" type=\"xs:string\"/>", true},
      {"<xs:element name=\"document\"><xs:complexType><xs:attribute name=\"import\" type=\"xs:ID\"/>"
       "</xs:complexType></xs:element>",
       false},
      {"<xs:simpleType name=\"r\"><xs:union memberTypes=\"xs:IDREFS xs:string\"/></xs:simpleType>"
       "<xs:element name=\"document\" type=\"r\"/>",
       false},
      {"<xs:element name=\"document\" type=\"xs:ENTITY\"/>", false},
      {"<xs:element name=\"document\"><xs:complexType><xs:attribute name=\"import\" type=\"xs:string\"/>"
       "<xs:attribute name=\"ID\" type=\"xs:string\"/></xs:complexType></xs:element>",
       false},
  };
  int n = 0;
  for (const SCase& c : cases) {
    const std::string path = pkg.write("resources/s" + std::to_string(n++) + ".xsd", head + c.content + "</xs:schema>");
    const auto compiled = g_compiledSchema(path);
    ASSERT_TRUE(compiled->schema) << c.content;
    EXPECT_EQ(compiled->validatesWhileParsing, c.whileParsing) << c.content;
  }
  pkg.write("resources/part.xsd", head + "<xs:element name=\"document\" type=\"xs:string\"/></xs:schema>");
  const std::string including = pkg.write("resources/whole.xsd", head + "<xs:include schemaLocation=\"part.xsd\"/></xs:schema>");
  const auto compiled = g_compiledSchema(including);
  ASSERT_TRUE(compiled->schema) << compiled->error;
  EXPECT_FALSE(compiled->validatesWhileParsing);
}
