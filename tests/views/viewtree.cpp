// The view tree without documents: children, counts by serial, the commit cycle with its
// reservations and rejections, removal by serial, pieces and finalizing, ownership.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "pdf/production/layout.h"
#include "pdf/views/view.h"

namespace {

// A plain view of a serial, with a layout of one column so children can be placed.
class TBox : public TView {
public:
  // Starts at 0, 0 without a style. The layout gets its column before it is pushed, and each box
  // owns one, which the layout stack test relies on.
  TBox(TView* parent, const std::string& serial) : TView(parent, Tag::P, serial, nullptr, 0.0f, 0.0f) {
    SLayout* l = newLayout();
    l->width = 100.0f;
    SColumn c;
    c.width = 100.0f;
    l->columns.push_back(c);
    pushLayout(l);
  }
  // Sets the column directly, so a test can use one that the layout does not have, such as -2.
  void column(std::int32_t c) { inColumn_ = c; }
};

class ViewTree : public testing::Test {
protected:
  // The store must be declared before root: members are initialized in order, and root is made
  // from it.
  std::shared_ptr<TViewStore> store = TViewStore::create();
  TBox* root = store->make<TBox>(nullptr, "root");
  // With attach false the view knows its parent but is not among its children, which is the state
  // a view has before it is reserved and committed.
  TBox* child(TView* parent, const std::string& serial, bool attach = true) {
    auto* v = TView::create<TBox>(parent, serial);
    if (attach) parent->add(v);
    return v;
  }
};

}  // namespace

TEST_F(ViewTree, FreshViewsAndChildren) {
  EXPECT_EQ(root->left(), 0.0f);
  EXPECT_EQ(root->width(), 0.0f);
  // An unset width is NaN in the field, while width() reads it as 0.
  EXPECT_TRUE(std::isnan(root->widthField()));
  EXPECT_EQ(root->inColumn(), 0);
  EXPECT_EQ(root->colRowGroup(), "");
  TBox* a = child(root, "a");
  TBox* b = child(root, "b");
  // Adding a child twice is refused, so the count below stays at 2.
  EXPECT_FALSE(root->add(a));
  EXPECT_EQ(root->childViews().size(), 2u);
  for (TBox* p : {a, b})
    for (int i = 0; i < 3; ++i) child(p, "x");
  // Two children plus three below each: 2 + 2 * 3 = 8. Without recursion only the two count.
  EXPECT_EQ(root->countOfChildViews(true), 8u);
  EXPECT_EQ(root->countOfChildViews(false), 2u);
  EXPECT_EQ(a->prevView(), nullptr);
  EXPECT_EQ(b->prevView(), a);
  EXPECT_TRUE(b->isLastChildView());
  EXPECT_EQ(root->getChildViewByIndex(-1), nullptr);
  EXPECT_EQ(root->getChildViewByIndex(2), nullptr);
  b->setSkipped(true);
  EXPECT_TRUE(b->isHidden());
}

TEST_F(ViewTree, CountsBySerialStopAtAMatch) {
  TBox* a = child(root, "s");
  child(a, "s");
  TBox* b = child(root, "t");
  child(b, "s");
  EXPECT_EQ(root->countChildViewsWithSerialRecursively("s"), 2u);  // a once, not its child; b's child
  // A view that is only reserved is counted along with the attached ones, so 2 becomes 3.
  root->commitingView(TView::create<TBox>(root, "s"));
  EXPECT_EQ(root->countChildViewsWithSerialRecursively("s"), 3u);
  EXPECT_TRUE(root->hasChildViewsWithSerialRecursively("s"));
  EXPECT_FALSE(root->hasChildViewsWithSerial("u"));
}

TEST_F(ViewTree, Reservations) {
  TBox* a = child(root, "a", false);
  TBox* inner = child(a, "i", false);
  root->commitingView(a);
  root->commitingView(a);  // the same view again is allowed
  a->commitingView(inner);
  TBox* other = child(root, "b", false);
  try {
    root->commitingView(other);
    // FAIL() returns from the test; without it a missing exception would go unnoticed.
    FAIL();
  } catch (const std::exception& e) {
    // The message names the view that holds the reservation, not the one that was turned away.
    EXPECT_STREQ(e.what(), "Commiting view is already reserved with serialno 'a'");
  }
  // Passing null gives up the reservation and also clears the one inside the reserved view: a
  // loses inner although only root was told.
  root->commitingView(nullptr);
  EXPECT_EQ(root->commitingView(), nullptr);
  EXPECT_EQ(a->commitingView(), nullptr);
  EXPECT_TRUE(root->commit({}));  // nothing reserved: nothing to do
}

TEST_F(ViewTree, CommitAttachesOrRejects) {
  TBox* a = child(root, "a", false);
  root->commitingView(a);
  EXPECT_TRUE(root->commit({}));
  EXPECT_EQ(root->childViews(), (TChildViews{a}));
  // The parent's own serial among the rejected ones drops the child after all.
  TBox* b = child(root, "b", false);
  root->commitingView(b);
  // The reservation is cleared on rejection too, so the next view can be reserved at once.
  EXPECT_FALSE(root->commit({"root"}));
  EXPECT_EQ(root->childViews(), (TChildViews{a}));
  EXPECT_EQ(root->commitingView(), nullptr);
  // A rejected view stays valid: its store still holds it.
  EXPECT_EQ(b->serial(), "b");
}

TEST_F(ViewTree, DropsBySerial) {
  TBox* a = child(root, "x");
  child(a, "y");
  child(a, "y");
  // The result lists one serial for each child removed, duplicates included.
  EXPECT_EQ(a->dropChildViewsWithSerial("y", true), (std::vector<std::string>{"y", "y"}));
  EXPECT_TRUE(root->childViews().empty()) << "the emptied view left its parent";
  TBox* b = child(root, "z");
  child(b, "q");
  child(root, "q");
  // One match lies below z and the other directly under root, so both levels are searched.
  EXPECT_EQ(root->dropChildViewsWithSerialInRecursively("q"), 2u);
  auto* c = TView::create<TBox>(root, "k");
  root->add(c);
  EXPECT_EQ(c->serialWithColumn(), "k-0");
  EXPECT_EQ(root->dropChildViewsWithSerialInColumn("k", 0), 1u);
  // The only "k" was in column 0 and is already gone, so nothing matches here.
  EXPECT_EQ(root->dropChildViewsWithSerialInColumn("k", -2), 0u);
  // A column below 0 keeps its minus sign: "k--2"; the children of a view without a
  // match are asked in turn.
  auto* holder = child(root, "h");
  auto* neg = child(holder, "k");
  neg->column(-2);
  child(holder, "k");
  EXPECT_EQ(neg->serialWithColumn(), "k--2");
  EXPECT_EQ(root->dropChildViewsWithSerialInColumn("k", -2), 1u);
  // The sibling in column 0 stays: serial and column must both match.
  EXPECT_EQ(holder->childViews().size(), 1u);
  holder->dropSelf();
  b->dropSelf();
  EXPECT_TRUE(root->childViews().empty());
}

TEST_F(ViewTree, PiecesAndFinalize) {
  TBox* a = child(root, "a");
  a->placement(Placement::Middle);
  // Cutting leaves a middle piece as it is, whereas the fresh view at the end of this test becomes
  // the first piece.
  a->cut();
  EXPECT_EQ(a->placement(), Placement::Middle);
  a->setDone();
  EXPECT_EQ(a->placement(), Placement::Last);
  TBox* b = child(root, "b");
  b->placement(Placement::Middle);
  // Only finalize(true) closes the view and turns Middle into Last; with false more pieces may
  // follow.
  b->finalize(false);
  EXPECT_EQ(b->placement(), Placement::Middle);
  b->finalize(true);
  EXPECT_EQ(b->placement(), Placement::Last);
  TBox* c = child(root, "c");
  // A child still reserved blocks finalizing, so it has to be committed or given up first.
  c->commitingView(TView::create<TBox>(c, "d"));
  try {
    c->finalize(true);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Can not fizalize view because it's not committed yet");
  }
  TBox* fresh = child(root, "e");
  fresh->cut();
  EXPECT_EQ(fresh->placement(), Placement::First);
}

TEST_F(ViewTree, LayoutStack) {
  TBox* a = child(root, "a");
  // The working layout is the parent's, not the one a pushed for itself; root has no parent and so
  // gets null.
  EXPECT_EQ(a->ptrWorkingLayout(false), root->ptrLayout());
  EXPECT_EQ(root->ptrWorkingLayout(false), nullptr);
  TBox* lone = store->make<TBox>(nullptr, "lone");
  // This takes off the one layout the constructor pushed. Popping the empty stack then gives null.
  lone->popLayout();
  EXPECT_EQ(lone->popLayout(), nullptr);
  EXPECT_EQ(lone->ptrLayout(), nullptr);
}

TEST_F(ViewTree, ModelsLoseTheirViewWithTheStore) {
  TViewRef ref = child(root, "a");
  EXPECT_NE(ref.get(), nullptr);
  // The fixture holds the store's shared pointer, so this destroys the views. The reference then
  // reads null, while root is left dangling and must not be used afterwards.
  store.reset();
  EXPECT_EQ(ref.get(), nullptr);
}
