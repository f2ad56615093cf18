/*
 * Follows style sheet text through the reading steps of TCSSPath: minimizeCSS joins the lines and
 * drops comments, checkImports puts imported sheets in place of their statements, and parse cuts
 * the result into a flat list of rules with path, id, pseudo-class and declarations. The import
 * tests write sheets to a temporary folder and make it the current directory, because file names
 * are looked up from there. Problems in a sheet do not stop the reading; they show up in the
 * captured log, which many tests search. The last part feeds in sheets that would multiply without
 * end and checks that rules, imports and bytes stay bounded.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commons/log.h"
#include "commons/platform.h"
#include "css/cssproperties.h"
#include "css/csspath.h"
#include "tests/support/logcapture.h"
#include "tests/support/testutil.h"

namespace {

// ---- Minimising ----

TEST(CssMinimize, Table) {
  // Each line that has text adds that text without its leading blanks and tabs, plus one blank if
  // it does not end in one already: "a\rb" gives "a b ", while "   a  b  \n" keeps its two
  // trailing blanks and gets no third. An apostrophe outside a comment cuts the rest of its own
  // line; double quotes cut nothing. Some literals are split after a hex escape, since "\x85b"
  // would be read as one escape.
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"empty", "", ""},
      {"comment over two lines", "a {\n\tcolor: red; /* x\n y */ }", "a { color: red;  } "},
      {"quote ends the line", "font-family: 'Arial'; color: red;", "font-family: "},
      {"quote only on its own line", "a {\nb: 1; ' note\n}", "a { b: 1; } "},
      {"tabs anywhere", "\ta\t{\tb:\t1\t}", "a{b:1} "},
      {"leading blanks, inner and trailing kept", "   a  b  \n", "a  b  "},
      {"blank lines skipped", "a\n\n   \n\t\nb", "a b "},
      {"CR", "a\rb", "a b "},
      {"CR LF is one break", "a\r\nb", "a b "},
      {"vertical tab and form feed", "a\vb\fc", "a b c "},
      {"NEL", "a\xC2\x85" "b", "a b "},
      {"U+2028 and U+2029", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", "a b c "},
      {"other UTF-8 kept", "p { content: \"\xC3\xA9\" }", "p { content: \"\xC3\xA9\" } "},
      {"/*/ is a complete comment", "a/*/b", "ab "},
      {"comments do not nest", "a /* b /* c */ d */ e", "a  d */ e "},
      {"unclosed comment drops the rest", "a /* b", "a "},
      {"a lone slash or star stays", "a/b*c", "a/b*c "},
      // An apostrophe in a comment is the comment's: it neither cuts the comment's end
      // off nor the rules after it.
      {"apostrophe in a comment", "/* the table's header */ p { a: 1 }\nq { b: 2 }", " p { a: 1 } q { b: 2 } "},
      {"apostrophe in a comment over lines", "/* it's\n isn't */ p { a: 1 }", " p { a: 1 } "},
      {"quote after a closed comment cuts", "/* x */ p { a: 1 } 'q { b: 2 }", " p { a: 1 } "},
      {"quote before a comment cuts it too", "p { a: 1 } ' /* x\nq { b: 2 }", "p { a: 1 } q { b: 2 } "},
      {"a closing slash opens nothing", "a /*/*b 'c", "a *b "},
  };
  for (const auto& c : cases) EXPECT_EQ(TCSSPath::minimizeCSS(c.in), c.out) << c.name;
}

// ---- Cutting selectors and rules ----

struct SParsed {
  // Holds copies as strings, so the values outlive the sheet they were read from.
  std::string path, id, pseudo;
};

// Parses without a prefix and copies what the tests compare. The sheet is local and is gone when
// this returns, so no rule pointer may leave the function.
std::vector<SParsed> parsedRules(const std::string& text) {
  TCSSPath sheet;
  sheet.parse(text, "");
  std::vector<SParsed> out;
  for (const auto& r : sheet.rules()) out.push_back({r->path(), r->id(), r->pseudoClass()});
  return out;
}

TEST(CssParse, SelectorTextToRulePath) {
  // A path step is the element name with its marks and a closing slash; where the name is missing,
  // "*" stands in, so "#x" becomes "*#x/". One class, one attribute and one id survive: "p.a.b"
  // ends as "p.a/". An id reaches over a following dot, hence "a.b" for "p#a.b", and an attribute
  // behind a class stays in the class text with its brackets instead of turning into "@". A slash
  // in the selector passes through, so "body/p" gives the same path as p nested in body.
  const struct {
    const char* selector;
    const char* path;
    const char* id;
    const char* pseudo;
  } cases[] = {
      {"p", "p/", "", ""},
      {"p.note:first-child", "p.note:first-child/", "", "first-child"},
      {".note", "*.note/", "", ""},
      {"#x", "*#x/", "x", ""},
      {"p[lang=en]", "p@lang=en/", "", ""},
      {"p[lang~=en]", "p@lang~=en/", "", ""},
      {"p[lang|=en]", "p@lang|=en/", "", ""},
      {"p[lang]", "p@lang/", "", ""},
      {"p[lang=\"en\"]", "p@lang=\"en\"/", "", ""},
      {"p.a.b", "p.a/", "", ""},
      {"p[a][b]", "p@a/", "", ""},
      {"p#a.b", "p#a.b/", "a.b", ""},
      {"p#a#b", "p#a/", "a", ""},
      {"p::x", "p/", "", ""},
      {"p:nth-child(2)", "p:nth-child(2)/", "", "nth-child(2)"},
      {":hover", "*:hover/", "", "hover"},
      {"[x]", "[x]/", "", ""},
      {"body p", "body p/", "", ""},
      {"body/p", "body/p/", "", ""},
      {"*", "*/", "", ""},
      {"p#a.b:hover", "p#a.b:hover/", "a.b", "hover"},
      {"#x:hover", "*#x:hover/", "x", "hover"},
      {".. .note:first", ".. *.note:first/", "", "first"},
      {"p.c[k=v]:hover", "p.c[k=v]:hover/", "", "hover"},
      {"p[lang=en]:hover", "p@lang=en:hover/", "", "hover"},
  };
  for (const auto& c : cases) {
    const auto rules = parsedRules(std::string(c.selector) + " { color: red }");
    // An ASSERT, because the lines below index rules[0] and must not run on an empty list.
    ASSERT_EQ(rules.size(), 1u) << c.selector;
    EXPECT_EQ(rules[0].path, c.path) << c.selector;
    EXPECT_EQ(rules[0].id, c.id) << c.selector;
    EXPECT_EQ(rules[0].pseudo, c.pseudo) << c.selector;
  }
}

// Each cutter returns its piece and shortens the string passed in, so the next cutter works on
// what is left. The order of the calls therefore matters to whoever combines them.
TEST(CssParse, SelectorCuttersOneByOne) {
  std::string s = "#x";
  EXPECT_EQ(TCSSPath::_parseID(s), "x");
  EXPECT_EQ(s, "*");
  s = " #x";
  EXPECT_EQ(TCSSPath::_parseID(s), "x");
  EXPECT_EQ(s, "*");
  s = "p";
  EXPECT_EQ(TCSSPath::_parseID(s), "");
  EXPECT_EQ(s, "p");
  // The leading ".." is a path step and not a class mark, so the cut starts at the dot in front of
  // "note" and "*" fills in for the missing element.
  s = ".. .note";
  EXPECT_EQ(TCSSPath::_parseClass(s), "note");
  EXPECT_EQ(s, ".. *");
  s = ".. p.a";
  EXPECT_EQ(TCSSPath::_parseClass(s), "a");
  EXPECT_EQ(s, ".. p");
  s = "p.. q";  // the mark counts only at the start
  EXPECT_EQ(TCSSPath::_parseClass(s), "");
  EXPECT_EQ(s, "p");
  // The text from the first colon on is taken off, but just "b" is returned: ":c" is lost.
  s = "a:b:c";
  EXPECT_EQ(TCSSPath::_parsePseudoClass(s), "b");
  EXPECT_EQ(s, "a");
  // With no element name in front of the bracket nothing is cut, and the string stays as it was.
  s = "[x]";
  EXPECT_EQ(TCSSPath::_parseAttribute(s), "");
  EXPECT_EQ(s, "[x]");
  s = "p]x[";
  EXPECT_EQ(TCSSPath::_parseAttribute(s), "");
  EXPECT_EQ(s, "p]x[");
  // Text behind the closing bracket is dropped along with the attribute: "tail" is neither
  // returned nor left in the string.
  s = "p[k=v]tail";
  EXPECT_EQ(TCSSPath::_parseAttribute(s), "k=v");
  EXPECT_EQ(s, "p");
}

TEST(CssParse, NestedRulesInSheetOrder) {
  // The list is flat and depth first, and a nested rule carries the path of its parent as prefix.
  // For a group the body is read once per selector: "a, b { x: 1; c { y: 2 } }" gives a, a/c, b,
  // b/c, four rules from two pairs of braces. This doubling is what the bound tests further down
  // build on.
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> paths;
  } cases[] = {
      {"nested in order", "body { color: red; p { margin: 0 } .. em { color: blue } }",
       {"body/", "body/p/", "body/.. em/"}},
      {"group with nested rules", "a, b { x: 1; c { y: 2 } }", {"a/", "a/c/", "b/", "b/c/"}},
      {"depth first, then the next rule", "a { b { c { } } } d { }", {"a/", "a/b/", "a/b/c/", "d/"}},
      {"nested with class and id", "div { .note { } #x { } }", {"div/", "div/*.note/", "div/*#x/"}},
      {"empty rules kept", "p { } q{}", {"p/", "q/"}},
      {"no closing brace takes the rest", "p { color: red; q { x: 1 }", {"p/", "p/q/"}},
      {"text after the last declaration is a nested rule", "p { color: red; junk }", {"p/", "p/junk/"}},
      {"empty selector pieces skipped", " , h1 ,, h2 , { }", {"h1/", "h2/"}},
      {"nothing", "   ", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> paths;
    for (const auto& r : parsedRules(c.text)) paths.push_back(r.path);
    EXPECT_EQ(paths, c.paths) << c.name;
  }
}

TEST(CssParse, GroupedSelectorsShareOneDeclarationList) {
  TCSSPath sheet;
  sheet.parse("h1, h2 { color: red } h3 { color: red }", "");
  const auto& rules = sheet.rules();
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_EQ(rules[0]->path(), "h1/");
  EXPECT_EQ(rules[1]->path(), "h2/");
  EXPECT_EQ(rules[0]->list(), std::vector<std::string>{"color: red"});
  // Compares addresses, not text: h1 and h2 point to one list object, while h3 has an equal list
  // of its own because it comes from another body.
  EXPECT_EQ(rules[0]->sharedList().get(), rules[1]->sharedList().get());
  EXPECT_NE(rules[0]->sharedList().get(), rules[2]->sharedList().get());
}

TEST(CssParse, DeclarationsOfABody) {
  // The call takes the declarations out of the body and leaves the nested rules, which can then be
  // parsed in turn. A piece that ends in ";" counts even when empty, so "a: 1;; b: 2" yields three
  // entries. An unterminated tail counts if it has a colon behind its first character; in "a: 1;
  // :x" that first character is the blank, so ":x" is a declaration there.
  const struct {
    const char* name;
    std::string body;
    std::vector<std::string> decls;
    std::string rest;
  } cases[] = {
      {"no final semicolon", "color: red", {"color: red"}, ""},
      {"two and the important mark", "a: 1; b: 2 !important;", {"a: 1", "b: 2 !important"}, ""},
      {"nested rules left behind", "color: red; p { margin: 0 } .. em { color: blue }", {"color: red"},
       "p { margin: 0 } .. em { color: blue }"},
      {"empty piece between semicolons", "a: 1;; b: 2", {"a: 1", "", "b: 2"}, ""},
      {"unterminated tail without colon stays", "a: 1; junk", {"a: 1"}, "junk"},
      {"colon at the start is no declaration", "a: 1;:x", {"a: 1"}, ":x"},
      {"a blank in front of the colon is enough", "a: 1; :x", {"a: 1", ":x"}, ""},
      {"declaration after a nested rule", "p { margin: 0 } color: red;", {"color: red"}, "p { margin: 0 }"},
      // The same text inside the nested rule is not the one taken out.
      {"same declaration inside the nested rule", "p { color: red; } color: red;", {"color: red"},
       "p { color: red; }"},
  };
  for (const auto& c : cases) {
    // The function edits its argument and the table is const, so it gets a copy.
    std::string body = c.body;
    EXPECT_EQ(TCSSPath::_parsePropertiesFromBody(body), c.decls) << c.name;
    EXPECT_EQ(body, c.rest) << c.name;
  }
}

// Reads the whole way through parse. If the outer declaration were removed by searching for its
// text, the first hit would be the one inside p, and div/p/ would end up with an empty list.
TEST(CssParse, NestedRuleKeepsItsDeclarationWhenTheOuterRuleRepeatsIt) {
  TCSSPath sheet;
  sheet.parse("div { p { color: red; } color: red; }", "");
  const auto& rules = sheet.rules();
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0]->path(), "div/");
  EXPECT_EQ(rules[0]->list(), std::vector<std::string>{"color: red"});
  EXPECT_EQ(rules[1]->path(), "div/p/");
  EXPECT_EQ(rules[1]->list(), std::vector<std::string>{"color: red"});
}

// One call takes one rule off the front: the selectors go to the vector, the trimmed body without
// its outer braces is returned, and the text is moved on to the start of the next rule. An
// unclosed rule takes everything and leaves the text empty, so repeated calls come to an end.
TEST(CssParse, PathAndBodyAdvancesTheText) {
  std::string text = "  h1 , h2  { a: 1; b { c: 2 } }  next { }";
  std::vector<SCSSElement> sels;
  EXPECT_EQ(TCSSPath::_parsePathAndBody(text, sels), "a: 1; b { c: 2 }");
  ASSERT_EQ(sels.size(), 2u);
  EXPECT_EQ(sels[0].name, "h1");
  EXPECT_EQ(sels[1].name, "h2");
  EXPECT_EQ(text, "next { }");
  std::string open = "p { a: 1";
  sels.clear();
  EXPECT_EQ(TCSSPath::_parsePathAndBody(open, sels), "a: 1");
  EXPECT_EQ(open, "");
}

TEST(CssParse, EndlessNestingStopsAtADepthLimit) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "a{";
  TCSSPath sheet;
  sheet.parse(text, "");
  // Each level makes one rule, so 256 rules mean 256 levels were read; the other 19,744 are
  // dropped.
  ASSERT_EQ(sheet.rules().size(), 256u);
  EXPECT_EQ(sheet.rules()[1]->path(), "a/a/");
  // Ordinary nesting is untouched and the limit is per call, not left behind.
  TCSSPath again;
  again.parse("a { b { c { d { e { f { } } } } } }", "");
  EXPECT_EQ(again.rules().size(), 6u);
  EXPECT_EQ(again.rules().back()->path(), "a/b/c/d/e/f/");
}

// The prefix goes in front as given, including its slash: "body/" and "p/" make "body/p/".
TEST(CssParse, PrefixGoesInFront) {
  TCSSPath sheet;
  sheet.parse("p { }", "body/");
  ASSERT_EQ(sheet.rules().size(), 1u);
  EXPECT_EQ(sheet.rules()[0]->path(), "body/p/");
}

TEST(CssParse, FromFile) {
  TempDir dir;
  const std::string file = dir.write("a.css", "p { color: red }\nq { x: 'a' /* kept */ }");
  TCSSPath sheet;
  // A missing file is reported by the return value and leaves the rule list empty.
  EXPECT_FALSE(sheet.parseFromFile(dir / "missing.css"));
  EXPECT_TRUE(sheet.rules().empty());
  EXPECT_TRUE(sheet.parseFromFile(file));
  ASSERT_EQ(sheet.rules().size(), 2u);
  EXPECT_EQ(sheet.rules()[0]->path(), "p/");
  // No minimising: the quote is part of the declaration text.
  EXPECT_EQ(sheet.rules()[1]->list(), std::vector<std::string>{"x: 'a' /* kept */"});
  EXPECT_FALSE(sheet.parseFromFile(dir.path()));  // a folder is no file
}

// ---- Imports ----

// Style sheets in a temporary folder; the library log in one of its own.
class CssImports : public ::testing::Test {
protected:
  // The log grows over one test, so counts from several readings add up. gtest builds a new
  // fixture object for each test, and with it a new capture.
  std::string logText() const { return log_.text(); }

  TempDir dir_;
  TLogCapture log_;
};

TEST_F(CssImports, FileRelativeToTheCurrentDirectory) {
  dir_.write("base.css", "p {\n\tcolor: red; ' comment\n}\n");
  TCurrentDirGuard cd(dir_.path());
  EXPECT_EQ(TCSSPath::checkImports("@import \"base.css\"; q { }", ""), "p { color: red; }  q { }");
  EXPECT_EQ(TCSSPath::checkImports("@import \"file://base.css\";", ""), "p { color: red; } ");
}

TEST_F(CssImports, SessionIdChangesTheName) {
  dir_.write("base.css", "plain");
  dir_.write("base~session~ab12.css", "session");
  TCurrentDirGuard cd(dir_.path());
  // The session id goes in front of the extension: "base.css" with "ab12" is looked up as
  // "base~session~ab12.css". A name that already has such a part is left alone, whatever id is
  // passed.
  const struct {
    const char* text;
    const char* session;
    const char* out;
  } cases[] = {
      {"@import \"base.css\";", "ab12", "session "},
      {"@import \"base.css\";", "", "plain "},
      {"@import \"base~session~ab12.css\";", "zz", "session "},  // already a session name
  };
  for (const auto& c : cases) EXPECT_EQ(TCSSPath::checkImports(c.text, c.session), c.out) << c.text;
}

TEST_F(CssImports, StatementForms) {
  dir_.write("b.css", "B");
  TCurrentDirGuard cd(dir_.path());
  // Both are outputs of _importExternalCSS: the length of the statement, counted from the given
  // position up to and including its ";", and the name of the file read. The caller needs the
  // length to know how much text to replace.
  std::size_t len = 0;
  std::string name;
  const std::string text = "x @import  \"b.css\" ; y";
  EXPECT_EQ(TCSSPath::_importExternalCSS(text, 2, len, name, ""), "B ");
  EXPECT_EQ(text.substr(2, len), "@import  \"b.css\" ;");
  EXPECT_EQ(name, "b.css");
  // An unquoted name disappears silently; without a ";" the statement runs to the end.
  EXPECT_EQ(TCSSPath::_importExternalCSS("@import url(b.css); p{}", 0, len, name, ""), "");
  EXPECT_EQ(len, std::string("@import url(b.css);").size());
  // name still held "b.css" from the call above, so this also shows that a statement without a
  // quoted name resets it.
  EXPECT_EQ(name, "");
  EXPECT_EQ(TCSSPath::checkImports("@import url(b.css); p {}", ""), " p {}");
  EXPECT_EQ(TCSSPath::_importExternalCSS("@import \"b.css\"", 0, len, name, ""), "B ");
  EXPECT_EQ(len, 15u);
  // The unquoted forms were never tried as files, or a warning would be in the log by now.
  EXPECT_EQ(logText().find("does not exists"), std::string::npos);
}

TEST_F(CssImports, MissingFileWarnsAndReadingGoesOn) {
  TCurrentDirGuard cd(dir_.path());
  EXPECT_EQ(TCSSPath::checkImports("@import \"nope.css\"; p { }", "s1"), " p { }");
  // The warning shows the name that was looked for, with the session part filled in, not the one
  // written in the sheet.
  EXPECT_NE(logText().find("@import \"nope~session~s1.css\"; does not exists"), std::string::npos) << logText();
}

TEST_F(CssImports, ThreeLevelsAndListing) {
  dir_.write("a.css", "@import \"b.css\"; a { }");
  dir_.write("b.css", "@import \"c.css\"; b { }");
  dir_.write("c.css", "c { }");
  TCurrentDirGuard cd(dir_.path());
  // An import is expanded where it stands, so the deepest sheet comes out first and its rules
  // precede those of the sheet that asked for it.
  EXPECT_EQ(TCSSPath::checkImports("@import \"a.css\"; top { }", ""), "c { }  b { }  a { }  top { }");
  // The list follows the order of reading instead, outermost first. The missing gone.css is not in
  // it.
  EXPECT_EQ(TCSSPath::checkImportFiles("@import \"a.css\"; @import \"gone.css\"; top { }", ""),
            (std::vector<std::string>{"a.css", "b.css", "c.css"}));
}

// Statements with exactly the same text are handled together: one read, and the result replaces
// each copy. Spelling decides, not the file, so the extra blanks in c.css lead to a second read of
// d.css.
TEST_F(CssImports, IdenticalStatementsShareOneReadAndDiamondsExpandFully) {
  dir_.write("d.css", "d { }");
  dir_.write("b.css", "@import \"d.css\"; b { }");
  dir_.write("c.css", "@import  \"d.css\" ; c { }");  // spelled differently: read again
  TCurrentDirGuard cd(dir_.path());
  EXPECT_EQ(TCSSPath::checkImports("@import \"b.css\"; @import \"c.css\";", ""),
            "d { }  b { }  d { }  c { } ");
  EXPECT_EQ(TCSSPath::checkImports("@import \"d.css\"; x @import \"d.css\";", ""), "d { }  x d { } ");
  EXPECT_EQ(TCSSPath::checkImportFiles("@import \"d.css\"; x @import \"d.css\";", ""),
            std::vector<std::string>{"d.css"});
  // d.css is reached along two branches but never from within itself, so it must not be taken for
  // a cycle.
  EXPECT_EQ(logText().find("itself"), std::string::npos);
}

TEST_F(CssImports, CyclesStopWithAWarning) {
  dir_.write("self.css", "@import \"self.css\"; s { }");
  dir_.write("a.css", "@import \"b.css\"; a { }");
  dir_.write("b.css", "@import \"a.css\"; b { }");
  TCurrentDirGuard cd(dir_.path());
  // The inner statement is replaced by nothing, and the blank behind it stays, hence the leading
  // blank in front of "s". The rules of the sheet itself are kept.
  EXPECT_EQ(TCSSPath::checkImports("@import \"self.css\"; top { }", ""), " s { }  top { }");
  EXPECT_NE(logText().find("@import \"self.css\";"), std::string::npos) << logText();
  EXPECT_EQ(TCSSPath::checkImports("@import \"a.css\";", ""), " b { }  a { } ");
  EXPECT_NE(logText().find("@import \"a.css\";"), std::string::npos) << logText();
  EXPECT_EQ(TCSSPath::checkImportFiles("@import \"a.css\";", ""), (std::vector<std::string>{"a.css", "b.css"}));
  // Both entries of a cycle named at top level: each sheet appears once per chain.
  const std::string both = TCSSPath::checkImports("@import \"a.css\"; @import \"b.css\";", "");
  EXPECT_EQ(both, " b { }  a { }   a { }  b { } ");
}

TEST_F(CssImports, Downloads) {
  LoopbackServer srv;
  srv.server().Get("/a.css", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("p {\n\tcolor: red; /* c */\n}", "text/css");
  });
  srv.server().Get("/empty.css", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("", "text/css");
  });
  // This sheet imports its own address. The handler builds that address when a request arrives,
  // which is after start().
  srv.server().Get("/loop.css", [&srv](const httplib::Request&, httplib::Response& res) {
    res.set_content("@import url(\"" + srv.url("/loop.css") + "\"); l { }", "text/css");
  });
  srv.start();
  TCurrentDirGuard cd(dir_.path());
  const std::string a = "@import url(\"" + srv.url("/a.css") + "\");";
  EXPECT_EQ(TCSSPath::checkImports(a + " x " + a, ""), "p { color: red;  }  x p { color: red;  } ");
  EXPECT_EQ(srv.hits("/a.css"), 1);  // two identical statements, one download
  EXPECT_TRUE(TCSSPath::checkImportFiles(a, "").empty());  // downloads are not listed
  EXPECT_EQ(TCSSPath::checkImports("@import url(\"" + srv.url("/empty.css") + "\"); q", ""), " q");

  // No handler is set for this path, so the download fails and the statement is replaced by
  // nothing, just as with the empty sheet above. The difference is in the log.
  EXPECT_EQ(TCSSPath::checkImports("@import url(\"" + srv.url("/missing.css") + "\"); q", ""), " q");
  EXPECT_NE(logText().find(" -> url();"), std::string::npos) << logText();

  // The same address without url( ) is a file name.
  EXPECT_EQ(TCSSPath::checkImports("@import \"" + srv.url("/a.css") + "\"; q", ""), " q");
  EXPECT_NE(logText().find("@import \"" + srv.url("/a.css") + "\"; does not exists"), std::string::npos);

  EXPECT_EQ(TCSSPath::checkImports("@import url(\"" + srv.url("/loop.css") + "\");", ""), " l { } ");
  // One hit means the cycle is noticed by address, before a second request goes out.
  EXPECT_EQ(srv.hits("/loop.css"), 1);
}

TEST_F(CssImports, ReadingOnSeveralThreadsGivesTheSameRules) {
  dir_.write("base.css", "p { color: red } .. em { x: 1 }");
  // The current directory belongs to the whole process, so it is set once before the threads start
  // and stays until they are joined. Changing it inside work would disturb the other threads.
  TCurrentDirGuard cd(dir_.path());
  // Runs the full chain of minimising, importing and parsing on objects of its own. The name is in
  // double quotes, which minimizeCSS leaves alone; an apostrophe would cut the statement short.
  auto work = [] {
    const std::string text = TCSSPath::checkImports(TCSSPath::minimizeCSS("@import \"base.css\";\nq { a: 1 }"), "");
    TCSSPath sheet;
    sheet.parse(text, "");
    std::string paths;
    for (const auto& r : sheet.rules()) paths += r->path() + "|";
    return paths;
  };
  const std::string expected = work();
  EXPECT_EQ(expected, "p/|.. em/|q/|");
  // Sized before the threads start, and each thread writes to its own element, so the vector does
  // not move and no lock is needed. An element keeps the result of the last of 50 runs.
  std::vector<std::string> got(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i) threads.emplace_back([&, i] {
      for (int k = 0; k < 50; ++k) got[i] = work();
    });
  for (auto& t : threads) t.join();
  for (const auto& g : got) EXPECT_EQ(g, expected);
}

// ---- Bounds of hostile sheets ----

TEST(CssParse, PseudoClassOfADroppedPieceIsHandedBack) {
  // In "p.a.b:hover" the class ".b" is dropped, but the ":hover" attached to it moves to what
  // remains. Otherwise the path would be "p.a/", the same as for a rule without any pseudo-class.
  const struct {
    const char* selector;
    const char* path;
    const char* pseudo;
  } cases[] = {
      {"p.a.b:hover", "p.a:hover/", "hover"},
      {"p.a.b.c:first-child", "p.a:first-child/", "first-child"},
      {"p#a#b:hover", "p#a:hover/", "hover"},
      {"p.a:x.b:y", "p.a:x/", "x"},  // the first pseudo-class is kept
      {"p.a.b", "p.a/", ""},
  };
  for (const auto& c : cases) {
    const auto rules = parsedRules(std::string(c.selector) + " { }");
    ASSERT_EQ(rules.size(), 1u) << c.selector;
    EXPECT_EQ(rules[0].path, c.path) << c.selector;
    EXPECT_EQ(rules[0].pseudo, c.pseudo) << c.selector;
  }
}

// A log in a temporary folder, for the bound warnings.
class CssBounds : public CssImports {
protected:
  // Counts the places where the text occurs in the log, so a test can tell one warning from a
  // warning per dropped rule.
  std::size_t count(const std::string& what) const {
    const std::string log = logText();
    std::size_t n = 0;
    for (std::size_t p = log.find(what); p != std::string::npos; p = log.find(what, p + 1)) ++n;
    return n;
  }
};

TEST_F(CssBounds, NestedGroupsStopAtTheRuleBound) {
  // Each nested group reads the rest again per selector: 2^19 rules without a bound.
  std::string text;
  for (int i = 0; i < 18; ++i) text += "a,b{";
  TCSSPath sheet;
  sheet.setSourceName("nested.css");
  sheet.parse(text, "");
  const auto& rules = sheet.rules();
  // Wide limits on purpose of the check: the number must be far above a handful and far below the
  // half million of an unbounded reading, without tying the test to the exact bound.
  EXPECT_GT(rules.size(), 1000u);
  EXPECT_LT(rules.size(), 100000u);
  // What fits is what an unbounded reading gives first: depth first.
  ASSERT_GE(rules.size(), 18u);
  std::string path;
  // Going down by the first selector of each group gives "a/", "a/a/" and so on to 18 steps; the
  // first "b" comes after these.
  for (std::size_t i = 0; i < 18; ++i) {
    path += "a/";
    EXPECT_EQ(rules[i]->path(), path);
  }
  EXPECT_EQ(count("Style sheet \"nested.css\" makes too many rules"), 1u) << logText();

  // The bound belongs to one reading: the next sheet reads in full.
  TCSSPath next;
  next.parse("a, b { c { } } d { }", "");
  // The five are a, a/c, b, b/c and d.
  EXPECT_EQ(next.rules().size(), 5u);
}

TEST_F(CssBounds, NestedGroupsTheFuzzerFound) {
  // Inputs the fuzzer found slowest: short sheets of nested groups (a million rules
  // before the bound).
  static const char a[] = "2i,b{a,]{a,ba,bi,b{a,b{a,b{a,b{a\x93,2i,b{a,]{a,ba,bi,b{a,b{a,b{a,,br";
  // Arrays and sizeof, not plain C strings, since this text contains zero bytes that would end it
  // early. The "- 1" at the use takes off the terminating zero.
  static const char b[] =
      "i,\x18\x00\x00\x00\x62{a,b{\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2,b{*  p }\x0a\x64o{tumne c "
      "maa,b{a,bsa\xac\x62,{\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2,b{a,b{a,"
      "bsa\xac\x62,{\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2\xf2=\xf2\xf2\xf2\xf2\xf2\xf2\xf2"
      "\xf2\xf2\xf2\xf2\xf2\xf2\xf2\x61,b..{ ..\xf2\x00\x00\x00{a,b{a,b{a,bsap@,{c,br";
  // A long step in every rule path: the bound of selector steps cuts it (a second here).
  static const char c[] = "{a,b{a,b{a,\xf8H\xbd\x90\xfe\x7f\x00\x00\x62{a,b{a,b{a,b{b{";
  const std::string third = "a,b{a,b{a,b" + std::string(85, '\xba') + "{a,b{a,b{a,\xf8H" + std::string(17, '\xba') +
                            std::string(c, sizeof c - 1);
  // Checks that the input was put together in full: 11 + 85 + 13 + 17 + 35 bytes. A slip in one of
  // the pieces could make it harmless and the test pointless.
  ASSERT_EQ(third.size(), 161u);
  for (const std::string& text : {std::string(a, sizeof a - 1), std::string(b, sizeof b - 1), third}) {
    TCSSPath sheet;
    sheet.setSourceName("found.css");
    sheet.parse(text, "");
    EXPECT_GT(sheet.rules().size(), 1000u);
    EXPECT_LT(sheet.rules().size(), 100000u);
  }
  // Three sheets read one after another share one log, so this is one warning for each.
  EXPECT_EQ(count("Style sheet \"found.css\" makes too many rules"), 3u);
}

TEST_F(CssBounds, ParseFromFileNamesTheSheet) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "a,b,c{";
  const std::string file = dir_.write("wide.css", text);
  TCSSPath sheet;
  EXPECT_TRUE(sheet.parseFromFile(file));
  EXPECT_FALSE(sheet.rules().empty());
  // setSourceName is not called here: parseFromFile uses the path it was given as the name in the
  // warning.
  EXPECT_EQ(count("Style sheet \"" + file + "\" makes too many rules"), 1u) << logText();
}

TEST_F(CssBounds, LargeFlatSheetIsReadWhole) {
  // More rules than the fixed part of the bound: it grows with the sheet.
  std::string text;
  // At three bytes a rule the sheet has 303,000 bytes. The nested sheets above must stay under
  // 100,000 rules, so a single fixed number could not satisfy both tests.
  const int n = 101000;
  for (int i = 0; i < n; ++i) text += "p{}";
  TCSSPath sheet;
  sheet.parse(text, "");
  EXPECT_EQ(sheet.rules().size(), static_cast<std::size_t>(n));
  EXPECT_EQ(count("too many rules"), 0u);
}

TEST_F(CssBounds, WindowsBytesSurviveTheExpansion) {
  // ý, þ and ÿ in Windows-1252: bytes that once marked spliced text.
  const std::string bytes = "p { content: \"\xFD\xFE\xFF\" }";
  EXPECT_EQ(TCSSPath::checkImports(bytes, ""), bytes);
  dir_.write("w.css", "q { content: \"\xFF\xFD\" }");
  TCurrentDirGuard cd(dir_.path());
  // The bytes must come through on both sides of the splice, in the imported sheet and in the text
  // around it. They are not valid UTF-8, so nothing on the way may depend on decoding them.
  EXPECT_EQ(TCSSPath::checkImports("@import \"w.css\"; " + bytes, ""), "q { content: \"\xFF\xFD\" }  " + bytes);
}

TEST_F(CssBounds, StatementRunningOutOfAnImportedSheetReadsTheTextAsIs) {
  // The sheet ends inside a statement, which the text after the import completes.
  dir_.write("tail.css", "x @import \"t");
  TCurrentDirGuard cd(dir_.path());
  // Minimising ends the imported text with a blank, so the joined statement reads @import "t
  // ail.css"; and asks for a file with a blank in its name. It is missing and goes, which leaves
  // the two blanks between x and y.
  EXPECT_EQ(TCSSPath::checkImports("@import \"tail.css\";ail.css\"; y", ""), "x  y");
  EXPECT_EQ(count("@import \"t ail.css\"; does not exists"), 1u) << logText();
}

TEST_F(CssBounds, DoublingImportChainIsCut) {
  // Each sheet imports the next twice, spelled two ways: every level doubles the rounds.
  const int levels = 24;
  for (int i = 0; i < levels; ++i) {
    const std::string next = "l" + std::to_string(i + 1) + ".css";
    dir_.write("l" + std::to_string(i) + ".css",
               "@import \"" + next + "\"; @import  \"" + next + "\" ; l" + std::to_string(i) + " { }");
  }
  dir_.write("l" + std::to_string(levels) + ".css", "leaf { }");
  TCurrentDirGuard cd(dir_.path());
  const std::string out = TCSSPath::checkImports("@import \"l0.css\"; top { }", "");
  EXPECT_EQ(out.find("@import"), std::string::npos);
  // The cut affects the imports that are left, not the text already read: the rules of l0.css and
  // those behind the statement are still there.
  EXPECT_NE(out.find(" l0 { }  top { }"), std::string::npos);
  EXPECT_EQ(count("; cut: more than 128 style sheets imported"), 1u) << logText().substr(0, 2000);
}

TEST_F(CssBounds, ManyCopiesOfOneImportAreCut) {
  dir_.write("k.css", std::string(1000, 'k'));
  TCurrentDirGuard cd(dir_.path());
  std::string text, expected;
  for (int i = 0; i < 9000; ++i) text += "@import \"k.css\";";
  // 9 MB would be spliced in: the import is cut, the other one still read.
  dir_.write("s.css", "s { }");
  // 9,000 copies of 1,000 bytes and a blank make 9,009,000 bytes. All copies go together, not just
  // those past the limit, and the dropped sheet does not use up the room for s.css.
  EXPECT_EQ(TCSSPath::checkImports(text + " @import \"s.css\";", ""), " s { } ");
  EXPECT_EQ(count("@import \"k.css\"; cut: the imported style sheets exceed"), 1u) << logText();
  // All statements are equally long, so eight ninths of the text is exactly 8,000 whole
  // statements, or 8,008,000 bytes once expanded.
  text.resize(text.size() / 9 * 8);  // 8,000 copies fit
  EXPECT_EQ(TCSSPath::checkImports(text, ""), [] {
    std::string s;
    for (int i = 0; i < 8000; ++i) s += std::string(1000, 'k') + " ";
    return s;
  }());
}

TEST_F(CssBounds, TooBigSheetIsCutBeforeItIsRead) {
  // One byte more than 8 MiB, that is 8,388,609.
  dir_.write("big.css", std::string((8u << 20) + 1, 'x'));
  dir_.write("small.css", "s { }");
  TCurrentDirGuard cd(dir_.path());
  EXPECT_EQ(TCSSPath::checkImports("@import \"big.css\"; @import \"small.css\";", ""), " s { } ");
  EXPECT_EQ(count("@import \"big.css\"; cut: the imported style sheets exceed"), 1u) << logText();
  // A sheet that is cut counts as not read and is missing from the list, like a file that does not
  // exist.
  EXPECT_EQ(TCSSPath::checkImportFiles("@import \"big.css\"; @import \"small.css\";", ""),
            std::vector<std::string>{"small.css"});
}

TEST_F(CssBounds, StatementsBeyondTheRoundBoundAllDisappear) {
  // Distinct statements are taken one round each; past the bound the rest go in one pass.
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "@import url(s" + std::to_string(i) + ".css); r" + std::to_string(i) + " ";
  std::string expected;
  for (int i = 0; i < 3000; ++i) expected += " r" + std::to_string(i) + " ";
  EXPECT_EQ(TCSSPath::checkImports(text, ""), expected);
  // The unquoted statements have no file name, hence the empty quotes. One warning stands for all
  // that are dropped.
  EXPECT_EQ(count("@import \"\"; cut: more than 128 style sheets imported"), 1u) << logText().substr(0, 2000);
  // A statement that forms where one was taken out goes as well.
  EXPECT_EQ(TCSSPath::checkImports(text + "@imp@import url(x);ort url(y); end", ""), expected + " end");
}

TEST_F(CssBounds, EndlessChainOfDownloadsIsCut) {
  LoopbackServer srv;
  // Atomic because the handler runs on a thread of the server while the test reads the count.
  std::atomic<int> served{0};
  srv.server().Get(R"(/n(\d+)\.css)", [&srv, &served](const httplib::Request& req, httplib::Response& res) {
    ++served;
    // The first regex group is the number in the path, so /n5.css answers with an import of
    // /n6.css. Each address is new, and the cycle check cannot end the chain.
    const int n = std::stoi(req.matches[1]);
    res.set_content("@import url(\"" + srv.url("/n" + std::to_string(n + 1) + ".css") + "\"); n" +
                        std::to_string(n) + " { }",
                    "text/css");
  });
  srv.server().Get("/huge.css", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string((8u << 20) + 1, 'h'), "text/css");
  });
  srv.start();
  const std::string out = TCSSPath::checkImports("@import url(\"" + srv.url("/n0.css") + "\");", "");
  // The sheets n0 to n127 are fetched; the import of n128 is removed without a request.
  EXPECT_EQ(served.load(), 128);
  EXPECT_EQ(out.find("@import"), std::string::npos);
  EXPECT_NE(out.find(" n127 { }"), std::string::npos);
  EXPECT_EQ(count("; cut: more than 128 style sheets imported"), 1u);

  const std::string huge = "@import url(\"" + srv.url("/huge.css") + "\");";
  // Comes after a call that used up its 128 sheets and is still tried: the count starts again with
  // each checkImports call. The reply is one byte over the limit, and a download that fails this
  // way leaves nothing in the text.
  EXPECT_EQ(TCSSPath::checkImports(huge + " q", ""), " q");
  EXPECT_EQ(count("Download of '" + srv.url("/huge.css") + "' failed: larger than the limit of 8388608 bytes -> url();"),
            1u)
      << logText().substr(0, 2000);
}

}  // namespace
