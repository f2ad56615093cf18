// The outline tree: building it, finding entries by serial, numbering its nodes and
// writing them as outline objects, and trees of many entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/core/memory.h"
#include "commons/indirectobj.h"
#include "commons/objects.h"
#include "pdf/document/bookmark.h"
#include "pdf/production/frame.h"
#include "pdf/production/page.h"
#include "tests/production/standin.h"

namespace {

// root: A (A1), B
struct STree {
  // The entries' parent links point at this very object, so an STree must not be copied or moved
  // once it is built. The strings given to newEntry are the serials that findWithSerial looks for.
  SBookmark root = SBookmark::root();
  SBookmark* a = nullptr;
  SBookmark* a1 = nullptr;
  SBookmark* b = nullptr;
  STree() {
    a = root.newEntry("a");
    SBookmark::appendChild(&root, a);
    a1 = root.newEntry("a1");
    SBookmark::appendChild(a, a1);
    b = root.newEntry("b");
    SBookmark::appendSibling(a, b);
  }
};

class Bookmarks : public TPackageTest {
protected:
  void SetUp() override {
    start();
    doc = std::make_unique<TStandInDocument>();
    ASSERT_TRUE(doc->loadText(documentXml("<frame><region-body/></frame>")));
    // The object numbers 3 and 5 differ from the page numbers 1 and 2, so a destination that used
    // the page number in place of the object number would show.
    for (std::uint64_t n : {3, 5}) {
      auto page = std::make_unique<SPage>();
      page->width = page->mediaWidth = 300;
      page->height = page->mediaHeight = 400;
      page->objectNumber = n;
      doc->putPage(std::move(page));
    }
  }
  // The dictionary of object n as written, on one line with single blanks.
  std::string entries(std::uint64_t n) {
    // The text is cut at the first ">>" and each run of blanks and line ends shrinks to one blank,
    // so the expected strings do not depend on line breaks. A missing object gives an empty
    // string.
    TBaseObject* o = objects.get(n);
    if (!o) return "";
    const std::unique_ptr<TMemory> m = o->toPDF();
    const std::string_view text = m->pointChunk(0, 0);
    std::string s;
    for (char c : text.substr(0, text.find(">>"))) {
      const bool blank = c == ' ' || c == '\n' || c == '\r';
      if (!blank) s += c;
      else if (!s.empty() && s.back() != ' ') s += ' ';
    }
    const std::size_t open = s.find("<<");
    // Skips "<<" and the single blank after it. The blank before ">>" remains, which is why the
    // expected strings end with one.
    return open == std::string::npos ? s : s.substr(open + 3);
  }
  std::unique_ptr<TStandInDocument> doc;
  TObjects objects;
};

}  // namespace

TEST(BookmarkTree, NumberingIsInDocumentOrderWithTheRootLast) {
  STree t;
  std::uint64_t n = 10;
  t.root.setObjectNumbers(n);
  EXPECT_EQ(t.a->objectNumber, 10u);
  EXPECT_EQ(t.a1->objectNumber, 11u);
  EXPECT_EQ(t.b->objectNumber, 12u);
  EXPECT_EQ(t.root.objectNumber, 13u);
  EXPECT_EQ(n, 13u);  // the root's number is the one the table gives next
  // A root without entries takes no number and leaves the counter as it was, since no outline
  // object will be written for it.
  SBookmark bare = SBookmark::root();
  std::uint64_t m = 10;
  bare.setObjectNumbers(m);
  EXPECT_EQ(bare.objectNumber, 0u);
  EXPECT_EQ(m, 10u);
}

TEST(BookmarkTree, FindWithSerialSearchesInTreeOrder) {
  STree t;
  EXPECT_EQ(t.root.findWithSerial("Root"), &t.root);
  EXPECT_EQ(t.root.findWithSerial("a1"), t.a1);
  EXPECT_EQ(t.root.findWithSerial("b"), t.b);
  EXPECT_EQ(t.root.findWithSerial("none"), nullptr);
  // From an entry: itself, its subtree, then its following siblings'.
  EXPECT_EQ(t.a1->findWithSerial("b"), nullptr);
  EXPECT_EQ(t.a->findWithSerial("b"), t.b);
  EXPECT_EQ(t.b->findWithSerial("a"), nullptr);
  // Entries of one serial (topics without title): the first in tree order answers.
  SBookmark* late = t.root.newEntry("");
  SBookmark::appendChild(&t.root, late);
  SBookmark* early = t.root.newEntry("");
  SBookmark::appendChild(t.a1, early);
  // early was created after late but hangs below a1, and a subtree is searched before the siblings
  // that follow it.
  EXPECT_EQ(t.root.findWithSerial(""), early);
  EXPECT_EQ(t.root.getLastChild(), late);
  EXPECT_EQ(t.a1->getLastChild(), early);
  EXPECT_EQ(t.b->getLastChild(), nullptr);
}

TEST(BookmarkTree, EqualityComparesEveryField) {
  SBookmark x = SBookmark::root(), y = SBookmark::root();
  EXPECT_EQ(x, y);  // two unset positions are equal
  y.page = 2;
  EXPECT_NE(x, y);
  // Set back so that the title is the only difference left to find.
  y.page = 0;
  y.title = "t";
  EXPECT_NE(x, y);
}

TEST_F(Bookmarks, ObjectsComeInTheNumberingOrder) {
  STree t;
  t.a->title = "A";
  t.a->page = 1;
  t.a->position = 100;
  t.a1->title = "A (1)";
  t.a1->page = 2;
  t.a1->position = 50;
  t.b->page = 2;  // no title, no position
  std::uint64_t n = objects.nextObjectNum(3);
  t.root.setObjectNumbers(n);
  // Numbers have to be given first, because an entry refers to objects written after it: A is
  // written as object 3 and already names 4, 5 and 6.
  t.root.setObjects(objects, *doc);
  EXPECT_EQ(objects.order(), (std::vector<std::uint64_t>{3, 4, 5, 6}));
  // Positions count from the top of the page and PDF coordinates from the bottom, so the y value
  // is the height less the position: 400 - 100 = 300 here, and 400 - 50 = 350 for the next entry.
  EXPECT_EQ(entries(3), "/Title (A) /Parent 6 0 R /Next 5 0 R /First 4 0 R /Last 4 0 R "
                        "/Dest [3 0 R /XYZ 0 300.000 null] /Count 0 ");
  EXPECT_EQ(entries(4), "/Title (A \\(1\\)) /Parent 3 0 R /Dest [5 0 R /XYZ 0 350.000 null] /Count 0 ");
  // Without title "Title?"; an unknown position points at the top of the page.
  EXPECT_EQ(entries(5), "/Title (Title?) /Parent 6 0 R /Prev 3 0 R /Dest [5 0 R /XYZ 0 400.000 null] /Count 0 ");
  EXPECT_EQ(entries(6), "/Type /Outlines /First 3 0 R /Last 5 0 R ");
  EXPECT_EQ(objects.get(6)->comment(), "Bookmarks");
}

TEST_F(Bookmarks, AnEntryWithoutPageHasNoDestination) {
  STree t;
  t.a->page = 0;
  t.a1->page = 3;  // beyond the two pages
  t.b->page = 1;
  std::uint64_t n = objects.nextObjectNum(3);
  t.root.setObjectNumbers(n);
  t.root.setObjects(objects, *doc);
  // An entry whose page cannot be resolved is still written and keeps its place in the tree; it
  // only loses /Dest, and the log names the page number.
  EXPECT_EQ(entries(3).find("/Dest"), std::string::npos);
  EXPECT_EQ(entries(4).find("/Dest"), std::string::npos);
  EXPECT_NE(entries(4).find("/Parent 3 0 R"), std::string::npos);
  EXPECT_NE(entries(5).find("/Dest [3 0 R"), std::string::npos);
  const std::string log = pkg->log();
  EXPECT_NE(log.find("Invalid page number 0 for resoling page object"), std::string::npos);
  EXPECT_NE(log.find("Cant resolve page object for page number 3"), std::string::npos);
}

TEST_F(Bookmarks, ATreeWithoutEntriesWritesNothing) {
  SBookmark root = SBookmark::root();
  root.setObjects(objects, *doc);
  EXPECT_TRUE(objects.order().empty());
}

TEST_F(Bookmarks, HundredThousandSiblingsAndAHundredLevels) {
  SBookmark root = SBookmark::root();
  SBookmark* prev = nullptr;
  for (int i = 0; i < 100000; ++i) {
    SBookmark* e = root.newEntry("s" + std::to_string(i));
    // Only the first entry is appended to the root; the others follow prev. A walk that recursed
    // from sibling to sibling would need 100000 stack frames for this tree, while recursion by
    // level needs about 100.
    if (prev)
      SBookmark::appendSibling(prev, e);
    else
      SBookmark::appendChild(&root, e);
    prev = e;
  }
  SBookmark* parent = &root;
  for (int i = 0; i < 100; ++i) {
    SBookmark* e = root.newEntry("d" + std::to_string(i));
    SBookmark::appendChild(parent, e);
    parent = e;
  }
  EXPECT_EQ(root.findWithSerial("s99999"), prev);
  EXPECT_EQ(root.findWithSerial("d99"), parent);
  std::uint64_t n = 3;
  root.setObjectNumbers(n);
  // The siblings take 3 to 100002 and the nested entries the next 100 numbers, so the deepest one
  // comes 99 after the first of them.
  EXPECT_EQ(parent->objectNumber, 3u + 100000u + 99u);
  root.setObjects(objects, *doc);
  // The last 1 is the root's own outline object.
  EXPECT_EQ(objects.order().size(), 100000u + 100u + 1u);
}

// The outline of a frame's topics: the nesting of the topics, content between them
// left out, and each frame's entries after those already in the tree.
TEST_F(Bookmarks, FramesAddTheirTopicsInDocumentOrder) {
  TStandInDocument d;
  ASSERT_TRUE(d.loadText(documentXml(
      "<frame><region-body><p>x</p><topic><title>A</title><p>a</p><topic><title>A1</title></topic><p>between</p>"
      "<topic><title>A2</title></topic></topic><p>y</p><topic><p>untitled</p></topic></region-body></frame>"
      "<frame><region-body><topic><title>B</title></topic></region-body></frame>")));
  SBookmark root = SBookmark::root();
  for (const TPDFObjectPtr& f : d.frames()) f->asFrame()->makeBookmarksTree(&root);
  // One bracket per top entry, and in it for each child a dot with 1 if it has a previous sibling,
  // else 0. "[.0.1][][]" is A with A1 and A2, then the untitled topic, then B from the second
  // frame.
  std::string shape;
  for (SBookmark* e = root.firstChild; e; e = e->next) {
    shape += "[";
    for (SBookmark* c = e->firstChild; c; c = c->next) shape += "." + std::to_string(c->prev != nullptr);
    shape += "]";
    EXPECT_EQ(e->parent, &root);
  }
  EXPECT_EQ(shape, "[.0.1][][]");
  // Each entry carries the serial of its title; one without title its topic's own.
  TPDFObject* body = d.frames()[0]->child();
  // The body's first child is the paragraph before the topic, so the topic is its next sibling,
  // and the topic's first child is the title.
  TPDFObject* topicA = body->child()->next();
  EXPECT_EQ(root.firstChild->serial, topicA->child()->serial());
  EXPECT_EQ(root.findWithSerial(topicA->child()->serial()), root.firstChild);
  EXPECT_NE(pkg->log().find("Something went wrong, topic first child object should always be title!"),
            std::string::npos);
}

TEST_F(Bookmarks, HundredThousandSiblingTopicsAndAHundredNestedOnes) {
  std::string topics;
  for (int i = 0; i < 100000; ++i) topics += "<topic><title>t</title></topic>";
  // The closing tags are gathered apart and added at the end, so the last 100 topics lie inside
  // one another.
  std::string closing;
  for (int i = 0; i < 100; ++i) {
    topics += "<topic><title>d</title>";
    closing += "</topic>";
  }
  TStandInDocument d;
  ASSERT_TRUE(d.loadText(documentXml("<frame><region-body>" + topics + closing + "</region-body></frame>")));
  SBookmark root = SBookmark::root();
  d.frames()[0]->asFrame()->makeBookmarksTree(&root);
  std::size_t siblings = 0;
  SBookmark* last = nullptr;
  for (SBookmark* e = root.firstChild; e; e = e->next, ++siblings) last = e;
  // The outermost nested topic is a sibling of the 100000 flat ones, hence one more; the walk down
  // from it then counts 100 levels, itself included.
  EXPECT_EQ(siblings, 100001u);
  std::size_t depth = 0;
  for (SBookmark* e = last; e; e = e->firstChild) ++depth;
  EXPECT_EQ(depth, 100u);
  std::uint64_t n = 3;
  root.setObjectNumbers(n);
  // n ends at the root's own number, after 100000 flat and 100 nested entries counted from 3.
  EXPECT_EQ(n, 3u + 100100u);
}
