#pragma once
// The element kinds of the document vocabulary. The numbers are shared by every subsystem.
#include <cstdint>
#include <string>

enum class Tag : std::uint32_t {
  None = 0,  // a newly created element
  Unknown = 1,  // "?"
  Document = 2,
  Star = 3,  // "*"
  Files = 4,
  File = 5,
  Output = 6,
  Style = 7,
  Variables = 8,
  Variable = 9,
  Var = 10,
  Quote = 11,
  WithVariable = 12,
  Author = 13,
  Title = 14,
  Canvas = 15,
  Path = 16,
  Pen = 17,
  Arrow = 18,
  Rectangle = 19,
  Caption = 20,
  Ellipse = 21,
  Circle = 22,
  Diamond = 23,
  Doc = 24,
  Subject = 25,
  Keywords = 26,
  Page = 27,
  Frame = 28,
  Toc = 29,
  Region = 30,
  RegionBefore = 31,
  RegionAfter = 32,
  RegionStart = 33,
  RegionEnd = 34,
  RegionBody = 35,
  Tab = 36,
  Topic = 37,
  Body = 38,
  Text = 39,  // "#text"
  P = 40,
  B = 41,
  I = 42,
  U = 43,
  H = 44,
  Fig = 45,
  Sup = 46,
  Sub = 47,
  Inline = 48,
  Leader = 49,
  Uni = 50,
  Ng = 51,
  Rn = 52,
  Br = 53,
  Barcode = 54,
  CanvasBarcode = 55,  // "barcode" inside a "canvas"
  Image = 56,
  CanvasImage = 57,  // "image" inside a "canvas"
  Ul = 58,
  Ol = 59,
  Li = 60,
  Table = 61,
  Columns = 62,
  Column = 63,
  Theader = 64,
  Tbody = 65,
  Tfooter = 66,
  Trow = 67,
  Collection = 68,
  Template = 69,
  Entry = 70,
};

inline constexpr std::uint32_t kTagCount = 71;

// Case-sensitive; "image" and "barcode" take their canvas values under a canvas parent.
// Unknown names give Tag::Unknown.
Tag str2Tag(const std::string& name, Tag parent);
// Names of 3..70; every other value (Document included) gives "?".
const std::string& tag2Str(Tag tag);
// Names of 2..70 except 3; 0, 1 and 3 give "?".
const std::string& toStr(Tag tag);

bool isRepeatable(Tag tag);
bool isTextModel(Tag tag);
bool isCollectionChildElement(Tag tag);
bool isCollectionElement(Tag tag);
bool isMainRegion(Tag tag);
bool isRegion(Tag tag);
bool isText(Tag tag);
bool notInlineText(Tag tag);
bool isList(Tag tag);
