/*
 * Builds colour space objects and compares their PDF text, hash and copies with fixed strings. A
 * named entry prints as a key with its value, while a list of names prints as bare names on one
 * line.
 */
#include "commons/colorspaceobj.h"

#include <gtest/gtest.h>

#include "commons/files.h"

TEST(ColorSpaceObject, ArrayText) {
  TColorSpaceObject empty(4, "");
  EXPECT_EQ(empty.toPDF()->to_string(), "4 0 obj\n[]\nendobj\n");
  EXPECT_EQ(empty.kind(), ObjectKind::ColorSpace);

  // A comment of blanks leaves no "%" part in the object header.
  TColorSpaceObject icc(5, "  ");
  icc.args("ICCBased").value = "9 0 R";
  EXPECT_EQ(icc.toPDF()->to_string(), "5 0 obj\n[ /ICCBased 9 0 R\n]\nendobj\n");

  TColorSpaceObject sep(6, "Spot");
  sep.args({"Separation", "All Ink"});
  sep.args("DeviceCMYK").value = "10 0 R";
  sep.args({"A", "B"});
  EXPECT_EQ(sep.toPDF()->to_string(),
            "6 0 obj % Spot\n[/Separation /All#20Ink\n /DeviceCMYK 10 0 R\n /A /B\n]\nendobj\n");
  // Bare names are stored as keys with placeholder values, "&br;" marking the last one of its
  // list.
  EXPECT_EQ(sep.hash(), md5("ColorSpaceObj;Separation=&nobr;;All Ink=&br;;DeviceCMYK=10 0 R;A=&nobr;;B=&br;;"));
}

TEST(ColorSpaceObject, CopyKeepsTheEntries) {
  TColorSpaceObject icc(5, "Profile");
  icc.args("ICCBased").value = "9 0 R";
  auto c = icc.copy(7);
  EXPECT_EQ(c->comment(), "Profile");
  EXPECT_EQ(c->hash(), icc.hash());
  EXPECT_EQ(c->toPDF()->to_string(), "7 0 obj % Profile\n[ /ICCBased 9 0 R\n]\nendobj\n");
}
