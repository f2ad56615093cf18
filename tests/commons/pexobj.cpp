/*
 * Checks that an extractor object writes its body unchanged between the obj and endobj lines, and
 * what its hash and copy take in.
 */
#include "commons/pexobj.h"

#include <gtest/gtest.h>

#include "commons/files.h"

TEST(PEXObject, BodyAsItStands) {
  TPEXObject p(12, "");
  const std::string body = "<< /Length 3 >>\nstream\nabc\nendstream\n";
  p.pex().addChars(body);
  EXPECT_EQ(p.kind(), ObjectKind::PEX);
  EXPECT_EQ(p.toPDF()->to_string(), "12 0 obj\n" + body + "endobj\n");
  p.comment("Imported page");
  EXPECT_EQ(p.toPDF()->to_string(), "12 0 obj % Imported page\n" + body + "endobj\n");

  TPEXObject q(13, "");
  q.pex().addChars("other body\n");
  for (TPEXObject* o : {&p, &q}) o->args("Type").value = "/XObject";
  // Number and comment differ as well, and take no part either: only the kind and the entries are
  // hashed.
  EXPECT_EQ(p.hash(), q.hash());  // the bodies take no part
  EXPECT_EQ(p.hash(), md5("PEXObj;Type=/XObject;"));

  auto c = p.copy(20);
  ASSERT_EQ(c->kind(), ObjectKind::PEX);
  EXPECT_EQ(c->toPDF()->to_string(), "20 0 obj % Imported page\n" + body + "endobj\n");
  EXPECT_TRUE(c->argList().empty());  // entries are not copied
}
