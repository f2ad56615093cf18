#include "pdf/document/links.h"

#include <gtest/gtest.h>

#include "commons/nonumber.h"

TEST(Links, InitLinkGivesTheKeyAndKeepsSources) {
  TLinks links;
  EXPECT_EQ(links.initLink("intro"), "@intro");
  ASSERT_TRUE(links.setupLink("@intro", 3, SBoundsBox{10, 20, 30, 12}, 5));
  EXPECT_EQ(links.initLink("intro"), "@intro");
  auto at3 = links.getLinksAt(3);
  ASSERT_EQ(at3.size(), 1u);
  EXPECT_EQ(at3[0].page, 3u);
  EXPECT_EQ(at3[0].box, (SBoundsBox{10, 25, 30, 12}));  // the top moved by the shift
  EXPECT_EQ(at3[0].reference, "@intro");
}

TEST(Links, SourceOfAnUnregisteredKeyIsNotRecorded) {
  TLinks links;
  links.initLink("a");
  EXPECT_FALSE(links.setupLink("@b", 1, SBoundsBox{}, 0));
  EXPECT_FALSE(links.setupLink("a", 1, SBoundsBox{}, 0));  // the name is not its key
  EXPECT_TRUE(links.getLinksAt(1).empty());
}

TEST(Links, FirstDestinationWins) {
  TLinks links;
  EXPECT_TRUE(links.setupLinkRef("intro", 2, 100));
  EXPECT_FALSE(links.setupLinkRef("intro", 5, 40));
  EXPECT_EQ(links.getDestination("@intro"), (SLinkDestination{2, 100}));
  EXPECT_EQ(links.getPageNumByLinkReference("@intro"), 2u);
}

TEST(Links, UnknownDestination) {
  TLinks links;
  SLinkDestination d = links.getDestination("@nothing");
  EXPECT_EQ(d.page, 0u);
  EXPECT_TRUE(isNoNumber(d.position));
  EXPECT_EQ(links.getPageNumByLinkReference("@nothing"), 0u);
}

TEST(Links, LinksOfAPageKeyByKeyInRecordedOrder) {
  TLinks links;
  links.initLink("b");
  links.initLink("a");
  links.setupLink("@b", 1, SBoundsBox{1, 0, 0, 0}, 0);
  links.setupLink("@a", 1, SBoundsBox{2, 0, 0, 0}, 0);
  links.setupLink("@a", 2, SBoundsBox{3, 0, 0, 0}, 0);
  links.setupLink("@a", 1, SBoundsBox{4, 0, 0, 0}, 0);
  auto at1 = links.getLinksAt(1);
  ASSERT_EQ(at1.size(), 3u);
  EXPECT_EQ(at1[0].box.left, 2);
  EXPECT_EQ(at1[1].box.left, 4);
  EXPECT_EQ(at1[2].box.left, 1);
  EXPECT_TRUE(links.getLinksAt(7).empty());
}

TEST(Links, ValuesCompareAndHashByEveryField) {
  SLinkObject a{1, SBoundsBox{1, 2, 3, 4}, "@x"}, b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<SLinkObject>()(a), std::hash<SLinkObject>()(b));
  b.reference = "@y";
  EXPECT_NE(a, b);
  EXPECT_EQ((SLinkDestination{1, 2}), (SLinkDestination{1, 2}));
  EXPECT_NE((SLinkDestination{1, 2}), (SLinkDestination{2, 2}));
}
