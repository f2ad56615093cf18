/*
 * Checks the text, hash and copying of a graphics state object, whose Type entry is present from
 * construction.
 */
#include "commons/extgstateobj.h"

#include <gtest/gtest.h>

#include "commons/files.h"

TEST(ExtGStateObject, EntriesHashCopy) {
  TExtGStateObject g(0, "ExtGState object");
  g.args("ca").value = "0.5";
  EXPECT_EQ(g.kind(), ObjectKind::ExtGState);
  EXPECT_EQ(g.hash(), md5("ExtGStateObj;Type=&nobr;;ExtGState=&br;;ca=0.5;"));
  // The number may be assigned after the entries; it appears in the text but not in the hash.
  g.num(6);
  EXPECT_EQ(g.toPDF()->to_string(), "6 0 obj\n<< /Type /ExtGState\n   /ca 0.5\n>>\nendobj\n");

  EXPECT_EQ(g.tgs(), 0u);
  g.tgs(3);
  g.tgs(0);  // keeps the previous value
  EXPECT_EQ(g.tgs(), 3u);

  auto c = g.copy(8);
  ASSERT_EQ(c->kind(), ObjectKind::ExtGState);
  const auto* copy = static_cast<const TExtGStateObject*>(c.get());
  // The copy starts again at 0 instead of taking over the 3.
  EXPECT_EQ(copy->tgs(), 0u);
  EXPECT_EQ(copy->comment(), "ExtGState object");
  EXPECT_EQ(copy->hash(), g.hash());
  EXPECT_EQ(c->toPDF()->to_string(), "8 0 obj\n<< /Type /ExtGState\n   /ca 0.5\n>>\nendobj\n");
}
