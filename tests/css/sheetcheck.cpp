// The faults of a sheet as its author wrote it, each with its line; a sound sheet has
// none, and every property the engine documents is known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/platform.h"
#include "commons/tags.h"
#include "css/csspath.h"
#include "css/sheetcheck.h"
#include "css/style.h"
#include "tests/support/testutil.h"

namespace {

// Writes each fault as its line, a blank, its text and a line break, in the order the check
// reports them. A comparison with this text thus covers the number, the order, the lines and the
// wording of the faults, and a sound sheet gives the empty string.
std::string faultsOf(const std::string& sheet) {
  std::string out;
  for (const SSheetFault& f : checkStyleSheet(sheet).faults) out += std::to_string(f.line) + " " + f.text + "\n";
  return out;
}

TEST(SheetCheck, FaultsWithTheirLines) {
  const struct {
    // Shown when a row fails, since the sheets themselves run over several lines.
    const char* name;
    // A string rather than a plain pointer, because one row builds its sheet. There the cut text
    // is a quote, 70 times 'x', a quote and a semicolon, 73 characters in all; the message shows
    // the first 60, the quote and 59 times 'x', followed by "...".
    std::string sheet;
    // The messages also tell what the engine does with the faulty value, so a change of a default
    // or of a keyword list in the engine needs a change here. Keywords and paper names are taken
    // in any case ("Justify", "a5"), but colour names only in lower case, and "!important" only in
    // lower case as a word of its own. An unknown unit is dropped and the number read as points:
    // "20zz" is 20 pt. For list-style-type the value read instead depends on the element, so that
    // message names both.
    std::string faults;
  } cases[] = {
      {"sound", "p {\n  color: red;\n  margin: 0 1pt;\n  em { font-weight: bold }\n}\n", ""},
      {"unknown property", "p {\n  font-colour: blue;\n}", "2 the style property 'font-colour' is not known; it has no effect\n"},
      {"missing colon", "p {\n\n  color red;\n}", "3 'color red' has no ':' between a property's name and its value; it is left out\n"},
      {"missing colon, last declaration", "p { color red }", "1 'color red' has no ':' between a property's name and its value; it is left out\n"},
      {"missing brace",
       "h1 { color: red; }\np {\n  color: blue;\nh2 { color: green; }\n",
       "2 the rule opened here has no closing '}': the rules after it are read as nested in it and match nothing\n"},
      {"brace too many", "p { color: red; }\n}\n",
       "2 a '}' without its '{': it is read as the start of the next rule's selector, so that rule matches nothing\n"},
      {"comment over lines", "/* a\n b */ p {\n font-colour: red; }", "3 the style property 'font-colour' is not known; it has no effect\n"},
      // The reader ends a line's text at a single quote outside a comment.
      {"quote ends the line", "p { font-family: 'No Such'; colour: red;\n}",
       "1 a single quote ends the text of its line: \"'No Such'; colour: red;\" is not read; write names with "
       "blanks in double quotes\n"},
      {"long cut text is shortened", "p {\n  font-family: '" + std::string(70, 'x') + "';\n}",
       "2 a single quote ends the text of its line: \"'" + std::string(59, 'x') +
           "...\" is not read; write names with blanks in double quotes\n"},
      {"apostrophes in comments", "/* the table's header */ p { color: red; }\n/* it's\n  isn't */ q { color: blue; }",
       ""},
      {"quote after a comment on its line", "/* a */ p { color: red; } 'x\n",
       "1 a single quote ends the text of its line: \"'x\" is not read; write names with blanks in double quotes\n"},
      {"comment left open", "p { color: red; }\n\n/* the end\nq { colour: blue; }\n",
       "3 the comment opened here has no closing '*/': the rest of the sheet is read as part of it\n"},
      {"slash star slash is a whole comment", "/*/ p { font-colour: red; }", "1 the style property 'font-colour' is not known; it has no effect\n"},
      {"border and corner families", "p { border-left-width: 1pt; corner-left-top-size: 2pt; }", ""},
      {"short names the getters read too", "frame { even-page: true; valign: middle; }", ""},
      {"unquoted family with a blank", "p {\n  font-family: Liberation Serif;\n}",
       "2 the family name Liberation Serif of 'font-family' is not quoted: it is read as 'Liberation'; write "
       "\"Liberation Serif\"\n"},
      {"family names quoted or of one word", "p { font-family: \"Liberation Serif\"; marker-font-family: Arial; }", ""},
      {"unquoted marker family", "li { marker-font-family: DejaVu Sans, Arial; }",
       "1 the family name DejaVu Sans of 'marker-font-family' is not quoted: it is read as 'DejaVu'; write "
       "\"DejaVu Sans\"\n"},
      {"keywords the properties take",
       "p { text-align: Justify !important; hyphens: auto; float: right; clear: all; page-break: before; "
       "follow-next: yes; }",
       ""},
      {"a keyword a property does not take", "p {\n  text-align: justfy;\n}",
       "2 the value 'justfy' of the style property 'text-align' is not one of its keywords (left, center, right, "
       "justify, stretched): it reads as 'left'\n"},
      {"a keyword of another property", "p { hyphens: justify; }",
       "1 the value 'justify' of the style property 'hyphens' is not one of its keywords (manual, auto, none): it "
       "reads as 'manual'\n"},
      {"keywords of lists, alignment, display and kerning",
       "li { list-style-type: Upper-Alpha; vertical-align: middle; valign: baseline; display: none; position: absolute; "
       "font-kerning: none; }",
       ""},
      {"a list style a list does not have", "ol {\n  list-style-type: lower-roman;\n}",
       "2 the value 'lower-roman' of the style property 'list-style-type' is not one of its keywords (none, -, dash, "
       "disc, bulled, circle, square, box, decimal, decimal-leading-zero, lower-alpha, alpha, upper-alpha): it reads "
       "as 'dash' in a ul, and as 'decimal' in an ol\n"},
      {"alignment, display and position written as elsewhere",
       "entry { vertical-align: center; }\np { display: inline; position: relative; }",
       "1 the value 'center' of the style property 'vertical-align' is not one of its keywords (top, middle, bottom, "
       "baseline): it reads as 'top'\n"
       "2 the value 'inline' of the style property 'display' is not one of its keywords (block, none): it reads as "
       "'block'\n"
       "2 the value 'relative' of the style property 'position' is not one of its keywords (static, absolute): it "
       "reads as 'static'\n"},
      {"paper names in any case, and a barcode's size", "frame { size: a5 !important; } toc { size: C4; } "
       "barcode { size: 1.5; } page { size: auto; }",
       ""},
      {"a paper the sizes do not have", "frame {\n  size: Letter;\n}\npage { size: 90mm 200mm; }",
       "2 the paper size 'Letter' is not one of A0 to A10, B0 to B10 and C0 to C10: the page is A4; give other sizes "
       "with width and height\n"
       "4 the paper size '90mm' is not one of A0 to A10, B0 to B10 and C0 to C10: the page is A4; give other sizes "
       "with width and height\n"},
      {"colours of every form", "p { color: red; background-color: #0a0 !important; marker-color: #00ff0080; "
       "rule-color: rgb(1, 0.5, 0); } q { color: cmyk(0, 0, 0, 1); background-color: 50%; color: none; "
       "color: gray(0.5); color: gray; }",
       ""},
      {"colours that do not read", "p {\n  color: bleu;\n  background-color: #12345;\n  rule-color: #12zz45;\n}",
       "2 the colour 'bleu' of the style property 'color' is not a colour name: it reads as no colour\n"
       "3 the colour '#12345' of the style property 'background-color' is not #rgb, #rrggbb or #rrggbbaa: it reads "
       "as no colour\n"
       "4 the colour '#12zz45' of the style property 'rule-color' is not #rgb, #rrggbb or #rrggbbaa: it reads as no "
       "colour\n"},
      {"a colour name in capitals", "p { color: Red; }",
       "1 the colour 'Red' of the style property 'color' is a colour name only in lower case ('red'): it reads as no "
       "colour\n"},
      {"weights and styles", "p { font-weight: Bold; font-style: oblique; } li { marker-font-weight: normal; "
       "marker-font-style: italic !important; }",
       ""},
      {"a weight and a style the fonts do not have", "h1 {\n  font-weight: extra-bold;\n  font-style: slanted;\n}",
       "2 the value 'extra-bold' of the style property 'font-weight' is not one of its keywords (normal, bold): it "
       "reads as 'normal'\n"
       "3 the value 'slanted' of the style property 'font-style' is not one of its keywords (normal, italic, "
       "oblique): it reads as 'normal'\n"},
      {"lengths of every unit", "p { margin: 0 1pt 2mm -1.5cm; padding: 1in 3px; width: 50%; height: auto; "
       "font-size: 12; line-height: 14; border: 0.5pt solid #123; text-decoration: underline 2pt dashed red; "
       "border-width: 1mm !important; columns: 2; } q { border: 1pt solid rgb(10, 20, 30); "
       "text-decoration: underline 1pt cmyk(0,0.5,1e3,1); }",
       ""},
      {"lengths in units that are not read", "p {\n  font-size: 2em;\n  margin: 0 20zz;\n  text-indent: 1.5rem;\n}",
       "2 the length '2em' of the style property 'font-size' has no unit the system reads (pt, mm, cm, in, px or %): "
       "it reads as 2 pt\n"
       "3 the length '20zz' of the style property 'margin' has no unit the system reads (pt, mm, cm, in, px or %): "
       "it reads as 20 pt\n"
       "4 the length '1.5rem' of the style property 'text-indent' has no unit the system reads (pt, mm, cm, in, px "
       "or %): it reads as 1.5 pt\n"},
      {"a ';' missing before a nested rule", "topic {\n  color: #ff0000\n  title { font-size: 20pt; }\n}\n"
       "frame {\n  margin:2mm\n  region-after { extent: 1cm; }\n}",
       "2 'color: #ff0000 title' is read as a selector, which matches nothing: a ';' is missing after the "
       "declaration before a nested rule, and both are lost\n"
       "6 'margin:2mm region-after' is read as a selector, which matches nothing: a ';' is missing after the "
       "declaration before a nested rule, and both are lost\n"},
      {"pseudo-classes and attribute values are no declarations",
       "li:first-child { color: red; } p[title=a: b] { color: red; } topic { title:nth-child(2) { color: red; } }",
       ""},
      {"at-rules other than an import", "@import \"parts.css\";\n@charset \"UTF-8\";\np { color: red; }\n"
       "@media print {\n  p { color: red; }\n}",
       "2 the rule '@charset' is not read: it joins the selector of the rule after it, which then matches nothing\n"
       "4 the rule '@media' is not read: its selector matches nothing, and the rules inside it match nothing either\n"},
      {"important in every form", "p {\n  color: red !important;\n  color: #ff0000!important;\n  margin: 0 ! important;"
       "\n  width: 5mm !IMPORTANT;\n  margin: 1pt !important, 2pt;\n  format-zero: n/a!;\n}",
       "3 the value '#ff0000!important' of the style property 'color' is not important: '!important' counts only in "
       "lower case, as a word of its own after the value\n"
       "4 the value '0 ! important' of the style property 'margin' is not important: '!important' counts only in "
       "lower case, as a word of its own after the value\n"
       "5 the value '5mm !IMPORTANT' of the style property 'width' is not important: '!important' counts only in "
       "lower case, as a word of its own after the value\n"},
      {"a colon in a value", "p.tm {\n  format: time;\n  format-time: HH:mm;\n  format-date: dd%3Amm;\n"
       "  background-image: url(http://x/a.png);\n}",
       "3 the value 'HH:mm' of the style property 'format-time' holds a ':', where it is cut ('HH' is read); write "
       "%3A for a colon\n"
       "5 the value 'url(http://x/a.png)' of the style property 'background-image' holds a ':', where it is cut "
       "('url(http' is read)\n"},
      {"line heights without a unit", "p {\n  line-height: 1.5;\n}\nq { line-height: 14; line-height: 120%; "
       "line-height: 2mm; }",
       "2 the line height '1.5' has no unit: it reads as 1.5 pt, and the lines stand over each other; a percentage "
       "is of the font size (150% for one and a half lines)\n"},
      {"colour numbers above 1", "p {\n  color: rgb(200, 30, 30);\n  background-color: cmyk(0, 0, 0, 1);\n"
       "  rule-color: gray(0.5);\n  marker-color: rgba(1,0.5,0,0.5);\n}",
       "2 the colour 'rgb(200, 30, 30)' of the style property 'color' takes fractions from 0 to 1 (rgb(1, 0.5, 0) "
       "is orange): 200 reads as 1\n"},
      {"arrow keywords", "arrow { head: arrow filled; draw: round; route: long; } arrow.b { head: none, triangle; }",
       ""},
      {"an arrow head the arrows do not have", "arrow {\n  head: arrow bogus;\n  route: longest;\n  draw: curved;\n}",
       "2 the value 'bogus' of the style property 'head' is not one of its keywords (none, arrow, triangle, "
       "triangle-filled, filled): it reads as 'none'\n"
       "4 the value 'curved' of the style property 'draw' is not one of its keywords (square, round, direct): it "
       "reads as 'square'\n"},
      {"borders in their order", "p { border: 1pt solid red; border-top: 0.5mm dashed #123; border-left: none; "
       "border-width: 0; border-width: 2, 1pt; border-bottom-width: 2px; border-image-top-width: 3; border-right-color: blue; "
       "border-image: check 3mm; }",
       ""},
      {"borders the engine does not read", "p {\n  border: solid 1pt #ff0000;\n  border-colour: red;\n"
       "  border-left: 1 solid;\n  border-top-width: 2;\n}",
       "2 the first word of 'border' is its width, then come its style and colour: 'solid' stands where the width "
       "goes, so the border is not drawn\n"
       "3 the style property 'border-colour' is not known; it has no effect\n"
       "4 the border width '1' of 'border-left' has no unit, so the border is not drawn; write 1pt\n"
       "5 the border width '2' of 'border-top-width' has no unit, so the border is not drawn; write 2pt\n"},
      {"paths, groups and nested steps", "theader/trow/entry, p.note, li:nth-child(2n + 1), p[title=a b] { color: red; }"
       "\ntbody { .. entry { color: gray; } }\np:has(b) { color: red; }",
       ""},
      {"combinators of other dialects", "h1, table entry {\n color: red; }\np > b { color: red; }\n"
       "li + li { color: red; }",
       "1 the selector 'table entry' matches nothing: a blank joins no steps; write table/entry for a child, or nest "
       "'.. entry' in a rule of table for any depth\n"
       "3 the selector 'p > b' matches nothing: '>' joins no steps; write p/b for a child, or nest '.. b' in a rule "
       "of p for any depth\n"
       "4 the selector 'li + li' matches nothing: '+' joins no steps; steps are joined by '/'\n"},
      {"combinators alone, and steps at any depth", "p, > { color: red; }\n+ { color: red; }\n"
       "tbody { .. ~ { color: red; } }\ntbody/.. entry { color: red; }",
       "1 the selector '>' matches nothing: '>' joins no steps; steps are joined by '/'\n"
       "2 the selector '+' matches nothing: '+' joins no steps; steps are joined by '/'\n"
       "3 the selector '~' matches nothing: '~' joins no steps; steps are joined by '/'\n"},
      {"line breaks of every kind", "p {\r\n color: red;\r font-colour: x;\n}", "3 the style property 'font-colour' is not known; it has no effect\n"},
  };
  // The whole text is compared, so a fault too many fails a row just as a missing one does. EXPECT
  // lets the other rows run after a failure.
  for (const auto& c : cases) EXPECT_EQ(faultsOf(c.sheet), c.faults) << c.name;
}

// Pseudo-classes are the model's: the check asks it which it knows.
TEST(SheetCheck, UnknownPseudoClasses) {
  // Stands in for the model. It is asked for the bare name, without the colon and without an
  // argument: ":nth-child(2)" is asked for as "nth-child".
  auto known = [](std::string_view name) { return name == "first-child" || name == "nth-child"; };
  // Writes faults in the same form as faultsOf, but hands the check a way to ask about
  // pseudo-classes. Without one, as in the last check of this test, ":hover" goes unreported.
  auto faults = [&](const std::string& sheet) {
    std::string out;
    // The 1 is the number given to the sheet's first line, so the lines here are counted as in
    // faultsOf.
    for (const SSheetFault& f : checkStyleSheet(sheet, 1, known).faults) out += std::to_string(f.line) + " " + f.text + "\n";
    return out;
  };
  // The part of the message after the name, with the quote that closes the name and the line break
  // that ends the fault. The expected texts below are put together as beginning, name and this
  // ending.
  const std::string unknown =
      "' is not known: it is taken as always in force, so the rule applies as if it were not written\n";
  // Known names are no faults, with or without an argument.
  EXPECT_EQ(faults("p:first-child { color: red; }\nli:nth-child(2) { color: red; }"), "");
  EXPECT_EQ(faults("h1 { color: red; }\n\ntopic/p:frist-child,\nli:hover { color: red; }"),
            "3 the pseudo-class ':frist-child" + unknown + "3 the pseudo-class ':hover" + unknown);
  // Each unknown name once, where it is first met.
  EXPECT_EQ(faults("a:hover { color: red; }\nb:hover, i:hover { color: red; }"), "1 the pseudo-class ':hover" + unknown);
  // An attribute's value may hold a colon.
  EXPECT_EQ(faults("p[href=http://example/] { color: red; }"), "");
  // Without the model's answer no pseudo-class is a fault.
  EXPECT_EQ(faultsOf("p:hover { color: red; }"), "");
}

// The check also keeps where each declaration stands, found by name and value together, so that
// something known only by these two can be led back to its line in the sheet.
TEST(SheetCheck, DeclarationLinesByNameAndValue) {
  const SSheetCheck check = checkStyleSheet("p {\n  margin-left:  1zz ;\n  stops: 1pt,2pt;\n}", 10);
  // Looks a declaration up by the key that declarationKey() makes. Going through that function
  // keeps the test free of how a key is put together.
  auto line = [&](const char* name, const char* value) {
    auto it = check.declarationLines.find(declarationKey(name, value));
    // Lines are numbered from 1 or higher here, so 0 is free to mean that there is no such
    // declaration.
    return it == check.declarationLines.end() ? 0u : it->second;
  };
  // The blanks around the value in the sheet do not count. The unit "zz" is one the engine does
  // not read, yet the declaration has its line all the same.
  EXPECT_EQ(line("margin-left", "1zz"), 11u);
  // The sheet has "1pt,2pt" without a blank; asking with a blank after the comma has to find the
  // same declaration.
  EXPECT_EQ(line("stops", "1pt, 2pt"), 12u);
  // A declaration the sheet does not hold must not be given some other line.
  EXPECT_EQ(line("color", "red"), 0u);
}

// The help the editor shows names every property a getter reads; each is known.
TEST(SheetCheck, EveryDocumentedPropertyIsKnown) {
  // No sheet is loaded into it; it only serves to make a style for each tag.
  TCSSPath sheet;
  // Collects the descriptions under their property names, so a property that several styles
  // describe is checked once.
  TStyleDescs all;
  // One tag is taken for each kind of style to be covered. A new style class with properties of
  // its own needs a tag here, or its names go unchecked. A tag for which no style is made is
  // passed over.
  for (Tag tag : {Tag::Document, Tag::Frame, Tag::P, Tag::Table, Tag::Barcode, Tag::Canvas, Tag::Ul, Tag::Leader})
    if (std::unique_ptr<TStyle> s = sheet.createStyle(tag)) TStyle::mergeStyleDescriptions(all, s->getDescription());
  // Stops the test if nothing was collected; the loop below would otherwise pass without having
  // checked a single name.
  ASSERT_FALSE(all.empty());
  // Only the name matters here. A property that is described but not known to the check would be
  // reported as a fault in a sheet that uses it correctly.
  for (const auto& [name, desc] : all) EXPECT_TRUE(isKnownStyleProperty(name)) << name;
}

// The sheets that come with the system have no fault.
TEST(SheetCheck, TheBundledSheetsAreSound) {
  // The source directory and the path are joined without a separator, so the directory has to end
  // with one. The sheets are read from the source tree, which means that an edit to either of them
  // can make this test fail, with the fault and its line in the message.
  for (const char* sheet : {"examples/report/report.css", "docs/product/product.css"})
    EXPECT_EQ(faultsOf(readFile(std::string(MORVIK_SOURCE_DIR) + sheet)), "") << sheet;
}

}  // namespace
