/*
 * Checks that a direct object writes its given text unchanged between the object header and
 * endobj.
 */
#include "commons/directobj.h"

#include <gtest/gtest.h>

#include "commons/files.h"

TEST(DirectObject, TextHashCopy) {
  TDirectObject d(7, "[1 2 3]");
  // Neither the entry nor the stream set below may reach the output.
  d.args("Ignored").value = "x";
  TMemory s(std::string_view("never written"));
  d.setStream(&s, "");
  EXPECT_EQ(d.toPDF()->to_string(), "7 0 obj\n[1 2 3]\nendobj\n");
  EXPECT_EQ(d.toPDF()->to_string(), "7 0 obj\n[1 2 3]\nendobj\n");  // a second text is the same
  // The object number is not hashed, so a copy under another number keeps the hash.
  EXPECT_EQ(d.hash(), md5("DirectObj;[1 2 3]"));
  EXPECT_EQ(d.kind(), ObjectKind::Direct);
  EXPECT_EQ(d.comment(), "");

  auto c = d.copy(9);
  EXPECT_EQ(c->toPDF()->to_string(), "9 0 obj\n[1 2 3]\nendobj\n");
  EXPECT_EQ(c->hash(), d.hash());
  EXPECT_NE(TDirectObject(1, "[1 2]").hash(), d.hash());
}
