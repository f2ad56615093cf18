/*
 * Exercises the object table that numbers PDF objects, shares equal custom ones and writes the
 * cross-reference. The tests add objects to a new table and read back numbers, the order list or
 * the PDF text. Custom objects go through separate steps: createCustom gives one with number 0,
 * addCustom places it in a list for its type, and a later add numbers it into the table. Offsets
 * are set on the objects before xref turns them into lines. The last test assembles a whole file
 * under two locales and compares the text.
 */
#include "commons/objects.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <string>

#include "commons/colorspaceobj.h"
#include "commons/directobj.h"
#include "commons/errors.h"
#include "commons/extgstateobj.h"
#include "commons/indirectobj.h"
#include "commons/pexobj.h"
#include "tests/support/pdffixture.h"

namespace {

// Turns a refusal into text that can be compared. Without a TException the marker comes back, so a
// missing refusal fails the comparison; another exception type passes through.
std::string message(const std::function<void()>& f) {
  try {
    f();
  } catch (const TException& e) {
    return e.what();
  }
  return "<no exception>";
}

// The value is kept as text, so two of these are equal when given the same characters. The table
// only creates the object here; the caller owns it until addCustom.
std::unique_ptr<TBaseObject> gstate(TObjects& t, const char* alpha) {
  auto g = t.createCustom(ObjectType::ExtGState);
  g->args("ca").value = alpha;
  return g;
}

}  // namespace

TEST(Objects, AutomaticNumbersStartAtThreeAndFollowTheHighest) {
  TObjects t;
  // Asking reserves nothing: the first add(0) below still gets 3.
  EXPECT_EQ(t.nextObjectNum(3), 3u);
  EXPECT_EQ(t.nextObjectNum(0), 0u);
  EXPECT_EQ(t.cur(), nullptr);
  EXPECT_EQ(t.add(0)->num(), 3u);
  EXPECT_EQ(t.add(0)->num(), 4u);
  // The highest number is 4, so 3 is raised to 5, while 9 is already above it and comes back as
  // given.
  EXPECT_EQ(t.nextObjectNum(3), 5u);
  EXPECT_EQ(t.nextObjectNum(9), 9u);

  TObjects u;
  u.add(1);
  u.add(2);
  EXPECT_EQ(u.add(0)->num(), 3u);
  u.add(10);
  TIndirectObject* next = u.add(0);
  // The gap from 4 to 9 is not filled; numbering goes on from the highest, 10.
  EXPECT_EQ(next->num(), 11u);
  EXPECT_EQ(next->comment(), "");
  EXPECT_EQ(u.cur(), next);
  EXPECT_EQ(u.get(10)->num(), 10u);
  EXPECT_EQ(u.order(), (std::vector<std::uint64_t>{1, 2, 3, 10, 11}));

  // An explicit number below the highest becomes the current one; automatic numbers
  // still never repeat a number present.
  TIndirectObject* low = u.add(5);
  EXPECT_EQ(u.cur(), low);
  EXPECT_EQ(u.curNum(), 5u);
  // The highest is 11 and the current one 5: counting on from the current one would give 6.
  EXPECT_EQ(u.add(0)->num(), 12u);
}

TEST(Objects, AddingObjectsAndDirectObjects) {
  TObjects t;
  t.add(1);
  auto* mine = new TIndirectObject(99, "Mine");
  // The 99 from the constructor is replaced. Only 1 is present, yet the number is 3, not 2,
  // because automatic numbers start at 3.
  EXPECT_EQ(t.add(mine), 3u);
  EXPECT_EQ(mine->num(), 3u);
  EXPECT_EQ(t.get(3), mine);
  EXPECT_EQ(t.get(99), nullptr);
  EXPECT_EQ(t.add(std::make_unique<TIndirectObject>(0, "")), 4u);
  // A null object is answered with 0 and uses up no number: the next one gets 5.
  EXPECT_EQ(t.add(static_cast<TBaseObject*>(nullptr)), 0u);

  TDirectObject* d = t.addDirect("[1 2 3]");
  EXPECT_EQ(d->num(), 5u);
  EXPECT_EQ(t.cur(), d);
  EXPECT_EQ(t.get(5)->toPDF()->to_string(), "5 0 obj\n[1 2 3]\nendobj\n");
  EXPECT_EQ(t.order(), (std::vector<std::uint64_t>{1, 3, 4, 5}));
}

TEST(Objects, RefusedNumbersLeaveTheTableAsItWas) {
  TObjects t;
  t.add(5);
  t.add(7);
  EXPECT_EQ(message([&] { t.add(5); }), "Object number 5 already exists.");
  // A number is taken whatever kind of object holds it, so addPEX is refused as add is.
  EXPECT_EQ(message([&] { t.addPEX(7); }), "Object number 7 already exists.");
  EXPECT_EQ(t.order(), (std::vector<std::uint64_t>{5, 7}));
  EXPECT_EQ(t.items().size(), 2u);
  EXPECT_EQ(t.curNum(), 7u);
}

TEST(Objects, ExtractorObjects) {
  TObjects t;
  TPEXObject* p = t.addPEX(12);
  ASSERT_NE(p, nullptr);
  t.add(0);
  EXPECT_EQ(t.getPEX(12), p);
  EXPECT_EQ(t.getPEX(13), nullptr);  // an indirect object
  EXPECT_EQ(t.getPEX(14), nullptr);  // none
  // Extractor objects share the automatic numbering: 12 and 13 are taken, so 0 becomes 14.
  EXPECT_EQ(t.addPEX(0)->num(), 14u);
  p->pex().addChars("<< /Type /XObject >>\n");
  EXPECT_EQ(t.get(12)->toPDF()->to_string(), "12 0 obj\n<< /Type /XObject >>\nendobj\n");
}

TEST(Objects, CreateCustom) {
  TObjects t;
  auto g = t.createCustom(ObjectType::ExtGState);
  EXPECT_EQ(g->kind(), ObjectKind::ExtGState);
  EXPECT_EQ(g->num(), 0u);
  EXPECT_EQ(g->comment(), "ExtGState object");
  auto c = t.createCustom(ObjectType::ColorSpace);
  EXPECT_EQ(c->kind(), ObjectKind::ColorSpace);
  EXPECT_EQ(c->num(), 0u);
  EXPECT_EQ(c->comment(), "");
  // For a type it does not build, createCustom throws instead of returning null.
  EXPECT_EQ(message([&] { t.createCustom(static_cast<ObjectType>(3)); }), "Can't create commons object here");
  EXPECT_EQ(message([&] { t.createCustom(static_cast<ObjectType>(0)); }), "Can't create commons object here");
  // Nothing was entered anywhere.
  EXPECT_TRUE(t.items().empty());
  EXPECT_TRUE(t.order().empty());
  EXPECT_TRUE(t.getListByObjectType(ObjectType::ExtGState).empty());
}

TEST(Objects, AddCustomSharesEqualObjects) {
  TObjects t;
  EXPECT_TRUE(t.getListByObjectType(ObjectType::ColorSpace).empty());
  // The result is the place in the list counted from 1, not an object number: place 1 is element
  // 0.
  EXPECT_EQ(t.addCustom(gstate(t, "0.5"), false), 1u);
  auto equal = gstate(t, "0.5");
  TBaseObject* kept = equal.get();
  // The equal object gets no place of its own, but the table keeps it alive, so a pointer taken
  // before the move stays usable.
  EXPECT_EQ(t.addCustom(std::move(equal), false), 1u);
  EXPECT_EQ(kept->hash(), t.getListByObjectType(ObjectType::ExtGState)[0]->hash());  // still alive
  EXPECT_EQ(t.addCustom(gstate(t, "0.25"), false), 2u);
  EXPECT_EQ(t.addCustom(gstate(t, "0.5"), false), 1u);
  EXPECT_EQ(t.getListByObjectType(ObjectType::ExtGState).size(), 2u);

  // Forced, an equal object gets a place of its own.
  TObjects f;
  EXPECT_EQ(f.addCustom(gstate(f, "0.5"), true), 1u);
  EXPECT_EQ(f.addCustom(gstate(f, "0.5"), true), 2u);
  EXPECT_EQ(f.addCustom(gstate(f, "0.5"), false), 1u);  // the first equal one
  EXPECT_EQ(f.addCustom(gstate(f, "0.7"), false), 3u);

  // Colour spaces keep a list of their own.
  auto cs = t.createCustom(ObjectType::ColorSpace);
  // The same entry as in the graphics states above, yet the answer is 1: only objects of the same
  // type are compared and counted.
  cs->args("ca").value = "0.5";
  EXPECT_EQ(t.addCustom(std::move(cs), false), 1u);
  EXPECT_EQ(t.getListByObjectType(ObjectType::ColorSpace).size(), 1u);

  EXPECT_EQ(message([&] { t.addCustom(std::make_unique<TIndirectObject>(0, ""), false); }),
            "Can't add common object to custom objects");
  EXPECT_EQ(message([&] { t.addCustom(std::make_unique<TPEXObject>(0, ""), true); }),
            "Can't add common object to custom objects");
  EXPECT_EQ(t.getListByObjectType(ObjectType::ExtGState).size(), 2u);
}

TEST(Objects, SharedObjectsAreNumberedIntoTheTable) {
  TObjects t;
  t.add(0);
  t.addCustom(gstate(t, "0.5"), false);
  t.addCustom(gstate(t, "0.3"), false);
  // The list and the table now refer to the same objects, so the numbers given by add show in the
  // list: 3 is taken, leaving 4 and 5.
  for (TBaseObject* g : t.getListByObjectType(ObjectType::ExtGState)) t.add(g);
  const auto& list = t.getListByObjectType(ObjectType::ExtGState);
  EXPECT_EQ(list[0]->num(), 4u);
  EXPECT_EQ(list[1]->num(), 5u);
  EXPECT_EQ(t.get(5), list[1]);
  EXPECT_EQ(t.get(4)->toPDF()->to_string(), "4 0 obj\n<< /Type /ExtGState\n   /ca 0.5\n>>\nendobj\n");
  // The table is destroyed with each object once (the sanitizer build checks).
}

TEST(Objects, CommentsAreEmptiedUnlessShown) {
  TObjects t;
  t.add(0)->comment("Page 1");
  EXPECT_FALSE(t.showComments());
  t.showComments(true);
  EXPECT_EQ(t.items().at(3)->comment(), "Page 1");
  t.showComments(false);
  // Switching comments off erases the text in the object itself, not just in the output.
  EXPECT_EQ(t.items().at(3)->comment(), "");
}

TEST(Objects, CrossReference) {
  TObjects t;
  // Added as 2, 1, 3, so that the lines come out right only if xref sorts.
  t.add(2)->offset(120);
  t.add(1)->offset(15);
  t.add(0)->offset(9999999999ull);  // ten digits still fit
  EXPECT_EQ(t.curNum(), 3u);
  const std::string x = t.xref();
  EXPECT_EQ(x,
            "xref\n"
            "0 4\n"
            "0000000000 65535 f \n"
            "0000000015 00000 n \n"
            "0000000120 00000 n \n"
            "9999999999 00000 n \n");
  EXPECT_EQ(t.order(), (std::vector<std::uint64_t>{1, 2, 3}));  // sorted in place
  EXPECT_EQ(t.xrefSize(), 4u);
  // Each entry must be exactly 20 bytes, line end included, because PDF readers find entry n by
  // multiplication.
  for (std::size_t at = x.find("0000000000"); at < x.size(); at += 20) EXPECT_EQ(x[at + 19], '\n');

  TObjects empty;
  EXPECT_EQ(empty.xref(), "xref\n0 1\n0000000000 65535 f \n");
  EXPECT_EQ(empty.xrefSize(), 1u);

  TObjects huge;
  huge.add(1)->offset(10000000000ull);
  // Eleven digits would widen the line and shift the entries after it, so xref throws.
  EXPECT_EQ(message([&] { huge.xref(); }), "Offset 10000000000 does not fit the cross-reference");
}

TEST(Objects, CrossReferenceCoversGapsAndHigherNumbers) {
  // Numbers 1, 2, 3, 5, 7: each object keeps its own line, the missing ones are free
  // entries linked from entry 0.
  TObjects t;
  t.add(1)->offset(10);
  t.add(2)->offset(20);
  t.add(0)->offset(30);
  t.add(5)->offset(50);
  t.add(7)->offset(70);
  // The free entries form a chain: 0 names 4, 4 names 6, and 6 names 0, which ends it.
  EXPECT_EQ(t.xref(),
            "xref\n"
            "0 8\n"
            "0000000004 65535 f \n"
            "0000000010 00000 n \n"
            "0000000020 00000 n \n"
            "0000000030 00000 n \n"
            "0000000006 00000 f \n"
            "0000000050 00000 n \n"
            "0000000000 00000 f \n"
            "0000000070 00000 n \n");
  EXPECT_EQ(t.xrefSize(), 8u);

  // The last explicit add below the highest number: the count follows the highest.
  TObjects u;
  u.add(1)->offset(10);
  u.add(2)->offset(20);
  u.add(4)->offset(40);
  u.add(3)->offset(30);
  EXPECT_EQ(u.curNum(), 3u);
  // Highest number 4 plus entry 0 makes 5; counting from the current number 3 would lose object 4.
  EXPECT_EQ(u.xrefSize(), 5u);
  EXPECT_EQ(u.xref(),
            "xref\n0 5\n0000000000 65535 f \n0000000010 00000 n \n0000000020 00000 n \n"
            "0000000030 00000 n \n0000000040 00000 n \n");
}

TEST(Objects, TextDoesNotFollowTheLocale) {
  auto file = [] {
    TObjects t;
    const std::uint64_t root = addRectanglePage(t, 595.276f, 841.89f, 72.5f, 100.25f, 1234.5f, 0.125f);
    TIndirectObject* info = t.add(0);
    info->args("Producer").value = "(Morvik)";
    t.addDirect("[0.5 1000000 -3]");
    return assemblePdf(t, root, info->num());
  };
  const std::string plain = file();
  // Copied into a string because a later setlocale may overwrite the returned text.
  const std::string oldC = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  std::locale oldCpp = std::locale::global(std::locale("de_DE.UTF-8"));
  const std::string comma = file();
  // Setting the global C++ locale can change the C locale as well, so the C locale is restored
  // last.
  std::locale::global(oldCpp);
  std::setlocale(LC_ALL, oldC.c_str());
  EXPECT_EQ(comma, plain);
  // Equality alone would also hold if both runs wrote commas, so the decimal points are checked
  // too.
  EXPECT_NE(plain.find("/MediaBox [0.0 0.0 595.276 841.890]"), std::string::npos);
}
