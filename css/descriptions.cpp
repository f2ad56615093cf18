// Property help of the style classes and mixins, as the editor shows it. Nothing here
// is used while a document is formatted.
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/tags.h"
#include "css/arrowstyle.h"
#include "css/barcodestyle.h"
#include "css/blockstyle.h"
#include "css/canvasstyles.h"
#include "css/consts.h"
#include "css/documentstyle.h"
#include "css/framestyle.h"
#include "css/leaderstyle.h"
#include "css/liststyles.h"
#include "css/mixins.h"
#include "css/numbergeneratorstyle.h"
#include "css/papersize.h"
#include "css/regionstyle.h"
#include "css/tablestyles.h"
#include "css/textstyles.h"
#include "css/viewstyle.h"

namespace {

using TTexts = std::vector<std::string>;

// Fills the record filed under key. The text lists come by value, so a call can hand over a brace
// list or one of the shared static lists, which is copied and stays whole. tags is copied as well,
// because callers reuse one tag list for many records.
void add(TStyleDescs& descs, const std::string& key, const TTagList& tags, TTexts help,
         TTexts values, std::int32_t inherited, TTexts examples) {
  // operator[] makes an empty record for a new key and finds the old one otherwise, and the lines
  // below set all five fields. A key added twice to one map therefore keeps nothing of its first
  // record.
  SDescOfStyle& d = descs[key];
  d.description = std::move(help);
  d.tags = tags;
  d.values = std::move(values);
  d.inherited = inherited;
  d.examples = std::move(examples);
}

// An example followed by its explanation in the document vocabulary's comment markup.
std::string note(const std::string& example, const std::string& comment) {
  // Both texts go in as they are. Nothing escapes them, so a character that has a meaning in the
  // markup must already be written as an entity by the caller.
  return example + " <inline class=\"comment\">/* " + comment + " */</inline>";
}

// Gives a bold, underlined line that stands among the examples as a title, as in the records of
// the canvas pen.
std::string heading(const std::string& text) { return "<u><b>" + text + "</b></u>"; }

// Keyword lists of the style engine's own enumerations, as the editor offers them.
const TTexts& positionValues() {
  // Made at the first call and kept until the program ends, so the returned reference stays valid
  // and the engine's list is fetched once. The other keyword functions below work the same way.
  static const TTexts v = position2Arr();
  return v;
}
const TTexts& blockBreakValues() {
  static const TTexts v = blockBreak2Arr();
  return v;
}
const TTexts& followNextValues() {
  static const TTexts v = followNext2Arr();
  return v;
}
const TTexts& pageBreakValues() {
  static const TTexts v = pageBreak2Arr();
  return v;
}
const TTexts& nextColumnValues() {
  static const TTexts v = nextColumn2Arr();
  return v;
}
const TTexts& floatValues() {
  static const TTexts v = float2Arr();
  return v;
}
const TTexts& clearValues() {
  static const TTexts v = clear2Arr();
  return v;
}
const TTexts& verticalAlignValues() {
  // Used for the view classes and the canvas rectangle. Ellipse, diamond and image write lists of
  // their own in their records.
  static const TTexts v = verticalAlign2Arr();
  return v;
}
const TTexts& textAlignValues() {
  // One list serves both text-align and text-align-last, so the two offer the same words.
  static const TTexts v = textAling2Arr();
  return v;
}
const TTexts& baselineShiftValues() {
  static const TTexts v = baselineShift2Arr();
  return v;
}
const TTexts& formatValues() {
  static const TTexts v = format2Arr();
  return v;
}
const TTexts& fontKerningValues() {
  static const TTexts v = fontKerning2Arr();
  return v;
}
const TTexts& referenceOrientationValues() {
  // Offered for frames. Views and regions write the angles out in their own records, so a new
  // angle has to be added there as well.
  static const TTexts v = referenceOrientation2Arr();
  return v;
}
const TTexts& pageModeValues() {
  static const TTexts v = pageMode2Arr();
  return v;
}
const TTexts& hyphensValues() {
  static const TTexts v = hyphens2Arr();
  return v;
}
const TTexts& hyphenatorMethodValues() {
  static const TTexts v = hyphenatorMethod2Arr();
  return v;
}
// The keywords an author writes; the marker patterns of the engine's own list ("1.",
// "a.") are what they draw, and do not read as keywords.
const TTexts& listStyleTypeValues() {
  // Written by hand, so a marker type added to the style engine does not appear here by itself. No
  // word stands in square brackets, which means that the record names no default.
  static const TTexts v = {"dash", "disc", "circle", "square", "decimal", "decimal-leading-zero", "lower-alpha",
                           "upper-alpha", "none"};
  return v;
}
const TTexts& leaderPatternValues() {
  static const TTexts v = leaderPatterns2Arr();
  return v;
}
const TTexts& paperCornerValues() {
  static const TTexts v = paperCorner2Arr();
  return v;
}
const TTexts& arrowDrawValues() {
  static const TTexts v = arrowDraw2Arr();
  return v;
}
const TTexts& arrowRouteValues() {
  static const TTexts v = arrowRoute2Arr();
  return v;
}
const TTexts& arrowHeadValues() {
  static const TTexts v = arrowHead2Arr();
  return v;
}
// The paper names a frame's "size" accepts, the default first.
const TTexts& paperSizeValues() {
  static const TTexts v = TPaperSize::getPaperSizes();
  return v;
}
const TTexts& noYes() {
  // The square brackets mark the default, so this list suits properties that are off unless
  // declared. A property that is on by default needs its own list, as visible of the number
  // generator does.
  static const TTexts v{"[no]", "yes"};
  return v;
}
const TTexts& falseTrue() {
  // The same choice as noYes in other words. A record should take the list whose words its
  // property is written with, as in "show-margins: true;".
  static const TTexts v{"[false]", "true"};
  return v;
}

// Element kinds that share one set of help records.
const TTagList& blockTags() {
  // Shared by the records of TBlockStyle, apart from block-break and float-aware, and by the mixin
  // records merged there. A tag added here reaches all of those at once, and floatAwareTags too,
  // which is derived from this list.
  static const TTagList t{Tag::Title, Tag::P,     Tag::Fig,        Tag::Canvas,   Tag::Image, Tag::Br,
                          Tag::Barcode, Tag::Table, Tag::Entry,    Tag::Ul,       Tag::Ol,    Tag::Collection,
                          Tag::Template, Tag::Topic, Tag::Region,  Tag::Body};
  return t;
}
const TTagList& breakTags() {
  // Nine of the block tags, kept by hand. Image, canvas and barcode are left out, for instance,
  // and so are entry, region and body; a new block tag that can be broken must be added here as
  // well.
  static const TTagList t{Tag::Title, Tag::P,          Tag::Fig,      Tag::Table, Tag::Ul,
                          Tag::Ol,    Tag::Collection, Tag::Template, Tag::Topic};
  return t;
}
const TTagList& floatAwareTags() {
  // The lambda runs once, at the first call. It calls blockTags(), which builds its own list first
  // if need be, so no order of initialisation has to be kept between the two.
  static const TTagList t = [] {
    TTagList list;
    // Sixteen block tags less entry and body leave fourteen, in the same order.
    for (Tag tag : blockTags())
      if (tag != Tag::Entry && tag != Tag::Body) list.push_back(tag);
    return list;
  }();
  return t;
}
const TTagList& viewTags() {
  // Seven of the eight are block tags too and get records from both TBlockStyle and TViewStyle; li
  // is the exception.
  static const TTagList t{Tag::Title,    Tag::P,     Tag::Fig,   Tag::Collection,
                          Tag::Template, Tag::Topic, Tag::Entry, Tag::Li};
  return t;
}
const TTagList& stopsTags() {
  // Compared with viewTags, the regions and body are added, while template, topic and li are
  // missing.
  static const TTagList t{Tag::P,           Tag::Title,        Tag::Fig,         Tag::Collection,
                          Tag::Region,      Tag::RegionBody,   Tag::RegionBefore, Tag::RegionAfter,
                          Tag::RegionStart, Tag::RegionEnd,    Tag::Body,         Tag::Entry};
  return t;
}
const TTagList& frameTags() {
  // Page and toc share the frame's records, so a help text written for a frame has to hold for all
  // three.
  static const TTagList t{Tag::Frame, Tag::Page, Tag::Toc};
  return t;
}
const TTagList& regionTags() {
  // Region and body are block tags as well, so for these two both TBlockStyle and TRegionStyle
  // hold records, for instance for margin and border.
  static const TTagList t{Tag::Region,     Tag::Body,       Tag::RegionBefore, Tag::RegionBody,
                          Tag::RegionAfter, Tag::RegionStart, Tag::RegionEnd};
  return t;
}

}  // namespace

// ---------------------------------------------------------------- mixins

TStyleDescs IMargins::getMarginStyleOfDescs(const TTagList& tags) {
  // The caller names the tags, so one text serves blocks, views and regions, each with its own tag
  // list. The map is built anew at each call and belongs to the caller; the other mixin functions
  // below do the same.
  TStyleDescs d;
  // One record covers the shorthand and its four longhands: margin-top and the others appear as
  // examples, not as keys. The four values go clockwise from the top. Padding and space are filed
  // in the same way.
  add(d, "margin", tags, {"Sets the margin area on all four sides of an element."}, {}, 0,
      {"margin: 10pt;", "margin: (top) (right) (bottom) (left);", "margin-top: 5pt;",
       "margin-right: 5pt;", "margin-bottom: 5pt;", "margin-left: 5pt;"});
  add(d, "show-margins", tags, {"Draws the outline of the margin area as a dashed navy line, to see the layout."},
      falseTrue(), 0, {"show-margins: true;"});
  return d;
}

TStyleDescs IPaddings::getPaddingStyleOfDescs(const TTagList& tags) {
  TStyleDescs d;
  add(d, "padding", tags, {"Sets the padding area on all four sides of an element."}, {}, 0,
      {"padding: 4pt;", "padding: (top) (right) (bottom) (left);", "padding-top: 4pt;",
       "padding-right: 4pt;", "padding-bottom: 4pt;", "padding-left: 4pt;"});
  // Maroon here against navy for show-margins tells the two outlines apart when both are on, so
  // the two texts should name different colours.
  add(d, "show-paddings", tags, {"Draws the outline of the content box inside the padding as a dashed maroon line."},
      falseTrue(), 0, {"show-paddings: true;"});
  return d;
}

TStyleDescs ISpaces::getSpacesStyleOfDescs(const TTagList& tags) {
  TStyleDescs d;
  // Two literals without a comma between them are joined by the compiler, here into the second
  // paragraph. A comma at that place would make a third one.
  add(d, "space", tags,
      {"Space values are meant only for elements whose float is <b>left</b> or <b>right</b>.",
       "Space affects only the text flowing around a floated element; margins separate floated "
       "elements from each other."},
      {}, 0,
      {"space: 4pt;", "space: (top) (right) (bottom) (left);", "space-top: 4pt;",
       "space-right: 4pt;", "space-bottom: 4pt;", "space-left: 4pt;"});
  return d;
}

TStyleDescs IBorders::getBordersStyleOfDescs(const TTagList& tags) {
  TStyleDescs d;
  // The examples show three ways to cut the same declaration: all sides at once, one side each, or
  // one part (width, style or colour) for all sides.
  add(d, "border", tags, {"Sets the border lines of an element."}, {}, 0,
      {"border: (width) (style) (color);", "border: 1pt solid black;",
       "border-top: 1pt dashed red;", "border-right: 1pt dotted red;",
       "border-bottom: 2pt double blue;", "border-left: 0.5pt solid green;",
       "border-width: 1pt;", "border-style: solid;", "border-color: maroon;"});
  // Later parts of the shorthand may be left out: "arc 5pt" gives type and size, "arc 4pt 1pt
  // solid red" the line as well. The longhands after it set one part each.
  add(d, "corner", tags, {"Sets the shape and line of the corners of an element's border."}, {},
      0,
      {"corner: (type) (size) (width) (style) (color) (cap) (join) (inherit);",
       "corner: arc 5pt;", "corner-left-top: arc 4pt 1pt solid red;",
       "corner-right-bottom: arc 6pt;", "",
       note("corner-type: arc;", "arc or sharp"), "corner-size: 5pt;",
       "corner-width: 1pt;", "corner-style: solid;", "corner-color: black;",
       note("corner-cap: round; corner-join: round;", "line cap and join of the corner line")});
  // The entries alternate: a declaration, then what the left-top corner does with it. The second
  // kind is plain text and not built by note().
  add(d, "corner-inherit", tags,
      {"Takes the line of a corner from the adjoining border side.",
       "Without it a corner draws with its own width, style and colour."},
      {}, 0,
      {"corner-inherit: yes;", "corner-left-top inherit border style from border-left.",
       "corner-inherit: no;", "corner-left-top draws only a line of its own."});
  // The angles rise by 90 degrees from corner to corner, going clockwise from left-top: 0, 90,
  // 180, 270. One image drawn for the left-top corner can thus serve all four.
  add(d, "corner-image", tags, {"Draws an image at a corner of the element's border."}, {}, 0,
      {"corner-image: (id) (width) (height) (align-x) (align-y) (angle) (z-index)",
       "corner-image: flower 1cm 1cm;", "corner-image-left-top: flower 1cm 1cm 0pt 0pt 0deg 1;",
       "corner-image-right-top: flower 1cm 1cm 0pt 0pt 90deg;",
       "corner-image-right-bottom: flower 1cm 1cm 0pt 0pt 180deg;",
       "corner-image-left-bottom: flower 1cm 1cm 0pt 0pt 270deg;",
       note("corner-image: flower 1cm 1cm 0pt 0pt 0deg 0;", "z-index 0 draws under the content")});
  // The number after the two sizes is the repeat count and the word after it the position: "5mm
  // 5mm 5 center" means five copies of 5mm by 5mm, set from the middle of the side. The shifts
  // come last.
  add(d, "border-image", tags, {"Draws an image along the sides of the element's border."}, {},
      0,
      {"border-image: (id) (width) (height) (repeat) (position) (align-x) (align-y)",
       "border-image: leaf 5mm 5mm;", "border-image-top: leaf 5mm 5mm 3;",
       "border-image-right: leaf 5mm 5mm 4 end;", "border-image-bottom: leaf 5mm 5mm 2 start;",
       "border-image-left: leaf 5mm 5mm 0;",
       note("border-image: leaf 5mm 5mm 5 center;", "five times, from the middle of the side"),
       note("border-image: leaf 5mm 5mm 5 start 1pt 1pt;", "shifted by align-x and align-y")});
  return d;
}

// Builds all five background records first and then picks by name. An empty names list means no
// filter, which is how the block and region classes call it.
TStyleDescs IGraphics::getGraphicsStyleOfDescs(const TTagList& tags, const TTexts& names) {
  TStyleDescs all;
  add(all, "background-color", tags, {"Sets the background colour of an element."}, {}, 0,
      {"background-color: yellow;", "background-color: #FF8000;"});
  add(all, "background-image", tags,
      {"Draws one or more images, by their identifiers, in the background of an element."}, {}, 0,
      {"background-image: id1;", "background-image: id1, id2, id3, id4;"});
  // Sizes for several images are split by commas, so "A7, A5" holds two sizes, while the blank in
  // "50mm 70mm" separates width and height of one.
  add(all, "background-size", tags,
      {"Sets the size of each background image: one length for a square, two for width and "
       "height, or a paper name."},
      {}, 0,
      {"background-size: auto;", "background-size: 50mm;", "background-size: 50mm 70mm;",
       "background-size: 100% 100%;", "background-size: A7, A5;",
       note("background-size: A4;", "sizes the image to an A4 sheet")});
  // The second example has four entries between commas, as many as there are identifiers in the
  // longer background-image example. In an entry of two words the horizontal place comes first.
  add(all, "background-position", tags,
      {"Places each background image horizontally and vertically."}, backgroundPosition2Arr(), 0,
      {"background-position: center;", "background-position: start, end start, start end, end;"});
  add(all, "background-repeat", tags, {"Repeats each background image over the element."},
      backgroundRepeat2Arr(), 0,
      {"background-repeat: no-repeat;", "background-repeat: repeat;", "background-repeat: repeat-x;",
       "background-repeat: repeat-y;"});
  if (names.empty()) return all;
  TStyleDescs some;
  // A name without a record is passed over, and a repeated one changes nothing, as insert leaves
  // an existing key alone. The result is sorted by key, whatever the order in names.
  for (const std::string& name : names) {
    auto it = all.find(name);
    if (it != all.end()) some.insert(*it);
  }
  return some;
}

TStyleDescs ITransforms::getTransformStyleOfDescs(const TTagList& tags) {
  TStyleDescs d;
  // Angles carry a unit, shifts are lengths, and scale factors are bare numbers: scale(0.5, 0.25)
  // halves the width and leaves a quarter of the height. The last example chains several functions
  // with blanks.
  add(d, "transform", tags,
      {"The transform property lets you rotate, scale, skew, or translate an element."}, {}, 0,
      {"transform: rotate(45deg);", "transform: skew(-10deg, -5deg);",
       "transform: scale(0.5, 0.25);", "transform: translate(25pt, 50pt);",
       "transform: translate(5cm, 5cm) rotate(45deg) skew(10deg, 10deg) scaleX(1.25) scaleY(2);"});
  // The record has a help text but neither values nor examples, so it explains the name without
  // offering a declaration to copy. Other values worked out by the engine, such as is-fixed-width
  // and is-bleeds, have the same form.
  add(d, "has-transforms", tags,
      {"Worked out by the style engine: whether transform names a rotation, scaling, skew or translation. "
       "A declaration of it has no effect."},
      {}, 0, {});
  return d;
}

TStyleDescs IText::getTextStyleOfDescs(const TTagList& tags) {
  TStyleDescs d;
  // The 1 after the values presents the property as taken from the parent. The flag differs within
  // this group: alignment, indent, line height and colour have it, while baseline-shift, tracking
  // and text-decoration do not.
  add(d, "text-align", tags, {"Sets the horizontal alignment of the lines of text."},
      textAlignValues(), 1, {});
  add(d, "text-align-last", tags, {"Sets the horizontal alignment of the last line of text."},
      textAlignValues(), 1, {});
  // The sign is easy to get wrong: a negative length moves the text up, as the last example says.
  // super and sub take their distance from lines of the font.
  add(d, "baseline-shift", tags, {"Moves the baseline of the text up or down."},
      baselineShiftValues(), 0,
      {note("baseline-shift: normal;", "Default"),
       note("baseline-shift: super;", "Moves baseline to x-height line"),
       note("baseline-shift: sub;", "Moves baseline to TypoDescender line"),
       note("baseline-shift: -4pt;", "Moves baseline 4 points to up")});
  add(d, "text-transform", tags, {"Changes the letter case of the text."}, textTransform2Arr(), 1,
      {});
  add(d, "text-indent", tags, {"Indents the first line of a paragraph."}, {}, 1,
      {"text-indent: 1cm;"});
  // With a 10pt font, 50 adds 0.5pt between the letters (50 / 1000 * 10), and -20 takes 0.2pt
  // away.
  add(d, "tracking", tags, {"Adds space between the letters, in thousandths of the font size."},
      {}, 0, {"tracking: 50;", "tracking: -20;"});
  // The first example is a sentence and not a declaration. Its numbers give a ratio of 1.2, by
  // which a 20pt font would come to 24pt.
  add(d, "line-height", tags, {"Sets the distance between the baselines of the lines."}, {}, 1,
      {"If font-size is 10pt, then line-height is 12pt by default", "line-height: 16pt;"});
  add(d, "leading-space", tags, {"Sets the space before the first line of the text."}, {}, 0,
      {"leading-space: 4pt;", "leading-space: none;"});
  add(d, "color", tags, {"Sets the colour of the text."}, {}, 1,
      {"color: red;", "color: #336699;"});
  add(d, "text-decoration", tags, {"Draws a line under, over or through the text."},
      decoration2Arr(), 0, {"text-decoration: line-through;", "text-decoration: 2pt solid red;"});
  // The values are written here and not fetched from a list of the engine, so a further kind of
  // grid has to be added by hand, to the help text as well.
  add(d, "text-line-grids", tags,
      {"Draws guide lines of the text lines, to see how the lines are set: baseline the baseline of every line, "
       "all also the ascent, cap height, x-height and descent lines."},
      {"[none]", "all", "baseline"}, 0, {note("text-line-grids: baseline;", "a thin line on every baseline")});
  return d;
}

TStyleDescs IFormats::getFormatsStyleOfDesc(const TTagList& tags) {
  TStyleDescs d;
  // format picks the kind of value, and the pattern property of that kind then shapes it. The two
  // noted examples show such pairs, format-number with number and format-date with date.
  add(d, "format", tags, {"Sets how the value of the element is written."}, formatValues(), 1,
      {"format: general;", "format: number;", "format: date;", "format: time;",
       note("format: number; format-number: 0.00;", "number with two decimals"),
       note("format: date; format-date: d.m.Y;", "date in the day-first form")});
  // In a pattern, 0 is a digit that is written in any case and # one that may be missing: 1234.5
  // under 0.## stays 1234.5, and 12.5 under 0000.0 becomes 0012.5. With "0.00 comma space empty
  // red" the number 1234.5 reads 1 234,50.
  add(d, "format-number", tags, {"Sets the pattern of written numbers and, after it, their separators."}, {}, 1,
      {"format-number: (number) (decimal point) (thousands separator) (zero) (negative)",
       "format-number: 0.00 comma space empty red;",
       note("format-number: 0.##;", "1234.5"),
       note("format-number: 0000.0;", "0012.5")});
  add(d, "format-decimal-point", tags, {"Sets the decimal point of written numbers."}, {}, 1,
      {note("format-decimal-point: point;", "1234.56"), note("format-decimal-point: comma;", "1234,56"),
       note("format-decimal-point: _;", "any single character")});
  // All four notes write the same number, 1234567, so the separator is the one thing that differs
  // between them.
  add(d, "format-thousands-separator", tags,
      {"Sets the thousands separator of written numbers."}, {}, 1,
      {note("format-thousands-separator: none;", "1234567"), note("format-thousands-separator: space;", "1 234 567"),
       note("format-thousands-separator: comma;", "1,234,567"),
       note("format-thousands-separator: point;", "1.234.567")});
  // The one record of this group with the flag 0, in line with its text: the zero text has to
  // stand on the element that holds the number, while the patterns may come from a parent.
  add(d, "format-zero", tags, {"Sets the text written for the number zero, on the element that holds the number (it is not inherited)."}, {}, 0,
      {note("format-zero: empty;", "zero is not written"), note("format-zero: -;", "a dash in place of zero")});
  // Both notes write the third of September 2023, once with leading zeros (m, d) and once without
  // (n, j). Blanks in the pattern are written as %20.
  add(d, "format-date", tags, {"Sets the pattern of written dates."}, {}, 1,
      {note("format-date: Y-m-d;", "2023-09-03"),
       "Y = Year with four digits &apos;2023&apos; or y = two digits &apos;23&apos;",
       "m = Month with two digits &apos;09;&apos; or n = one digit &apos;9;&apos;",
       "d = Day with two digits &apos;03&apos; or j = one digit &apos;3;&apos;", "%20 = space",
       note("format-date: j.%20n.%20Y;", "3. 9. 2023")});
  // A declaration's value ends at a colon, so the examples write times with dots.
  add(d, "format-time", tags, {"Sets the pattern of written times."}, {}, 1,
      {note("format-time: HH.mm.ss;", "21.05.07"),
       "HH = 24-Hour with two digits &apos;09&apos; or H = one digit &apos;9&apos;",
       "hh = 12-Hour with two digits &apos;09&apos; or h = one digit &apos;9&apos;",
       "mm = Minute with two digits &apos;05&apos; or m = one digit &apos;5&apos;",
       "ss = Second with two digits &apos;07&apos; or s = one digit &apos;7&apos;", "A = AM or PM",
       "a = am or pm", "%20 = space", note("format-time: h.mm%20a;", "9.05 pm")});
  return d;
}

TStyleDescs IBarcode::getBarcodeStyleOfDescs(const TTagList& tags) {
  TStyleDescs d;
  // This example spells out the comment markup that note() builds, so a change of that markup has
  // to be made here too.
  add(d, "size", tags, {"Sets the height of the barcode lines, relative to the default."}, {}, 0,
      {"size: 1.0; <inline class=\"comment\">/* Default barcode line height is 1.0 */</inline>"});
  add(d, "display-code", tags, {"Show or hide the actual code."}, noYes(), 0,
      {"display-code: yes;"});
  return d;
}

TStyleDescs IFonts::getFontStyleOfDescs(const TTagList& tags) {
  TStyleDescs d;
  // The quotes belong to the value, since a family name with a blank in it is written in double
  // quotes; hence they are escaped in the literal.
  add(d, "font-family", tags, {"Sets the font family of the text."}, {}, 1,
      {"font-family: \"DejaVu Sans\";"});
  // The second paragraph explains why a font declaration can seem idle: a family or size that
  // comes from a parent counts against it too, not just one set on the element itself.
  add(d, "font", tags,
      {"Sets the font in one declaration: the family first, then the size, the style and the weight in any "
       "order.",
       "A font-family or font-size that the element has, its own or taken from a parent, wins over it: declare "
       "font where no rule above sets the family and the size."},
      {}, 1, {"font: courier 14pt bold italic;", note("font: \"DejaVu Sans\" 9pt;", "a family name with a blank in double quotes")});
  add(d, "font-style", tags, {"Sets the font style of the text."}, style2Arr(), 1,
      {"font-style: italic;"});
  add(d, "font-weight", tags, {"Sets the font weight of the text."}, weight2Arr(), 1,
      {"font-weight: bold;"});
  add(d, "font-variant", tags, {"Writes lower-case letters as small capitals."},
      fontVariant2Arr(), 1, {"font-variant: small-caps;", "font-variant: normal;"});
  add(d, "font-size", tags, {"Sets the font size of the text."}, {}, 1, {"font-size: 20pt;"});
  add(d, "font-kerning", tags, {"Sets whether the kerning of the font is used."},
      fontKerningValues(), 1,
      {"font-kerning: auto;", note("font-kerning: none;", "no kerning")});
  return d;
}

// ---------------------------------------------------------------- classes

TStyleDescs TBlockStyle::getDescription() const {
  // The records of the class itself come first, those of the mixins are merged at the end. No
  // member of the style is read, so the result does not depend on the object it is called on.
  TStyleDescs d;
  const TTagList& block = blockTags();
  // none suppresses the drawing but not the box: the element keeps its room, so what follows does
  // not move up.
  add(d, "display", block, {"Leaves the element undrawn when none; it keeps its room on the page."},
      {"[block]", "none"}, 0, {note("display: none;", "the element is not drawn, the space stays")});
  // Has neither values nor examples; the help sends a reader who looks up right to the two
  // properties that do place the element.
  add(d, "right", block, {"Read by no part of the formatter in this edition: a declaration of it has no effect; "
                          "place an absolutely placed element by left and top."},
      {}, 0, {});
  // "width: 5cm" makes this true and "width: auto" leaves it false. The height record below goes
  // by the same test.
  add(d, "is-fixed-width", block,
      {"Worked out by the style engine: whether width is a length of its own (not auto). A declaration of it has "
       "no effect."},
      {}, 0, {});
  add(d, "is-fixed-height", block,
      {"Worked out by the style engine: whether height is a length of its own (not auto). A declaration of it has "
       "no effect."},
      {}, 0, {});
  // Wider than is-fixed-height: an element with height auto and a max-height of 10cm counts here
  // but not there.
  add(d, "is-limited-or-static-height", block,
      {"Worked out by the style engine: whether the height is fixed or bounded by min-height or max-height. A "
       "declaration of it has no effect."},
      {}, 0, {});
  // left and top are meant for absolutely placed elements, which is why the noted example gives
  // all three declarations together.
  add(d, "position", block, {"Sets how the element is placed: in the flow or at a position."},
      positionValues(), 0,
      {"position: static;", note("position: absolute; left: 2cm; top: 3cm;", "placed at left and top")});
  // The example carries position along, because repeat concerns absolutely placed elements.
  add(d, "repeat", block, {"Repeats an absolutely placed element on every page."}, {"[false]", "true"}, 0,
      {"position: absolute; repeat: true;"});
  add(d, "z-index", block, {"Sets the drawing order of absolutely placed elements."}, {}, 0,
      {"z-index: 2;"});
  add(d, "left", block, {"Sets the left position of an absolutely placed element."}, {}, 0,
      {"left: 2cm;"});
  add(d, "top", block, {"Sets the top position of an absolutely placed element."}, {}, 0,
      {"top: 3cm;"});
  // auto and inline are easy to mix up: auto fills the content area, inline shrinks to the
  // content. The height record uses the two words in the same way.
  add(d, "width", block, {"Sets the width of the element."}, {}, 0,
      {"width: 5cm;", note("width: auto;", "Sets the maximum width of the content area"),
       note("width: inline;", "Sets the width based on element content")});
  add(d, "min-width", block, {"Sets the smallest width of the element."}, {}, 0,
      {"min-width: 2cm;"});
  add(d, "max-width", block, {"Sets the largest width of the element."}, {}, 0,
      {"max-width: 10cm;"});
  add(d, "height", block, {"Sets the height of the element."}, {}, 0,
      {"height: 5cm;", note("height: auto;", "Sets the maximum height of the content area"),
       note("height: inline;", "Sets the height based on element content")});
  add(d, "min-height", block, {"Sets the smallest height of the element."}, {}, 0,
      {"min-height: 2cm;"});
  add(d, "max-height", block, {"Sets the largest height of the element."}, {}, 0,
      {"max-height: 10cm;"});
  // Takes breakTags and not the block list, so image or barcode, for instance, are not offered the
  // property. The notes grade the choice: avoid tries one free area, avoid-more tries several, and
  // no forbids the break.
  add(d, "block-break", breakTags(), {"Sets whether a block may be broken across columns and pages."},
      blockBreakValues(), 0,
      {note("block-break: avoid;", "Avoids breaking a block by placing it once in a free area"),
       note("block-break: avoid-more;",
            "Avoids breaking a block by placing it more than once in a free area"),
       note("block-break: no;", "Does not break the block")});
  // page, column and column-row narrow down, step by step, the area in which the two elements have
  // to stay together.
  add(d, "follow-next", block, {"Keeps the element together with the element that follows."},
      followNextValues(), 0,
      {note("follow-next: yes;", "stays with the next element"),
       note("follow-next: page;", "stays on the page of the next element"),
       note("follow-next: column;", "stays in the column of the next element"),
       note("follow-next: column-row;", "stays in the column row of the next element")});
  add(d, "clipping", block, {"Cuts the content off at the edges of the element."},
      clipping2Arr(), 0, {});
  add(d, "page-break", block, {"Starts a new page before or after the element."},
      pageBreakValues(), 0,
      {"page-break: no;", "page-break: before;", "page-break: after;"});
  add(d, "next-column", block,
      {"Starts a new column before or after the element.",
       "In the last column a new column starts on the next page."},
      nextColumnValues(), 0,
      {"next-column: before;", "next-column: after;", "next-column: before-after;"});
  add(d, "float", block, {"Floats the element to a side; the text flows around it."},
      floatValues(), 0, {});
  // floatAwareTags leaves out entry and body. The values list is empty, so yes and no reach the
  // editor just as examples and no default is marked.
  add(d, "float-aware", floatAwareTags(),
      {"Makes the element give way to floated elements.",
       "Without it the element is placed over the floated elements."},
      {}, 0, {"float-aware: yes;", "float-aware: no;"});
  add(d, "clear", block, {"Moves the element below the floated elements on the given side."},
      clearValues(), 0, {});

  // Each mixin gets the same block list, so its records name the same tags as most of those above.
  // No key occurs twice among the six groups and the records above, so nothing here depends on how
  // a clash would be settled.
  mergeStyleDescriptions(d, IMargins::getMarginStyleOfDescs(block));
  mergeStyleDescriptions(d, IPaddings::getPaddingStyleOfDescs(block));
  mergeStyleDescriptions(d, IGraphics::getGraphicsStyleOfDescs(block, {}));
  mergeStyleDescriptions(d, ISpaces::getSpacesStyleOfDescs(block));
  mergeStyleDescriptions(d, IBorders::getBordersStyleOfDescs(block));
  mergeStyleDescriptions(d, ITransforms::getTransformStyleOfDescs(block));
  return d;
}

TStyleDescs TViewStyle::getDescription() const {
  // Holds the properties of the content, such as text, numbering and tab stops, while TBlockStyle
  // holds those of the box around it. An element with both styles needs both maps for its full
  // help.
  TStyleDescs d;
  const TTagList& view = viewTags();
  // Here the angles stand as examples and the values list is empty; TRegionStyle offers the same
  // six angles as values.
  add(d, "reference-orientation", view, {"Turns the content of the element."}, {}, 1,
      {"0", "90", "-90", "180", "-180", "270"});
  add(d, "vertical-align", view, {"Sets the vertical alignment of the content."},
      verticalAlignValues(), 0, {});
  // On is written as 1 in this property, not as yes or true.
  add(d, "hide-novar-match", view,
      {"Hides the element when a variable it refers to has no value."}, {}, 0,
      {"hide-novar-match: 1;"});
  // A length after the pattern is the space that header-number-space sets by itself, so "n1.n2
  // 2cm" does the work of two declarations.
  add(d, "heading-number-format", view, {"Sets the numbering of headings."}, {}, 0,
      {"heading-number-format: n1;", "heading-number-format: n1.n2;",
       note("heading-number-format: n1.n2 2cm;", "2cm is the header number space"),
       "heading-number-format: hide;"});
  add(d, "header-number-space", view, {"Sets the space taken by the heading number."}, {}, 0,
      {"header-number-space: 2cm;"});
  // Takes stopsTags instead of the view list. stops-line below must keep the same tags, because
  // its line styles refer to the stops set here.
  add(d, "stops", stopsTags(), {"Sets the tab stops of the text."}, {}, 0,
      {"stops: 12pt, 5cm, 8cm, 1in;"});
  // Styles and stops are paired by position: with stops at 2cm and 5cm, the first style draws at
  // 2cm, 4cm, 6cm and so on, and none turns off the lines for 5cm.
  add(d, "stops-line", stopsTags(),
      {"Draws a vertical guide line at every multiple of each tab stop of stops, one line style "
       "for each stop in the same order; none draws no line for that stop.",
       "The lines run over the content box from its left edge and help to set the stops."},
      {}, 0, {note("stops: 2cm, 5cm; stops-line: 0.25pt dotted red, none;", "a line every 2cm, none for 5cm")});
  // Concerns two tags that no shared list holds by themselves, hence the brace list.
  add(d, "use-topic-levels", {Tag::Collection, Tag::Topic},
      {"Numbers headings by the nesting of topics."}, {}, 0, {"use-topic-levels: yes;"});

  // Margins are merged here as well as in TBlockStyle, this time with the view tags. That is how
  // li gets its margin help although it is no block tag.
  mergeStyleDescriptions(d, IMargins::getMarginStyleOfDescs(view));
  mergeStyleDescriptions(d, IText::getTextStyleOfDescs(view));
  mergeStyleDescriptions(d, IFonts::getFontStyleOfDescs(view));
  mergeStyleDescriptions(d, IFormats::getFormatsStyleOfDesc(view));
  return d;
}

TStyleDescs TFrameStyle::getDescription() const {
  TStyleDescs d;
  const TTagList& frame = frameTags();
  // size names a sheet, while width and height below give measures. A5 stands for 148mm by 210mm
  // in portrait, the default of orientation.
  add(d, "size", frame, {"Sets the paper size of the pages by name."}, paperSizeValues(), 0,
      {note("size: A5;", "pages of 148mm x 210mm")});
  add(d, "width", frame, {"Sets the paper width of the pages."}, {}, 0, {});
  add(d, "height", frame, {"Sets the paper height of the pages."}, {}, 0, {});
  // The examples explain the short forms p and l and are not declarations to copy.
  add(d, "orientation", frame, {"Sets the orientation of the pages."}, {"[portrait]", "landscape"},
      1, {"p or portrait: the height is the longer side", "l or landscape: the width is the longer side"});
  // Positive angles turn counter-clockwise. 270 and -90 end in the same place, because three
  // quarters one way equal one quarter the other (270 - 360 = -90); 180 and -180 agree as well.
  add(d, "reference-orientation", frame, {"Turns the content of the pages."},
      referenceOrientationValues(), 1,
      {"0: no turn", "90: a quarter turn counter-clockwise", "-90 or 90N: a quarter turn clockwise",
       "180: upside down", "-180: upside down", "270: three quarters counter-clockwise"});
  add(d, "precedence", frame,
      {"Lets the before and after regions take the corners of the page."}, falseTrue(), 0, {});
  add(d, "pagemode", frame, {"Gives even and odd pages regions of their own."}, pageModeValues(),
      0, {});
  // Works together with pagemode: in a frame whose pagemode is even, 5 pages get a sixth, blank
  // one, and 6 pages stay as they are.
  add(d, "even-page-blank", frame, {"Adds a blank page when the page count is odd, in a frame whose pagemode is even; the short name is "
                               "even-page."},
      falseTrue(), 0, {});

  // Fonts are the one group merged here. Margins, paddings and borders inside a page are described
  // by TRegionStyle.
  mergeStyleDescriptions(d, IFonts::getFontStyleOfDescs(frame));
  return d;
}

TStyleDescs TDocumentStyle::getDescription() const {
  TStyleDescs d;
  // A local list of one tag, made at each call; add copies it into each record.
  const TTagList doc{Tag::Document};
  add(d, "color-space", doc, {"Sets the colour space of the PDF file."}, colorSpace2Arr(), 0, {});
  add(d, "convert-images", doc,
      {"Converts the images of the document.", "By profile converts them with the colour profile."},
      convertImages2Arr(), 0, {});
  add(d, "color-profile", doc, {"Names the colour profile of the document."}, {}, 0, {});
  add(d, "color-profile-type", doc, {"Sets the kind of the colour profile."},
      {"[generic]", "icc", "iptc"}, 0, {});
  // The examples are a legend for the words in the values list, not declarations.
  // marker-font-subset of the lists repeats the legend, so a change belongs in both places.
  add(d, "font-subset", doc, {"Sets how fonts are embedded in the PDF file."}, fontSubset2Arr(), 1,
      {"cid = 16 bit indexed subset", "full = Embed whole font as it is",
       "ttf = Older 8-bit indexed mode", "", "standard or none = the standard PDF fonts only"});
  // By the rules in the text, "5mm 3mm 5mm 3mm" ends as 5mm on all four sides, since the two 3mm
  // values are raised, and a single "5mm" reaches the other sides through the rule for missing
  // values.
  add(d, "bleed", doc,
      {"Sets the bleed of the four sides (top, right, bottom, left; a missing value takes the first). A bleed "
       "below 5mm is made 5mm, auto is 10mm; the longhands are bleed-top, bleed-right, bleed-bottom and "
       "bleed-left.",
       "The style engine reads it, but this edition of the formatter makes no bleed: the PDF file does not "
       "change."},
      {}, 0, {"bleed: 5mm;", "bleed: 5mm 3mm 5mm 3mm;", "bleed-top: 8mm;", "bleed-right: 5mm;",
              "bleed-bottom: 8mm;", "bleed-left: 5mm;"});
  // One longhand alone, such as "bleed-top: 8mm;", gives one side and leaves this false, while
  // "bleed: 5mm;" sets all four and makes it true.
  add(d, "is-bleeds", doc,
      {"Worked out by the style engine: whether at least two sides have a bleed. A declaration of it has no "
       "effect."},
      {}, 0, {});
  // Hangs on the marks record below: the 21 points are reserved when marks asks for the bleed
  // mark.
  add(d, "bleed-margin", doc,
      {"Worked out by the style engine: the room for the printer marks of a page with bleeds (21 points "
       "when the bleed mark is asked for). A declaration of it has no effect."},
      {}, 0, {});
  // The shorthand has precedence: once "marks: crop" is declared, a "marks-bleed: true" beside it
  // is not consulted. Both spellings of the colour bar are listed because either is read.
  add(d, "marks", doc,
      {"Names the printer marks: the words crop, bleed, colorbar (or colourbar), registration and "
       "information, or all. When marks is not declared, the longhands decide, each true or false.",
       "The style engine reads it, but this edition of the formatter draws no printer marks: the PDF file does "
       "not change."},
      {}, 0, {"marks: crop bleed;", "marks: all;", "marks-crop: true;", "marks-bleed: true;",
              "marks-colorbar: true;", "marks-colourbar: true;", "marks-registration: true;",
              "marks-information: true;"});
  add(d, "debug-show-link-rectangles", doc,
      {"Draws a thin frame round every link of the PDF file, as the reader shows it; without it the links "
       "have no frame."},
      noYes(), 0, {"debug-show-link-rectangles: yes;"});
  add(d, "make-bookmarks", doc, {"Makes bookmarks from the titles of the topics."}, noYes(), 0, {});
  add(d, "hyphens", doc, {"Sets how words are hyphenated."}, hyphensValues(), 1,
      {note("hyphens: manual;", "only at soft hyphens"),
       note("hyphens: auto;", "by the hyphenation patterns"), note("hyphens: none;", "never")});
  // hyphens decides whether words are divided, this property which hyphenator does the work.
  add(d, "hyphenator-method", doc,
      {"Chooses the hyphenator.", "voikko uses the outside hyphenation library."},
      hyphenatorMethodValues(), 1, {});

  // Most records of these two groups are flagged as inherited, so a declaration on the document
  // can serve the elements below it.
  mergeStyleDescriptions(d, IFormats::getFormatsStyleOfDesc(doc));
  mergeStyleDescriptions(d, IFonts::getFontStyleOfDescs(doc));
  return d;
}

TStyleDescs TRegionStyle::getDescription() const {
  TStyleDescs d;
  const TTagList& all = regionTags();
  // The regions at the four edges. region-body, region and body are left out, so extent is not
  // offered for them.
  const TTagList sides{Tag::RegionBefore, Tag::RegionAfter, Tag::RegionStart, Tag::RegionEnd};
  add(d, "reference-orientation", all, {"Turns the content of the region."},
      {"0", "90", "-90", "180", "-180", "270"}, 1, {});
  add(d, "extent", sides, {"Sets the size of repeatable region."}, {}, 0, {"extent: 1in;"});
  // The default is true, so the list is written out; falseTrue would mark false as the default.
  add(d, "flow", {Tag::RegionBody},
      {"Creates a new page if there is no more free space in the region-body."}, {"[true]", "false"},
      0, {});
  // A region 10cm high with a top margin of 1cm and a bottom margin of 2cm has a column height of
  // 7cm.
  add(d, "column-height", all,
      {"Worked out by the style engine: the height of the region less its top and bottom margins. A declaration "
       "of it has no effect."},
      {}, 0, {});
  add(d, "show-columns", all,
      {"Meant to draw the outlines of the region's columns; the style engine reads it, but this edition of the "
       "formatter draws nothing for it."},
      falseTrue(), 0, {"show-columns: true;"});
  // A single number counts the columns, while several numbers are shares: "1 2 1" makes four
  // shares, of which the middle column gets two, half of the width to share out.
  add(d, "columns", all, {"Sets the columns of the region; the default and minimum value is 1."},
      {}, 0,
      {note("columns: 3;", "three columns of the same width"),
       note("columns: 1 2 1;", "three columns, the middle one twice as wide")});
  add(d, "column-gap", all, {"Sets the space between the columns."}, {}, 0, {"column-gap: 1cm;"});
  add(d, "column-rule", all, {"Draws a line between the columns."}, {}, 0,
      {"column-rule: 1pt solid maroon;"});
  // The second entry is a pointer and not a declaration: next-column is the block property that
  // starts the column whose height is set here.
  add(d, "next-column-vsync", all, {"Starts the next column at the height of the previous one."},
      {}, 0, {"next-column-vsync: true;", "Look block property: 'next-column'"});
  add(d, "next-column-vsync-margin", all,
      {"Sets the margin kept when the next column starts at the height of the previous one."}, {}, 0,
      {"next-column-vsync-margin: 10pt;", "Look block property: 'next-column'"});

  // Compared with TBlockStyle, spaces and transforms are missing here and fonts are added.
  mergeStyleDescriptions(d, IMargins::getMarginStyleOfDescs(all));
  mergeStyleDescriptions(d, IPaddings::getPaddingStyleOfDescs(all));
  mergeStyleDescriptions(d, IGraphics::getGraphicsStyleOfDescs(all, {}));
  mergeStyleDescriptions(d, IBorders::getBordersStyleOfDescs(all));
  mergeStyleDescriptions(d, IFonts::getFontStyleOfDescs(all));
  return d;
}

TStyleDescs TListStyle::getDescription() const {
  TStyleDescs d;
  // The records concern markers and numbering. The box of ul and ol is described by TBlockStyle,
  // whose tag list holds both, so nothing is merged here.
  const TTagList lists{Tag::Ul, Tag::Ol};
  // An unknown word ends differently by the kind of list, as dashes in a ul and as numbers in an
  // ol.
  add(d, "list-style-type", lists,
      {"Sets the marker of the list items: decimal numbers them 1., 2., decimal-leading-zero 01., 02., lower-alpha "
       "a., b. and upper-alpha A., B. A word the lists do not know gives dashes in a ul and numbers in an ol."},
      listStyleTypeValues(), 0, {"list-style-type: lower-alpha;"});
  // In "checkbox 3mm auto 0pt -2.5pt" the image is checkbox, the width 3mm, the height is left at
  // auto, and the marker is shifted vertically alone.
  add(d, "list-style-image", lists, {"Uses an image as the marker of the list items."}, {}, 0,
      {"list-style-image: (id-from-image-file) (width) (height) (alignX) (alignY)",
       "list-style-image: checkbox 3mm auto 0pt -2.5pt"});
  // The family is looked up in three steps: marker-font-family, then marker-font, then the family
  // of the list itself. Unlike font, marker-font is described as a family without size or style.
  add(d, "marker-font", lists,
      {"Sets the font family of the markers when marker-font-family is not declared; without either, the "
       "markers take the font family of the list."},
      {}, 0, {"marker-font: \"DejaVu Sans\";"});
  add(d, "marker-font-family", lists, {"Sets the font family of the markers."}, {}, 0,
      {"marker-font-family: Arial;"});
  add(d, "marker-font-subset", lists, {"Sets how the font of the markers is embedded."},
      fontSubset2Arr(), 0,
      {"cid = 16 bit indexed subset", "full = Embed whole font as it is",
       "ttf = Older 8-bit indexed mode", "standard or none = the standard PDF fonts only"});
  add(d, "marker-font-style", lists, {"Sets the font style of the markers."}, style2Arr(), 0,
      {"marker-font-style: italic;"});
  add(d, "marker-font-weight", lists, {"Sets the font weight of the markers."}, weight2Arr(), 0,
      {"marker-font-weight: bold;"});
  add(d, "marker-font-size", lists, {"Sets the font size of the markers."}, {}, 0,
      {"marker-font-size: 12pt;"});
  add(d, "marker-baseline-shift", lists, {"Moves the markers up or down."}, {}, 0,
      {"marker-baseline-shift: -2pt;"});
  add(d, "marker-color", lists, {"Sets the colour of the markers."}, {}, 0,
      {"marker-color: green;"});
  add(d, "marker-space", lists, {"Sets the space between a marker and its item."}, {}, 0,
      {"marker-space: auto;", "marker-space: 10pt;"});
  // The value is the number of the first item itself and not an offset: 3 gives 3, 4, 5, 6.
  add(d, "start", lists, {"Sets the number of the first item."}, {}, 0,
      {note("start: 3;", "3. 4. 5. 6.")});
  // Lists that share a name count on from each other: if the first list of my-ols ends at 4, the
  // next one begins with 5.
  add(d, "group", lists, {"Numbers the lists of one group as one list."}, {}, 0,
      {"group: my-ols;"});
  return d;
}

TStyleDescs TLiStyle::getDescription() const {
  TStyleDescs d;
  const TTagList li{Tag::Li};
  // Same key and same order of parts as in TListStyle, but for a single item; keep the two records
  // in step when the syntax changes.
  add(d, "list-style-image", li, {"Uses an image as the marker of this item."}, {}, 0,
      {"list-style-image: (id-from-image-file) (width) (height) (alignX) (alignY)",
       "list-style-image: my-dash 3mm auto 1pt -2pt;"});
  add(d, "marker-visible", li, {"Shows or hides the marker of this item."}, {"[yes], no"}, 0,
      {"marker-visible: no;"});
  return d;
}

TStyleDescs TNumberGeneratorStyle::getDescription() const {
  TStyleDescs d;
  const TTagList ng{Tag::Ng};
  add(d, "visible", ng, {"Shows or hides the generated number."}, {"[true]", "false"}, 0,
      {"visible: false;"});
  // Generators that name the same group advance one counter, so figures and tables can be numbered
  // apart by giving them different names.
  add(d, "group", ng, {"Names the counter that the number generator advances."}, {}, 0,
      {note("group: fig;", "counts the figures")});
  // The words fall into two kinds: inc and dec move the counter of the group, the others write
  // page numbers. The last entry of the examples lists other names that are accepted for four of
  // the words.
  add(d, "mode", ng,
      {"Sets what the number generator writes: inc and dec count the group up or down; page, pages, next-page "
       "and prev-page write the page number, the number of pages, the next and the previous page number; toc "
       "writes the page of the link of its block (a title with link in a table of contents); reference writes "
       "the page of the element whose linkref its own link names.",
       "An unknown word counts up, and the log says so."},
      numberGeneratorMode2Arr(), 0,
      {note("mode: page;", "Page 3"), note("mode: pages;", "of 12"), note("mode: toc;", "in a contents line"),
       "incremental, decremental, table-of-contents and ref are other names of inc, dec, toc and reference"});
  // Matters for the counting modes: with inc and a start of 7 the numbers run 7, 8, 9, with dec 7,
  // 6, 5.
  add(d, "start", ng, {"Sets the first number of the counter."}, {}, 0,
      {note("start: 7;", "the first number is 7")});
  return d;
}

TStyleDescs TLeaderStyle::getDescription() const {
  TStyleDescs d;
  const TTagList leader{Tag::Leader};
  add(d, "width", leader, {"Sets the width of the leader; the default is 100%."}, {}, 0, {});
  add(d, "pattern", leader, {"Sets what fills the leader."}, leaderPatternValues(), 0,
      {note("pattern: space;", "an empty leader")});
  add(d, "pattern-width", leader, {"Sets the width of one dot of the pattern."}, {}, 0, {"pattern-width: 4pt;"});
  // Joins the three properties that follow, in the order thickness, style, colour; each of them
  // can also be set alone.
  add(d, "rule", leader, {"Sets the rule line style."}, {}, 0,
      {"rule: (width) (style) (color)", "rule: 0.5pt double maroon;"});
  add(d, "rule-thickness", leader, {"Sets the thickness of the rule line."}, {}, 0,
      {"rule-thickness: 1pt;"});
  // The bars in the first example separate the choices, so that line is no declaration to copy;
  // the second one is.
  add(d, "rule-style", leader, {"Sets the rule line style."}, {}, 0,
      {"rule-style: solid | double | dotted | dashed;", "rule-style: dotted;"});
  add(d, "rule-color", leader, {"Sets the colour of the rule line."}, {}, 0,
      {"rule-color: green;"});
  add(d, "space-start", leader, {"Sets the space before the leader."}, {}, 0,
      {"space-start: 5pt;"});
  add(d, "space-end", leader, {"Sets the space after the leader."}, {}, 0, {"space-end: 5pt;"});
  // noYes covers two of the three forms. The name of a set of tab stops is a free word that no
  // fixed list can hold, so it is shown as an example.
  add(d, "use-tabs", leader, {"Makes the leader end at the next tab stop."}, noYes(), 0,
      {note("use-tabs: yes;", "ends at the next tab stop"),
       note("use-tabs: no;", "fills the rest of the line"),
       note("use-tabs: my-stops;", "ends at the next stop of the named tab stops")});
  return d;
}

TStyleDescs TCanvasStyle::getDescription() const {
  TStyleDescs d;
  const TTagList canvas{Tag::Canvas};
  // Canvas is a block tag too, so width and height have records in TBlockStyle as well.
  add(d, "width", canvas, {"Sets the width of the canvas."}, {}, 0, {});
  add(d, "height", canvas, {"Sets the height of the canvas."}, {}, 0, {});
  add(d, "offset-x", canvas, {"Moves all contents of the canvas horizontally."}, {}, 0,
      {note("offset-x: 10pt;", "moves the contents right"),
       note("offset-x: -10pt;", "moves the contents left")});
  // The vertical direction counts downwards, so a negative offset lifts the contents.
  add(d, "offset-y", canvas, {"Moves all contents of the canvas vertically."}, {}, 0,
      {note("offset-y: 10pt;", "moves the contents down"),
       note("offset-y: -10pt;", "moves the contents up")});
  // Horizontal first, then vertical: "10pt -5pt" equals an offset-x of 10pt with an offset-y of
  // -5pt.
  add(d, "offset", canvas, {"Moves all contents of the canvas."}, {}, 0,
      {note("offset: 10pt -5pt;", "10 points right and 5 points up")});
  return d;
}

TStyleDescs TRectangleStyle::getDescription() const {
  TStyleDescs d;
  const TTagList rect{Tag::Rectangle};
  // Text in a rectangle can be aligned, so the full list is offered, unlike for ellipse and
  // diamond below. valign has no key of its own.
  add(d, "vertical-align", rect,
      {"Sets the vertical alignment of the text in the rectangle; the short name is valign."},
      verticalAlignValues(), 0, {});
  add(d, "width", rect, {"Sets the width of the rectangle."}, {}, 0, {});
  add(d, "height", rect, {"Sets the height of the rectangle."}, {}, 0, {});

  // The rectangle takes four groups, more than the other canvas shapes here: diamond and document
  // shape merge borders alone, and the ellipse merges none.
  mergeStyleDescriptions(d, IFonts::getFontStyleOfDescs(rect));
  mergeStyleDescriptions(d, IText::getTextStyleOfDescs(rect));
  mergeStyleDescriptions(d, IBorders::getBordersStyleOfDescs(rect));
  mergeStyleDescriptions(d, IPaddings::getPaddingStyleOfDescs(rect));
  return d;
}

TStyleDescs TEllipseStyle::getDescription() const {
  TStyleDescs d;
  // A single bracketed value tells that there is nothing to choose: middle is both the default and
  // the whole list.
  add(d, "vertical-align", {Tag::Ellipse},
      {"The text of an ellipse is always aligned to the middle."}, {"[middle]"}, 0, {});
  add(d, "border", {Tag::Ellipse, Tag::Circle}, {}, {}, 0, {});
  // Offered for the circle too, whereas height is for the ellipse alone: one measure is enough to
  // size a circle.
  add(d, "width", {Tag::Ellipse, Tag::Circle}, {"Sets the width of the ellipse."}, {}, 0, {});
  add(d, "height", {Tag::Ellipse}, {"Sets the height of the ellipse."}, {}, 0, {});
  return d;
}

TStyleDescs TDiamondStyle::getDescription() const {
  TStyleDescs d;
  const TTagList diamond{Tag::Diamond};
  add(d, "vertical-align", diamond, {"The text of a diamond is always aligned to the middle."},
      {"[middle]"}, 0, {});
  add(d, "width", diamond, {"Sets the width of the diamond."}, {}, 0, {});
  add(d, "height", diamond, {"Sets the height of the diamond."}, {}, 0, {});

  // Border help is the one group a diamond gets; the font and text records of the rectangle are
  // not offered for it.
  mergeStyleDescriptions(d, IBorders::getBordersStyleOfDescs(diamond));
  return d;
}

TStyleDescs TCanvasDocStyle::getDescription() const {
  TStyleDescs d;
  // Tag::Doc is the document shape drawn on a canvas, not the root element Tag::Document that
  // TDocumentStyle describes.
  const TTagList doc{Tag::Doc};
  add(d, "vertical-align", doc,
      {"The text of a document shape is always aligned to the middle."}, {}, 0, {});
  add(d, "width", doc, {"Sets the width of the document shape."}, {}, 0, {});
  add(d, "height", doc, {"Sets the height of the document shape."}, {}, 0, {});
  add(d, "paper-corner", doc, {"Sets the side of the folded paper corner."}, paperCornerValues(), 0,
      {});
  add(d, "multiple", doc, {"Draws the shape as a stack of documents."}, noYes(), 0,
      {note("multiple: yes;", "a stack of pages")});

  mergeStyleDescriptions(d, IBorders::getBordersStyleOfDescs(doc));
  return d;
}

TStyleDescs TPenStyle::getDescription() const {
  TStyleDescs d;
  const TTagList pen{Tag::Pen};
  // The first example is a title made by heading(), so whoever reads the examples cannot take each
  // entry for a declaration.
  add(d, "width", pen, {"Sets the line width of the pen."}, {}, 0,
      {heading("Canvas Pen"), "width: 1.5pt;"});
  add(d, "color", pen, {"Sets the line colour of the pen."}, {}, 0, {});
  // The four styles stand as examples and not as values, so the record gives the editor no list of
  // choices.
  add(d, "style", pen, {"Sets the line style of the pen."}, {}, 0,
      {heading("Canvas pen style"), "style: solid;", "style: double;", "style: dashed;",
       "style: dotted;"});
  return d;
}

TStyleDescs TArrowStyle::getDescription() const {
  TStyleDescs d;
  const TTagList arrow{Tag::Arrow};
  add(d, "width", arrow, {"Sets the line width of the arrow."}, {}, 0, {});
  add(d, "color", arrow, {"Sets the line colour of the arrow."}, {}, 0, {});
  add(d, "style", arrow, {"Sets the line style of the arrow."}, {}, 0, {});
  // A direct line has no bends, and square ones are not rounded, so corner-size below matters for
  // round.
  add(d, "draw", arrow, {"Sets how the arrow line runs between the shapes."}, arrowDrawValues(), 0,
      {note("draw: direct;", "a straight line"), note("draw: round;", "rounded bends"),
       note("draw: square;", "right-angled bends")});
  add(d, "route", arrow, {"Chooses the shorter or the longer way round."}, arrowRouteValues(), 0,
      {note("route: shortest;", "the shorter way"), note("route: longest;", "the longer way")});
  // The order is end first, beginning second: in "filled arrow" the word filled belongs to the end
  // and arrow to the beginning. A single word sets the head at the end.
  add(d, "head", arrow, {"Sets the heads at the ends of the arrow."}, arrowHeadValues(), 0,
      {"head: (The end of arrow head) (The begin of arrow head)",
       note("head: arrow;", "an open head at the end"),
       note("head: filled arrow;", "a filled head at the end and an open one at the beginning")});
  add(d, "arrow", arrow, {"Read by no part of the formatter in this edition: a declaration of it has no effect; "
                          "the heads are set by head."},
      {}, 0, {});
  // One record covers head-size and its two longhands, which are no keys of their own. detour
  // below is filed in the same way.
  add(d, "head-size", arrow, {"Sets the size of the arrow heads."}, {}, 0,
      {note("head-size: 6pt;", "both heads"), note("head-size-begin: 4pt;", "the head at the beginning"),
       note("head-size-end: 8pt;", "the head at the end")});
  add(d, "corner-size", arrow, {"Sets the size of the rounded bends."}, {}, 0,
      {note("corner-size: 10pt;", "the default is 8pt")});
  add(d, "detour", arrow, {"Sets how far the arrow goes round the shapes."}, {}, 0,
      {note("detour: 10pt;", "both directions"), note("detour-x: 12pt;", "the horizontal direction"),
       note("detour-y: 6pt;", "the vertical direction"), "Default value is 10pt"});
  return d;
}

TStyleDescs TBarcodeStyle::getDescription() const {
  // The records come from the mixin alone, called with the barcode tag. size is a factor for the
  // line height here, not a paper name as in TFrameStyle.
  TStyleDescs d;
  mergeStyleDescriptions(d, IBarcode::getBarcodeStyleOfDescs({Tag::Barcode}));
  return d;
}

TStyleDescs TTableStyle::getDescription() const {
  TStyleDescs d;
  // Table is a block tag with a height record in TBlockStyle already; this one tells the default
  // that holds for tables, where inline lets the height grow with the rows.
  add(d, "height", {Tag::Table},
      {"Sets an table height. By default (inline), table height grows by row count."}, {}, 0, {});
  return d;
}

TStyleDescs TTableGroupStyle::getDescription() const {
  TStyleDescs d;
  // The default depends on the tag, so it is told in a note for the header and the values list
  // stays empty.
  add(d, "repeated", {Tag::Theader, Tag::Tfooter},
      {"Repeats the table header or footer on every page the table runs over."}, {}, 0,
      {note("repeated: true;", "the default for a header"),
       note("repeated: false;", "only on the first page")});
  return d;
}

TStyleDescs TColumnStyle::getDescription() const {
  TStyleDescs d;
  // The star marks a share: of 9cm to share out, columns with 1* and 2* get 3cm and 6cm. Columns
  // that all keep the default 1* come out equally wide.
  add(d, "width", {Tag::Column},
      {"Sets table column width. By default (value 1*), all table columns are the same widths."},
      {}, 0,
      {"width: 1*;", note("width: 2*;", "twice the share of a 1* column"), "width: 3cm;",
       "width: 25%;", note("width: auto;", "by the content of the column")});
  return d;
}

TStyleDescs TEntryStyle::getDescription() const {
  TStyleDescs d;
  // The number includes the entry itself: a span of 2 covers its own column and the next one.
  // row-span counts in the same way.
  add(d, "column-span", {Tag::Entry}, {"Lets the entry span several columns."}, {}, 0,
      {"column-span: 2;"});
  add(d, "row-span", {Tag::Entry}, {"Lets the entry span several rows."}, {}, 0, {"row-span: 2;"});
  return d;
}

TStyleDescs TImageStyle::getDescription() const {
  TStyleDescs d;
  // Has a list of its own with baseline as the default, since the image is placed against a line
  // of text and not inside a box. valign is a second name without a record.
  add(d, "vertical-align", {Tag::Image}, {"Sets the vertical alignment of the image in its line."},
      {"[baseline]", "top", "middle", "bottom"}, 0,
      {"vertical-align: middle;", note("valign: bottom;", "the short name")});
  return d;
}
